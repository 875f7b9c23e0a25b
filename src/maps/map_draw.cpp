// Painting the map screen: the order of a redraw, the lines of the map with their feature
// classes, and the readouts around the picture.
#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"
#include "stations/database.h"

namespace maps {
namespace {

// A projected coordinate as a pixel; far-off and non-finite values stay far off.
int Pixel(float v) {
  if (!(v > -1e9f)) return -1000000000;
  if (v > 1e9f) return 1000000000;
  return int(std::nearbyint(v));
}

constexpr uint16_t kDashed = 255;

// The feature class switch of a line's code; true when the line is shown.
bool ClassShown(const Features& f, int code) {
  switch (code) {
    case 3:
      return f.water;
    case 4:
    case 7:
    case 12:
      return f.roads;
    case 6:
      return f.borders;
    default:
      return true;
  }
}

}  // namespace

void MapView::DrawMap() {
  auto& screen = env_.screen();
  if (overlay_ == kOverlayNormal) {
    ui::ClearScreen(env_);
    CursorCleared();
    label_boxes_.Clear();
    symbol_boxes_.Clear();
  }
  if (map_lock_ != -1) files_.set_current_slot(int(map_lock_));
  ComputeScales();
  MapSlot* slot = files_.current();
  std::string name = slot ? std::string(core::RTrim(slot->name)) : std::string();
  screen.PrintAt(1, 54, "  Drawing  " + name, ui::TextColour(env_));
  if (slot && slot->scale > 0 && features_.all && !(range_ < 500 / slot->scale) &&
      overlay_ != kOverlayNoLines)
    PltLines();
  overlay_ = kOverlayNormal;
  if (slot) slot->use_count += 1;

  DrawScaleBar();
  if (map_lock_ != -1) {
    int rows = ui::Rows(env_), h = ui::CellHeight(env_);
    screen.Box(1, 1, 639, (rows - 3) * h - 2, 15);
  }

  if (perspective_) return;
  if (borders_ == BorderDisplay::kOverlaps) MapBrdrs(true);
  MapBrdrs(false);
  if (borders_ != BorderDisplay::kOff) {
    BorderMessage();
    return;
  }
  if (features_.labels) PlotLabels();
  ui::QuickHelp(env_);
}

void MapView::PltLines() {
  ui::SetFileName(env_, "in PltLines");
  const MapSlot* slot = files_.current();
  if (!slot || slot->point_count <= 0) return;
  auto& screen = env_.screen();
  auto& platform = env_.platform();
  // The map-point transform. The reference is projected exactly: a map's corner may lie more
  // than two ranges from a view that the map still covers.
  float x0 = XvalExact(proj_, slot->ref_lon + datum_west() / 60.0f);
  float y0 = YvalExact(proj_, slot->ref_lat + datum_north() / 60.0f);
  float fy = proj_.s / slot->scale;
  float fx = fy * proj_.k;
  bool dim = features_.dim || borders_ != BorderDisplay::kOff;

  bool pen_down = false, start_line = false;
  int colour = 15;
  uint16_t style = platform::kSolid;
  int last_x = 0, last_y = 0;
  const int n = slot->point_count;
  for (int i = 1; i <= n; ++i) {
    int x = slot->x[i], y = slot->y[i];
    if (x == 0) {
      int code = y;
      start_line = true;
      pen_down = ClassShown(features_, code);
      colour = code;
      if (code > 8 && dim) colour = code - 8;
      style = code == 8 ? kDashed : platform::kSolid;
      if (code == 8 && features_.rr) colour = 7;
      // A key waiting ends the drawing; the dispatcher gets it.
      if (platform.KeysQueued()) return;
      continue;
    }
    float px = float(x) * fx + x0, py = float(y) * fy + y0;
    Bend(px, py);
    int sx = Pixel(px), sy = Pixel(py);
    if (pen_down && !start_line) {
      screen.Line(last_x, last_y, sx, sy, colour, style);
      if (style != platform::kSolid) {
        // The dashes run on along the line rather than starting again at each vertex.
        int64_t len = std::max(std::llabs(int64_t(sx) - last_x), std::llabs(int64_t(sy) - last_y));
        int r = int(len % 16);
        style = uint16_t((style << r) | (style >> ((16 - r) % 16)));
      }
    }
    start_line = false;
    last_x = sx;
    last_y = sy;
  }
}

void MapView::DrawScaleBar() {
  auto& screen = env_.screen();
  int rows = ui::Rows(env_);
  bool metric = ui::Metric(env_);
  // The boxes share the switch line's row and its top and bottom sides. The bar's left side
  // runs through its leading blank, clear of the arrow's point.
  const core::Rect row = core::LayoutOf(core::Region::kSwitch, env_.frame().positions()).rect;
  screen.PrintAt(rows - 1, 40, ScaleBarText(range_, metric), ui::TextColour(env_));
  screen.Box(316, row.y1, 511, row.y2, 14);
  std::string off;
  const Features& f = features_;
  for (auto [on, letter] : {std::pair{f.all, 'A'},
                            {f.borders, 'B'},
                            {f.calls, 'C'},
                            {f.headings, 'H'},
                            {f.labels, 'L'},
                            {f.roads, 'R'},
                            {f.water, 'W'}}) {
    if (!on) off += std::string(1, letter) + " ";
  }
  if (!off.empty()) ui::ShowTop(env_, "Features OFF = " + off, 14);
  int track = env_.db().track_count();
  screen.PrintAt(rows - 1, 65, " Track Mem" + core::NumText(std::floor(track / 2.0)) + "% ",
                 ui::TextColour(env_));
  screen.Box(516, row.y1, 639, row.y2, 11);
}

void MapView::DrawReadouts() {
  // The border display's message holds the bottom rows.
  if (borders_ == BorderDisplay::kOff) DrawScaleBar();
  auto& screen = env_.screen();
  screen.PrintAt(1, 2, ScaleBoxText(range_, ui::Metric(env_)), ui::TextColour(env_));
  screen.Box(0, 0, 83, ui::Bottom(env_, 3), 12);
}

void MapView::DrawPerspectiveScale() {
  auto& screen = env_.screen();
  float v = proj_.v;
  float h = float(ui::CellHeight(env_));
  auto row = [&](int r) { return int(core::RoundHalfEven(r * v * 14 / h)); };
  screen.FillBox(584, int(14 * v), 640, int(340 * v), 8);
  int fg = ui::TextColour(env_);
  screen.PrintAt(row(3), 74, "ALT(ft)", fg);
  screen.PrintAt(row(21), 74, "   000", fg);
  screen.PrintAt(row(23), 75, "F4-UP", fg);
  screen.PrintAt(row(24), 75, "F3-DN", fg);
  for (int b = 0; b <= 4; ++b) {
    int y = int(core::RoundHalfEven((294 - 56 * b) * v));
    screen.Line(0, y, 639, y, 7);
    float feet = b * secondary_ * 250;
    if (b > 0 && feet < 999999) {
      long n = core::RoundHalfEven(feet);
      std::string digits = std::to_string(n);
      if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
      screen.PrintAt(int(core::RoundHalfEven(y / h)), 74, core::PadLeft(digits, 7), fg);
    }
  }
}

}  // namespace maps
