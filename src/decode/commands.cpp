#include "decode/commands.h"

#include <array>

#include "core/basic.h"
#include "core/capacities.h"
#include "core/frame.h"
#include "decode/env.h"
#include "decode/telemetry.h"
#include "stations/database.h"
#include "tnc/receiver.h"

namespace decode {
namespace {

// The VIEW page: the mode and its notice, and on request the raw lines the receiver kept.
void EnterView(Env& env, bool listing) {
  core::State& st = env.state();
  core::Display& dsp = env.display();
  if (st.display_mode != core::DisplayMode::kView) env.frame().ClearScreen();
  st.display_mode = core::DisplayMode::kView;
  env.frame().Show(
      core::Region::kBottom,
      " VIEW MODE!  Colors show results of VEXO parsing.  CANCEL WITH ANY OTHER SCREEN.", 12);
  if (!listing) return;
  platform::Screen& screen = env.screen();
  const int rows = dsp.text_rows, h = dsp.char_height;
  screen.ClearText(rows - 1, 1, 80);
  screen.PrintAt(rows - 1, 1, " *** LAST 12 packets in VIEW BUFFER:", 15);
  screen.Box(0, h * (rows - 3), 639, h * (rows - 2), 12);
  // Oldest first: the ring index points at the slot written next.
  tnc::Receiver& receiver = env.receiver();
  const int first_row = rows - 2 - tnc::Receiver::kRingUsed;
  for (int i = 0; i < tnc::Receiver::kRingUsed; ++i) {
    int slot = (receiver.ring_index() + i) % tnc::Receiver::kRingUsed;
    std::string_view raw = receiver.ring(slot);
    int row = first_row + i;
    if (row < 1) continue;
    screen.ClearText(row, 1, 80);
    screen.PrintAt(row, 1, " ", 15);
    screen.PrintAt(row, 2, core::Left(raw, 79), 15);
  }
}

}  // namespace

void ShowViewMode(Env& env) { EnterView(env, true); }

void RedrawViewColours(Env& env) { EnterView(env, false); }

void TelemetryPage(Env& env, std::span<const std::string_view> own_lines) {
  core::State& st = env.state();
  core::Display& dsp = env.display();
  stations::Database& db = env.db();

  // The definitions: the defaults, then every one seen in the traffic list and in the own
  // outgoing lines; the last one found is used.
  TelemetryDefs defs = DefaultTelemetryDefs();
  for (int r = 1; r <= core::kTrafficRowsUsed; ++r) {
    const stations::Line& t = db.traffic_line(r);
    ApplyTelemetryDefinition(defs, t.Get(13, 4), t.Get(18, 63));
  }
  for (std::string_view line : own_lines) {
    ApplyTelemetryDefinition(defs, core::Mid(line, 14, 4), core::Mid(line, 19));
  }

  std::array<std::string_view, stations::kListRows> all;
  int count = 0;
  for (int r = 1; r <= db.all_count() && count < int(all.size()); ++r) {
    all[size_t(count++)] = db.all_line(r).view();
  }
  TelemetryPageRows rows;
  BuildTelemetryPage(defs, std::span<const std::string_view>(all.data(), size_t(count)), rows);

  if (st.display_mode != core::DisplayMode::kTlm) env.frame().ClearScreen();
  st.display_mode = core::DisplayMode::kTlm;
  platform::Screen& screen = env.screen();
  // Everything above the prompt line.
  const int last =
      dsp.text_rows - 3 < int(rows.size()) - 1 ? dsp.text_rows - 3 : int(rows.size()) - 1;
  for (int r = 1; r <= last; ++r) screen.PrintAt(r, 1, rows[size_t(r)].view(), 15);
  screen.Box(0, 0, 639, dsp.char_height * last, 11);
}

}  // namespace decode
