/*
 * Builds and tears down the shared core and carries out the longer operations of its handle:
 * following the time zone, renewing the clock stamps, drawing random numbers and writing trace
 * lines. The handle's methods are const yet change the core they point to, so copies of a handle
 * share one state and one random seed.
 */
#include "core/context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/clock_strings.h"
#include "core/error_handler.h"
#include "core/frame.h"

namespace core {

Core::Core(platform::Platform& platform, const Options& options)
    : platform_(platform), options_(options) {
  // The handle works before the core is complete, but errors() has no object to refer to until
  // error_handler_ is set, so the frame's constructor must not call it.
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
    // Left true, it would make MakeClockStrings take the PC digits as UTC and ignore the zone just
    // stored.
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
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and cannot
  // round up to 1.
  return float((seed >> 8) & 0xFFFFFF) / float(1 << 24);
}

void Context::Randomize(uint32_t seed) const { core_->random_state_ = seed ? seed : 1; }

std::string TraceLine(const platform::DateTime& t, std::string_view what) {
  constexpr long kDayMs = 24L * 3600 * 1000;
  long ms = (long(t.hour) * 60 + t.minute) * 60000 + std::lround(t.second * 1000);
  // Rounding can reach the next day: 23:59:59.9996 gives 86400000, held at 86399999 because the
  // date printed below is not stepped.
  ms = std::clamp(ms, 0L, kDayMs - 1);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02ld:%02ld:%02ld.%03ld ", t.year, t.month,
                t.day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  std::string line(stamp);
  line.reserve(line.size() + what.size());
  for (char c : what) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

void Context::Trace(std::string_view what) const {
  if (!Tracing()) return;
  platform().files().AppendLine(options().trace_file, TraceLine(platform().clock().Now(), what));
}

}  // namespace core
