// What this subsystem works with: the shared context. The program shell builds it once.
#pragma once

#include "core/context.h"

namespace gps {

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
};

}  // namespace gps
