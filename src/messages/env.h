// What this subsystem works with: the shared context, the message store, and the decoder's
// view of the rooms below (the station tables with the ALL and traffic lists, the map view for
// the traffic plot and the queries' area, the telemetry page), and what it needs from the rooms
// above it (messages/needs.h: the Morse announcement). The program shell fills it in once, as it
// builds the station.
#pragma once

#include "core/context.h"
#include "decode/env.h"

namespace messages {

class Needs;
class Store;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Store& store() const { return *store_; }
  decode::Env& decode() const { return *decode_; }
  stations::Database& db() const { return decode_->db(); }
  stations::Env& stations() const { return decode_->stations(); }
  maps::MapView& map_view() const { return decode_->map_view(); }
  Needs& needs() const { return *needs_; }
  void Wire(Store& store, decode::Env& decode, Needs& needs) {
    store_ = &store;
    decode_ = &decode;
    needs_ = &needs;
  }

 private:
  Store* store_ = nullptr;
  decode::Env* decode_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace messages
