// What the TNC code works with: the shared context, the receiver that keeps the serial lines,
// the path state of TNC 1, the own row of the station tables (the grid locator of the UNPROTO
// command), the map view (the grid lines drawn with it) and what it needs from the subsystems
// above it (tnc/needs.h). The program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace stations {
class Database;
}
namespace maps {
class MapView;
}

namespace tnc {

class Receiver;
class Needs;
struct PathState;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Receiver& receiver() const { return *receiver_; }
  PathState& paths() const { return *paths_; }
  stations::Database& db() const { return *db_; }
  maps::MapView& map_view() const { return *map_view_; }
  Needs& needs() const { return *needs_; }
  void Wire(Receiver& receiver, PathState& paths, stations::Database& db, maps::MapView& map_view,
            Needs& needs) {
    receiver_ = &receiver;
    paths_ = &paths;
    db_ = &db;
    map_view_ = &map_view;
    needs_ = &needs;
  }

 private:
  Receiver* receiver_ = nullptr;
  PathState* paths_ = nullptr;
  stations::Database* db_ = nullptr;
  maps::MapView* map_view_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace tnc
