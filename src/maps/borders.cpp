// The extents of the listed maps: a cross at each map of about the present range, and the
// border display with its boxes, names and message.
#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/ui.h"

namespace maps {

// DrawMap runs this twice for the overlaps display: first with filled_pass for the solid boxes,
// then without it, so that crosses, outlines and names land on top of the fills.
void MapView::MapBrdrs(bool filled_pass) {
  auto& screen = env_.screen();
  const MapList& list = files_.list();
  bool shown = borders_ != BorderDisplay::kOff;
  // The upper bound is held at 0.5 or more because std::clamp needs its bounds in order: a range
  // of 0.125 gives 0.5 for both.
  if (shown) secondary_ = std::clamp(secondary_, 0.5f, std::max(range_, 0.5f));
  for (int i = 1; i <= list.count; ++i) {
    const MapEntry& m = list.maps[i];
    float r = m.range;
    float cx = Xval(m.lon), cy = Yval(m.lat);
    int x = int(std::clamp(cx, -30000.0f, 30000.0f)), y = int(std::clamp(cy, -30000.0f, 30000.0f));
    // At a range of 64 this takes maps above 32 and below 128; those of 64 or more get colour 14,
    // the smaller ones 15.
    if (!filled_pass && r * 2 > range_ && range_ > r / 2) {
      int c = r >= range_ ? 14 : 15;
      screen.Line(x - 3, y, x + 3, y, c);
      screen.Line(x, y - 3, x, y + 3, c);
    }
    if (!shown || !(r > secondary_)) continue;
    // Sixty units of range make one degree, so a map whose range equals the projection's reaches
    // 10000 / 60, about 167 pixels, up and down when v is 1.
    float h = r * proj_.s * proj_.v / 60;
    float w = 1.8f * h;
    int x1 = int(std::clamp(cx - w, -30000.0f, 30000.0f));
    int x2 = int(std::clamp(cx + w, -30000.0f, 30000.0f));
    int y1 = int(std::clamp(cy - h, -30000.0f, 30000.0f));
    int y2 = int(std::clamp(cy + h, -30000.0f, 30000.0f));
    int colour = BorderColour(r);
    if (filled_pass) {
      if (r < 4096) screen.FillBox(x1, y1, x2, y2, colour);
      continue;
    }
    // With a secondary scale of 32, a map of 64 keeps its own colour and one of 128 is outlined in
    // 0.
    screen.Box(x1, y1, x2, y2, r > 2 * secondary_ ? 0 : colour);
    if (range_ / 4 < r) PrintEndingAt(cx + w, cy + h, core::RTrim(m.name), ui::TextColour(env_), 1);
  }
}

void MapView::BorderMessage() {
  auto& screen = env_.screen();
  int rows = ui::Rows(env_), h = ui::CellHeight(env_);
  int fg = ui::TextColour(env_);
  std::string name = files_.list_name();
  screen.PrintAt(
      rows - 1, 1,
      core::Pad(" Showing BORDERS of all MAPS in  MAPLIST." + std::string(core::Mid(name, 9)) +
                    "  file with ranges of about" + core::NumText(std::floor(secondary_)) + "mi.",
                80),
      fg);
  screen.PrintAt(
      rows, 1,
      core::Pad(" Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.",
                80),
      fg);
  screen.Box(0, (rows - 2) * h, 639, rows * h - 1, 14);
}

}  // namespace maps
