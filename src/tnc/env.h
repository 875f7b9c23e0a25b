// What the TNC code works with: the shared context, the receiver that keeps the serial lines,
// the path state of TNC 1 and what it needs from the subsystems above it (tnc/needs.h). The
// program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"

namespace tnc {

class Receiver;
class Needs;
struct PathState;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Receiver& receiver() const { return *receiver_; }
  PathState& paths() const { return *paths_; }
  Needs& needs() const { return *needs_; }
  void Wire(Receiver& receiver, PathState& paths, Needs& needs) {
    receiver_ = &receiver;
    paths_ = &paths;
    needs_ = &needs;
  }

 private:
  Receiver* receiver_ = nullptr;
  PathState* paths_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace tnc
