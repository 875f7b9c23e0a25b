// The run-time state that several rooms below the program shell share: what the screen shows,
// the clock strings and the modes they read. Each room keeps the rest of its state itself (the
// display geometry is core::Display, the breadcrumbs the error handler's, the loop's timers the
// shell's). None of it is saved; it starts anew with every run.
#pragma once

#include <array>
#include <string>

#include "core/capacities.h"
#include "core/codes.h"
#include "platform/keys.h"

namespace core {

struct State {
  // --- what the screen shows ---
  DisplayMode display_mode = DisplayMode::kOther;
  std::string last_command;  // the last command letter ("X" while forcing a send)
  platform::Key pushed_key;  // dispatched on the next pass instead of the keyboard

  // --- clock strings, refreshed on every periodic pass ---
  std::string utc_stamp = "000000z";    // DDHHMMz
  std::string local_stamp = "000000 ";  // DDHHMM and a blank

  // --- modes several rooms read, set at start-up and from the menus ---
  bool fade = true;  // fade old stations to grey
  bool position_filter = false;
  bool special_mode = false;
  bool direct_only = false;  // the Direct filter
  bool meteor_scatter = false;
  bool autospace = false;
  bool game_mode = false;
  float his_move = 0;    // the opponent's game move number, as the decoder read it
  bool gps_off = false;  // the GPS is switched off

  // --- timers: clock seconds since midnight, compared by absolute difference ---
  float net_minimized_time = 0;  // 0 = not minimised
};

}  // namespace core
