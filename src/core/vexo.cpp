#include "core/vexo.h"

#include "decode/decoder.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "symbols/symbols.h"
#include "tnc/receiver.h"

namespace core {

Vexo::Vexo(platform::Platform& platform, const Options& options)
    : platform_(platform), options_(options) {
  db_ = std::make_unique<stations::Database>(*this);
  decoder_ = std::make_unique<decode::Decoder>(*this);
  map_view_ = std::make_unique<maps::MapView>(*this);
  symbols_ = std::make_unique<symbols::Symbols>(*this);
  receiver_ = std::make_unique<tnc::Receiver>(*this);
}

Vexo::~Vexo() = default;

void Vexo::Run() {
  // Until the start-up and main loop land: serve the platform so that a window stays alive and
  // scripts run.
  for (;;) {
    platform_.InKey();
    platform_.Idle(0.05);
  }
}

}  // namespace core
