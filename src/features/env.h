// What the station features work with: the shared context, their own state, the station tables
// whose weather rows they fill, the plotting that redraws those rows on the map, and the own
// reports that a manual weather entry makes due. The program shell fills it in once, as it
// builds the station.
#pragma once

#include "core/context.h"
#include "stations/env.h"
#include "symbols/env.h"
#include "transmit/env.h"

namespace features {

class Features;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Features& features() const { return *features_; }
  stations::Database& db() const { return stations_->db(); }
  stations::Env& stations() const { return *stations_; }
  symbols::Env& symbols() const { return *symbols_; }
  maps::MapView& map_view() const { return symbols_->map_view(); }
  transmit::Env& transmit() const { return *transmit_; }
  Needs& needs() const { return *needs_; }
  void Wire(Features& features, stations::Env& stations, symbols::Env& symbols,
            transmit::Env& transmit, Needs& needs) {
    features_ = &features;
    needs_ = &needs;
    stations_ = &stations;
    symbols_ = &symbols;
    transmit_ = &transmit;
  }

 private:
  Features* features_ = nullptr;
  stations::Env* stations_ = nullptr;
  symbols::Env* symbols_ = nullptr;
  transmit::Env* transmit_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace features
