#include "core/context.h"

#include <cstdio>

#include "core/clock_strings.h"
#include "core/error_handler.h"
#include "core/frame.h"

namespace core {

Core::Core(platform::Platform& platform, const Options& options)
    : platform_(platform), options_(options) {
  Context context(*this);
  frame_ = std::make_unique<Frame>(context);
  error_handler_ = std::make_unique<ErrorHandler>(context);
}

Core::~Core() {
  // The platform outlives the program; it must not keep a handler that is gone.
  platform_.set_error_sink(nullptr);
}

void Context::FollowSystemZone() const {
  Settings& s = settings();
  float zone_h = 0;
  if (s.zone_from_system && platform().clock().LocalZoneHours(zone_h)) {
    s.time_zone_h = zone_h;
    s.clock_utc = false;
  }
}

void Context::RefreshClockStrings() const {
  FollowSystemZone();
  ClockStrings c =
      MakeClockStrings(platform().clock().Now(), settings().time_zone_h, settings().clock_utc);
  state().utc_stamp = c.utc;
  state().local_stamp = c.local;
}

float Context::Rnd() const {
  // A small linear congruential generator: reseeded from the clock on every periodic pass, as
  // the station always did, and the same on every platform.
  uint32_t& seed = core_->random_state_;
  seed = seed * 1103515245u + 12345u;
  return float((seed >> 8) & 0xFFFFFF) / float(1 << 24);
}

void Context::Randomize(uint32_t seed) const { core_->random_state_ = seed ? seed : 1; }

void Context::Trace(std::string_view what) const {
  if (!Tracing()) return;
  const std::string& file = options().trace_file;
  platform::DateTime t = platform().clock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%06.3f ", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  platform().files().AppendLine(file, std::string(stamp) + std::string(what));
}

}  // namespace core
