// The packet line at the bottom of the screen and the VIEW page's classification box.
#include <algorithm>
#include <array>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "maps/map_view.h"
#include "stations/database.h"

namespace decode {

void Decoder::ShowPacketLine(int column, std::string_view text) {
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  if (dsp.doze || env_.db().hooked_station() >= 0 ||
      env_.map_view().border_display() != maps::BorderDisplay::kOff) {
    return;
  }
  if (st.display_mode == core::DisplayMode::kView) return;
  const int row = dsp.text_rows;
  text = core::Left(text, 80 - column);
  if (env_.settings().junk_filter) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 32) {
        text = core::Left("Embedded Ctrl-Chars.  Packet not displayed", 80 - column);
        break;
      }
    }
  }
  // A new line (column > 2) replaces the whole bottom line, its box too.
  env_.frame().ShowPacketLine(row, column, text);
}

void Decoder::ViewRectangle(int colour) {
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  if (st.display_mode != core::DisplayMode::kView) return;
  const int rows = dsp.text_rows, h = dsp.char_height;
  env_.screen().Box(0, h * (rows - 3), 639, h * (rows - 2), colour);
}

}  // namespace decode
