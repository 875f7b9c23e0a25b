// What this subsystem works with: the shared context and the own fix state. The program shell
// fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace gps {

class OwnPosition;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  OwnPosition& own_position() const { return *own_position_; }
  void Wire(OwnPosition& own_position) { own_position_ = &own_position; }

 private:
  OwnPosition* own_position_ = nullptr;
};

}  // namespace gps
