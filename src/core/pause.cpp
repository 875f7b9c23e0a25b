// Pause. A command line to TNC 1 is written without its line end and followed by
// Pause(0.05), which sends the carriage return: every caller relies on that.
#include "core/pause.h"

#include <algorithm>

#include "core/context.h"

namespace core {

int PauseFactor(std::string_view tnc_speed) {
  if (tnc_speed == "4800") return 2;
  if (tnc_speed == "2400") return 4;
  if (tnc_speed <= std::string_view("1200")) return 8;
  return 1;
}

namespace {

double SecondsOfDay(const platform::DateTime& t) {
  return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

}  // namespace

void Context::Pause(double seconds) const {
  float s = float(seconds);
  if (s == 0.05f) platform().port(1).Write("\r");
  double wait = s;
  if (s < 0.1f) wait = s * PauseFactor(settings().tnc_speed);
  double start = SecondsOfDay(platform().clock().Now());
  for (;;) {
    double now = SecondsOfDay(platform().clock().Now());
    if (now < start) start = now;  // midnight: the wait starts again from the new time
    double left = wait - (now - start);
    if (left <= 1e-9) break;
    platform().Sleep(std::min(left, 0.05));
  }
}

}  // namespace core
