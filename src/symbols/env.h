// What the symbol code and the station plotting work with: the shared context, the symbol
// state, the map view they draw on, the station tables they draw from, and what they need from
// the subsystems above them (symbols/needs.h). The program shell fills it in once, as it builds
// the station.
#pragma once

#include "core/context.h"

namespace stations {
class Database;
}
namespace maps {
class MapView;
}

namespace symbols {

class Symbols;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Symbols& symbols() const { return *symbols_; }
  maps::MapView& map_view() const { return *map_view_; }
  stations::Database& db() const { return *db_; }
  Needs& needs() const { return *needs_; }
  void Wire(Symbols& symbols, maps::MapView& map_view, stations::Database& db, Needs& needs) {
    symbols_ = &symbols;
    map_view_ = &map_view;
    db_ = &db;
    needs_ = &needs;
  }

 private:
  Symbols* symbols_ = nullptr;
  maps::MapView* map_view_ = nullptr;
  stations::Database* db_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace symbols
