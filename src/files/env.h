// What this subsystem works with: the shared context, what the station files work from, the
// station tables and the map view whose contents they keep, and what it needs from the rooms
// above it (files/needs.h). The program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace stations {
class Database;
}
namespace maps {
class MapView;
}

namespace files {

class Persistence;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Persistence& persistence() const { return *persistence_; }
  stations::Database& db() const { return *db_; }
  maps::MapView& map_view() const { return *map_view_; }
  Needs& needs() const { return *needs_; }
  void Wire(Persistence& persistence, stations::Database& db, maps::MapView& map_view,
            Needs& needs) {
    persistence_ = &persistence;
    db_ = &db;
    map_view_ = &map_view;
    needs_ = &needs;
  }

 private:
  Persistence* persistence_ = nullptr;
  stations::Database* db_ = nullptr;
  maps::MapView* map_view_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace files
