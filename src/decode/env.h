// What the decoder works with: the shared context, the decoder itself, the station tables it
// fills, the map view its position checks read, the receiver's kept lines, and what it needs
// from the subsystems above it (decode/needs.h). The program shell fills it in once, as it
// builds the station.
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
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Decoder& decoder() const { return *decoder_; }
  stations::Database& db() const { return stations_->db(); }
  // The station tables' own view, for their pages.
  stations::Env& stations() const { return *stations_; }
  maps::MapView& map_view() const { return *map_view_; }
  tnc::Receiver& receiver() const { return *receiver_; }
  Needs& needs() const { return *needs_; }
  void Wire(Decoder& decoder, stations::Env& stations, maps::MapView& map_view,
            tnc::Receiver& receiver, Needs& needs) {
    decoder_ = &decoder;
    stations_ = &stations;
    map_view_ = &map_view;
    receiver_ = &receiver;
    needs_ = &needs;
  }

 private:
  Decoder* decoder_ = nullptr;
  stations::Env* stations_ = nullptr;
  maps::MapView* map_view_ = nullptr;
  tnc::Receiver* receiver_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace decode
