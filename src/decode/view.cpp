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
  platform::Screen& screen = env_.screen();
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
  if (column <= 2) {
    screen.PrintAt(row, column, text, 15);
    return;
  }
  // A new line replaces the whole bottom line, its box too. The box (in 0) comes first and the
  // line is printed once, blanks and all, so that cells showing the same as before cost nothing.
  core::RegionLayout l = core::LayoutOf(core::Region::kBottom, env_.frame().positions());
  screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 0);
  std::array<char, 80> line;
  line.fill(' ');
  std::copy(text.begin(), text.end(), line.begin() + (column - 1));
  screen.PrintAt(row, 1, std::string_view(line.data(), line.size()), 15);
}

void Decoder::ViewRectangle(int colour) {
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  if (st.display_mode != core::DisplayMode::kView) return;
  const int rows = dsp.text_rows, h = dsp.char_height;
  env_.screen().Box(0, h * (rows - 3), 639, h * (rows - 2), colour);
}

}  // namespace decode
