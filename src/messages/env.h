// What this subsystem works with: the shared context and the message store. The program shell
// fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace messages {

class Store;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Store& store() const { return *store_; }
  void Wire(Store& store) { store_ = &store; }

 private:
  Store* store_ = nullptr;
};

}  // namespace messages
