// What the decoder works with: the shared context, the decoder itself, the station tables it
// fills, the map view its position checks read and the receiver's kept lines. It needs nothing
// from the subsystems above it: what they are to do with a line it returns in the packet. The
// program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "stations/env.h"
namespace maps {
class MapView;
}
namespace tnc {
class Receiver;
}

namespace decode {

class Decoder;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Decoder& decoder() const { return *decoder_; }
  stations::Database& db() const { return stations_->db(); }
  // The station tables' own view, for their pages.
  stations::Env& stations() const { return *stations_; }
  maps::MapView& map_view() const { return *map_view_; }
  tnc::Receiver& receiver() const { return *receiver_; }
  void Wire(Decoder& decoder, stations::Env& stations, maps::MapView& map_view,
            tnc::Receiver& receiver) {
    decoder_ = &decoder;
    stations_ = &stations;
    map_view_ = &map_view;
    receiver_ = &receiver;
  }

 private:
  Decoder* decoder_ = nullptr;
  stations::Env* stations_ = nullptr;
  maps::MapView* map_view_ = nullptr;
  tnc::Receiver* receiver_ = nullptr;
};

}  // namespace decode
