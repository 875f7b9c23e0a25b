// Pause and Drain TNC. A command line to TNC 1 is written without its line end and followed by
// Pause(0.05), which sends the carriage return: every caller relies on that.
#include "core/pause.h"

#include <algorithm>

#include "core/vexo.h"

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

void Vexo::Pause(double seconds) {
  float s = float(seconds);
  if (s == 0.05f) platform_.port(1).Write("\r");
  double wait = s;
  if (s < 0.1f) wait = s * PauseFactor(settings_.tnc_speed);
  double start = SecondsOfDay(platform_.clock().Now());
  for (;;) {
    double now = SecondsOfDay(platform_.clock().Now());
    if (now < start) start = now;  // midnight: the wait starts again from the new time
    double left = wait - (now - start);
    if (left <= 1e-9) break;
    platform_.Sleep(std::min(left, 0.05));
  }
}

void Vexo::DrainTnc() {
  if (!settings_.tnc_present) return;
  Pause(0.02);
  platform_.port(1).ReadAll();
}

}  // namespace core
