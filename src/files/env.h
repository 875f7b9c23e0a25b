// What this subsystem works with: the shared context and what the station files work from. The
// program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "symbols/env.h"

namespace files {

class Persistence;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Persistence& persistence() const { return *persistence_; }
  void Wire(Persistence& persistence) { persistence_ = &persistence; }

  // The station tables, the map view and the plotting that backups, logs and replays work on,
  // and what they need from above.
  symbols::Env& plot() const { return *plot_; }
  stations::Database& db() const { return plot_->db(); }
  maps::MapView& map_view() const { return plot_->map_view(); }
  Needs& needs() const { return *needs_; }
  void WireTables(symbols::Env& plot, Needs& needs) {
    plot_ = &plot;
    needs_ = &needs;
  }

 private:
  Persistence* persistence_ = nullptr;
  symbols::Env* plot_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace files
