// Morse announcements on the speaker: the CW sender and the announcement of new traffic.

#include <algorithm>

#include "core/basic.h"
#include "core/frame.h"
#include "features/commands.h"
#include "features/morse.h"
#include "stations/database.h"

namespace features {

namespace {

// The longest the station waits for its CW: a long text at a slow speed runs for minutes, and
// the serial ports must be read again before their buffers fill. What is left sounds on while
// the station goes on.
constexpr double kLongestCwWait_s = 30;

namespace status = stations::status;

// A status text led by its DDHHMMz time stamp.
bool StatusStamp(std::string_view s) {
  if (s.size() < 7 || s[6] != 'z') return false;
  for (int i = 0; i < 6; ++i)
    if (s[size_t(i)] < '0' || s[size_t(i)] > '9') return false;
  return true;
}

}  // namespace

void SendCw(Env& env, std::string_view text) {
  core::Settings& s = env.settings();
  env.frame().Show(core::Region::kUpperRight, " Paused - Sending CW", 14);
  if (!(s.cw_speed_wpm >= kSlowestWpm)) s.cw_speed_wpm = kSlowestWpm;
  const std::vector<platform::Tone> tones = MorseTones(text, s.cw_speed_wpm);
  platform::Platform& machine = env.platform();
  const bool queued = machine.Sound(tones);
  // The trace names what went out in CW, so a headless run shows what its recorded tones said.
  env.Trace("cw " + std::string(text) + (queued ? "" : " (not queued)"));
  // Only a speaker that plays in real time is waited for, and only while the user has CW on.
  if (queued && s.cw && machine.front_end().windowed()) {
    machine.Sleep(std::min(platform::SequenceSeconds(tones), kLongestCwWait_s));
    env.frame().Show(core::Region::kUpperRight, "", 0);
  }
}

void AnnounceNewTraffic(Env& env) {
  if (!env.settings().cw) return;
  stations::Database& db = env.db();
  const int n = db.all_count();
  if (n < 1) return;
  stations::Line& row = db.all_line(n);
  // Control characters are taken out of the row for good, as everywhere they are shown.
  std::string clean;
  for (char c : row.view()) {
    if (static_cast<unsigned char>(c) >= 32 && c != 127) clean.push_back(c);
  }
  row.Clear();
  row.Overwrite(1, clean);
  // The sender, then the text after the data-type character (":" of a message, ">" of a
  // status), without the time stamp a status may carry.
  std::string_view body = row.Get(status::kInfo.column + 1, stations::Line::kWidth);
  if (row.At(status::kInfo.column) == '>' && StatusStamp(body)) body.remove_prefix(7);
  SendCw(env, "de " + std::string(row.Get(status::kCall)) + std::string(core::RTrim(body)));
}

}  // namespace features
