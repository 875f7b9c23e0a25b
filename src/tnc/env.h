// What the TNC code works with: the shared context and the receiver that keeps the serial lines.
// The program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace tnc {

class Receiver;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Receiver& receiver() const { return *receiver_; }
  void Wire(Receiver& receiver) { receiver_ = &receiver; }

 private:
  Receiver* receiver_ = nullptr;
};

}  // namespace tnc
