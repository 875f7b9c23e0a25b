// What the station features work with: the shared context and their own state. The program
// shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace features {

class Features;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Features& features() const { return *features_; }
  void Wire(Features& features) { features_ = &features; }

 private:
  Features* features_ = nullptr;
};

}  // namespace features
