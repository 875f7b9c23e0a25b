// The display geometry: the screen mode and text layout that start-up settles, the set-up and
// the row toggle change, and every page is drawn to. The Core keeps it beside the settings and
// the state; the frame lays its regions out in it and is what changes it.
#pragma once

#include "platform/screen.h"

namespace core {

struct Display {
  platform::ScreenMode screen_mode = platform::ScreenMode::kEga350;  // 9, 8 or 2
  int text_rows = 25;                                                // rows in use
  int max_text_rows = 43;  // the largest the display accepted (43 or 25)
  int vertical_centre = 175;
  float vertical_factor = 1;
  int char_height = 14;  // pixels per text row
  bool page_flipping = false;
  int visual_page = 0;
  bool doze = false;              // the screen is blanked; prompts and alerts stay silent
  bool map_needs_redraw = false;  // set when the text layout changed under the map
};

}  // namespace core
