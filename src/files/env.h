// What this subsystem works with: the shared context and what the station files work from. The
// program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace files {

class Persistence;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Persistence& persistence() const { return *persistence_; }
  void Wire(Persistence& persistence) { persistence_ = &persistence; }

 private:
  Persistence* persistence_ = nullptr;
};

}  // namespace files
