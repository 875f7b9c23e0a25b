#include "core/vexo.h"

#include <cstdio>

#include "core/basic.h"
#include "core/error_handler.h"
#include "decode/decoder.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "symbols/symbols.h"
#include "tnc/receiver.h"

namespace core {

Vexo::Vexo(platform::Platform& platform, const Options& options)
    : platform_(platform), options_(options) {
  state_.config_extension = options_.config_extension;
  state_.load_backup = options_.load_backup;
  frame_ = std::make_unique<Frame>(*this);
  error_handler_ = std::make_unique<ErrorHandler>(*this);
  db_ = std::make_unique<stations::Database>(*this);
  decoder_ = std::make_unique<decode::Decoder>(*this);
  map_view_ = std::make_unique<maps::MapView>(*this);
  symbols_ = std::make_unique<symbols::Symbols>(*this);
  receiver_ = std::make_unique<tnc::Receiver>(*this);
}

Vexo::~Vexo() {
  // The platform outlives the program object; it must not keep a handler that is gone.
  platform_.set_error_sink(nullptr);
}

void Vexo::Run() {
  try {
    StartUp();
  } catch (const ResumeMainLoop&) {
    // Resumed after an unknown error during start-up: the main loop takes over from here.
    state_.last_error = 0;
  }
  for (;;) {
    try {
      MainLoopPass();
    } catch (const ResumeMainLoop&) {
      // The user chose to go on after an unknown error: the next pass starts from the top.
      state_.last_error = 0;
    }
  }
}

float Vexo::Rnd() {
  // A small linear congruential generator: reseeded from the clock on every periodic pass, as
  // the station always did, and the same on every platform.
  random_state_ = random_state_ * 1103515245u + 12345u;
  return float((random_state_ >> 8) & 0xFFFFFF) / float(1 << 24);
}

void Vexo::Randomize(uint32_t seed) { random_state_ = seed ? seed : 1; }

void Vexo::QueueAcknowledgement(std::string_view text) {
  state_.pending_ack = std::string(text);
  state_.pending_ack_count = 0;
}

void Vexo::Trace(std::string_view what) {
  if (options_.trace_file.empty()) return;
  platform::DateTime t = platform_.clock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%06.3f ", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  platform_.files().AppendLine(options_.trace_file, std::string(stamp) + std::string(what));
}

}  // namespace core
