// What this subsystem works with: the shared context, the message store, and the decoder's
// view of the rooms below (the station tables with the ALL and traffic lists, the map view for
// the traffic plot and the queries' area, the telemetry page, and the needs the decoder already
// answers, such as the Morse announcements). The program shell fills it in once, as it builds
// the station.
#pragma once

#include "core/context.h"
#include "decode/env.h"

namespace messages {

class Store;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Store& store() const { return *store_; }
  decode::Env& decode() const { return *decode_; }
  stations::Database& db() const { return decode_->db(); }
  stations::Env& stations() const { return decode_->stations(); }
  maps::MapView& map_view() const { return decode_->map_view(); }
  void Wire(Store& store, decode::Env& decode) {
    store_ = &store;
    decode_ = &decode;
  }

 private:
  Store* store_ = nullptr;
  decode::Env* decode_ = nullptr;
};

}  // namespace messages
