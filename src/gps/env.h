// What the GPS code works with: the shared context, the own fix state, the decoder's view of
// the station (its fix results, the station tables, the receiver), the TNC code's view (the
// shared port's switch) and what it needs from the subsystems above it. The program shell
// fills it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "decode/env.h"
#include "tnc/env.h"

namespace gps {

class OwnPosition;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  OwnPosition& own_position() const { return *own_position_; }
  decode::Env& decode() const { return *decode_; }
  decode::Decoder& decoder() const { return decode_->decoder(); }
  stations::Database& db() const { return decode_->db(); }
  tnc::Env& tnc() const { return *tnc_; }
  Needs& needs() const { return *needs_; }
  void Wire(OwnPosition& own_position, decode::Env& decode, tnc::Env& tnc, Needs& needs) {
    own_position_ = &own_position;
    decode_ = &decode;
    tnc_ = &tnc;
    needs_ = &needs;
  }

 private:
  OwnPosition* own_position_ = nullptr;
  decode::Env* decode_ = nullptr;
  tnc::Env* tnc_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace gps
