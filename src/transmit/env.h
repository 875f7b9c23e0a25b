// What this subsystem works with: the shared context and the transmit timers and own-report state.
// The program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace transmit {

class Scheduler;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Scheduler& scheduler() const { return *scheduler_; }
  void Wire(Scheduler& scheduler) { scheduler_ = &scheduler; }

 private:
  Scheduler* scheduler_ = nullptr;
};

}  // namespace transmit
