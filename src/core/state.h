// The run-time state every part of the station shares: what the screen shows, the display
// geometry, the loop's timers, the error breadcrumbs and the small values that several
// subsystems read and write. None of it is saved; it starts anew with every run.
#pragma once

#include <array>
#include <string>

#include "core/capacities.h"
#include "core/codes.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace core {

struct State {
  // --- what the screen shows ---
  DisplayMode display_mode = DisplayMode::kOther;
  platform::Key key;         // the key being dispatched
  std::string last_command;  // the last command letter ("X" while forcing a send)
  platform::Key pushed_key;  // dispatched on the next pass instead of the keyboard

  // --- display geometry, settled at start-up ---
  platform::ScreenMode screen_mode = platform::ScreenMode::kEga350;  // 9, 8 or 2
  int text_rows = 25;                                                // rows in use
  int max_text_rows = 43;  // the largest the display accepted (43 or 25)
  int vertical_centre = 175;
  float vertical_factor = 1;
  int char_height = 14;  // pixels per text row
  bool page_flipping = false;
  int visual_page = 0;
  bool mouse_present = false;
  bool doze = false;              // the screen is blanked; prompts and alerts stay silent
  bool map_needs_redraw = false;  // set when the text layout changed under the map

  // --- errors and breadcrumbs: the error handler reads them when an error strikes and
  // leaves last_error and error_count here afterwards ---
  std::string current_file_name;  // shown by file-error reports; also the loop's breadcrumbs
  std::string error_state;        // where a long routine was when an error struck
  std::string general_answer;     // the answer text several prompts share (diagnostic report)
  int last_error = 0;
  int error_count = 0;

  // --- clock strings, refreshed on every periodic pass ---
  std::string utc_stamp = "000000z";    // DDHHMMz
  std::string local_stamp = "000000 ";  // DDHHMM and a blank

  // --- shared values set at start-up ---
  bool fade = true;  // fade old stations to grey
  bool position_filter = false;
  bool special_mode = false;
  bool direct_only = false;  // the Direct filter
  bool meteor_scatter = false;
  bool autospace = false;
  bool game_mode = false;
  float my_move = 0, his_move = 0;  // game move numbers
  bool gps_off = false;             // the GPS is switched off
  float antenna_agl_ft = 0;         // antenna height above ground (0 = not given)
  std::string program_version = "100";
  float radar_factor = 0;                                 // proximity radar: miles / 70 (0 = off)

  // --- timers: clock seconds since midnight, compared by absolute difference ---
  float periodic_due = 0;  // the periodic pass runs 4.5 s after this
  float last_key_time = 0;
  float net_minimized_time = 0;  // 0 = not minimised
  float fade_off_time = 0;

  // --- counters for traces and tests ---
  long periodic_passes = 0;
  float last_periodic_time = 0;

  // --- a new installation ---
  // The hint that shows a new user how to set the own position, on every map redraw until the
  // own position is entered or a GPS fix arrives.
  bool new_user_hint = false;
};

}  // namespace core
