// What the map code works with: the shared context, the map view, the station tables it draws
// from, and what it needs from the subsystems above it (maps/needs.h). The program shell fills
// it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace stations {
class Database;
}

namespace maps {

class MapView;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  MapView& map_view() const { return *map_view_; }
  stations::Database& db() const { return *db_; }
  Needs& needs() const { return *needs_; }
  void Wire(MapView& map_view, stations::Database& db, Needs& needs) {
    map_view_ = &map_view;
    db_ = &db;
    needs_ = &needs;
  }

 private:
  MapView* map_view_ = nullptr;
  stations::Database* db_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace maps
