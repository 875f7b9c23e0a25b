// What the transmit scheduler works with: the shared context, its own timers, the TNC commands
// and paths it sends through, the decoder's view of the station tables and the map (own rows,
// objects, the own-frame verdict), the symbol drawing for own objects, the map for its periodic
// redraw, and what it needs from the subsystems above it (transmit/needs.h). The program shell
// fills it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "decode/env.h"
#include "maps/env.h"
#include "symbols/env.h"
#include "tnc/env.h"

namespace transmit {

class Scheduler;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Scheduler& scheduler() const { return *scheduler_; }
  tnc::Env& tnc() const { return *tnc_; }
  decode::Env& decode() const { return *decode_; }
  stations::Database& db() const { return decode_->db(); }
  symbols::Env& symbols() const { return *symbols_; }
  maps::Env& maps() const { return *maps_; }
  Needs& needs() const { return *needs_; }
  void Wire(Scheduler& scheduler, tnc::Env& tnc, decode::Env& decode, symbols::Env& symbols,
            maps::Env& maps, Needs& needs) {
    scheduler_ = &scheduler;
    tnc_ = &tnc;
    decode_ = &decode;
    symbols_ = &symbols;
    maps_ = &maps;
    needs_ = &needs;
  }

 private:
  Scheduler* scheduler_ = nullptr;
  tnc::Env* tnc_ = nullptr;
  decode::Env* decode_ = nullptr;
  symbols::Env* symbols_ = nullptr;
  maps::Env* maps_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace transmit
