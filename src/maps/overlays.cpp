// Overlays and plot aids over the map: positions from POS files, the quarter-degree search
// grids, Maidenhead grid squares, range rings and the call-sign overlay.
#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "maps/env.h"
#include "maps/line_items.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"
#include "stations/database.h"

namespace maps {
namespace {

// The degree sign of code page 437; the cast keeps the byte where char is signed.
constexpr char kDegreeSign = char(248);

// One choice of the POS menu. While the map range is above threshold_miles, the call labels are
// held back during the overlay.
struct PosFile {
  char key;
  const char* name;  // nullptr: typed by the user
  float threshold_miles;
};
constexpr PosFile kPosFiles[] = {
    {'D', "DIGIS", 256},    {'F', "FREQS", 1024}, {'G', "GATES", 512},
    {'N', "NWSPOSNS", 128}, {'O', nullptr, 128},  {'R', "RSHACKS", 128},
    {'S', "STORES", 128},   {'W', "WRECKS", 128}, {'Z', "ZIPS", 128},
};

// A limit on usable coordinates, not a test for the visible picture: 5000 passes. A NaN fails both
// comparisons and is refused.
bool OnScreen(float v) { return v > -9999 && v < 9999; }

}  // namespace

void MapView::PositionOverlay() {
  std::string a = ui::Prompt(
      env_, "OVRLY POSfiles:  Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Wrecks, Zips");
  if (a.empty()) return;
  const PosFile* pick = nullptr;
  // Only the first letter counts, so D and DIGIS pick the same entry. A letter not in the table
  // leaves pick null and ends the overlay.
  for (const PosFile& p : kPosFiles)
    if (p.key == a[0]) pick = &p;
  if (!pick) return;
  std::string name;
  if (pick->name) {
    name = pick->name;
  } else {
    ui::ClearScreen(env_);
    // The clearing took the cursor image with it, and the cursor state has to follow.
    CursorCleared();
    ui::PrintListing(env_, env_.platform().files().List("POS\\*.*"), 2);
    name = ui::Prompt(env_, "Enter Other filename (" + last_pos_file_ + ")");
    // A bare Enter takes the name used last time, which the prompt shows in brackets.
    if (name.empty()) name = last_pos_file_;
    last_pos_file_ = name;
  }
  // Only the exact answer A keeps the objects; a bare Enter means a one-time overlay.
  bool keep = ui::Prompt(env_, "[A] Add to p-list or Onetime-Overlay [O]") == "A";

  std::string path = CompleteFileName(name, "POS", "POS");
  ui::SetFileName(env_, path);
  // A missing file is reported by the error handler; the map stays as it is.
  auto lines = env_.platform().files().ReadLines(path);
  if (!lines) return;
  // At a range of 512 the DIGIS entry (256) holds its labels back and FREQS (1024) shows them.
  // Both early returns lie before this line, so the flag is cleared again at the end.
  call_labels_held_ = range_ > pick->threshold_miles;
  for (const std::string& line : *lines) {
    // A line starting with a star is a note to the user, shown as a prompt whose answer is
    // dropped.
    if (!line.empty() && line[0] == '*') {
      ui::Prompt(env_, line);
      continue;
    }
    size_t bang = line.find('!');
    if (bang == std::string::npos) continue;
    // The name before the first '!' is padded to the call column, then come a star, the present
    // time stamp and the rest of the line. The '!' itself is dropped.
    std::string object =
        core::Pad(std::string_view(line).substr(0, bang), stations::position::kCallAndFlag.width) +
        "*" + ui::UtcStamp(env_) + line.substr(bang + 1);
    int row = env_.db().PutOverlayObject(core::Left(object, 80), keep);
    // A negative row means the object has no place in the list, so there is nothing to draw.
    if (row >= 0) env_.needs().DrawStation(row);
  }
  call_labels_held_ = false;
}

void MapView::LoadGridTable() {
  // Set before the file is read, so a missing file is not tried again at each SearchGrids.
  grid_loaded_ = true;
  grid_count_ = 0;
  ui::SetFileName(env_, "SYSTEM\\CAPGRID.dat");
  auto lines = env_.platform().files().ReadLines("SYSTEM\\CAPGRID.dat");
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (grid_count_ >= kGridAreas) break;
    if (core::Trim(line).empty()) continue;
    // Entries count from 1, so the highest index written is kGridAreas; SearchGrids runs over the
    // same range.
    GridArea& g = grid_[++grid_count_];
    g.name = std::string(core::RTrim(core::Mid(line, 1, 6)));
    g.north = float(core::Val(core::Mid(line, 8, 5)));
    g.west = float(core::Val(core::Mid(line, 14, 5)));
    g.columns = int(core::Val(core::Mid(line, 20, 2)));
    g.rows = int(core::Val(core::Mid(line, 23, 2)));
  }
}

void MapView::SearchGrids() {
  if (!grid_loaded_) LoadGridTable();
  auto& screen = env_.screen();
  int bottom = screen.height() - 1;
  if (range_ <= 64) {
    // 4369 is hex 1111, one pixel in four, for the odd eighths of a degree; above a range of 16
    // their pattern is empty. Even k, the quarter degrees, are solid.
    uint16_t minor = range_ <= 16 ? 4369 : 0;
    float base_lat = std::floor(centre_lat_), base_lon = std::floor(centre_lon_);
    // A centre so far out that an eighth of a degree no longer changes it would give the same
    // line for ever: the lines stop there too.
    for (int dir : {1, -1}) {
      float last_lat = kFarOff, last_lon = kFarOff;
      // Only the upward pass starts at 0, so the base line is drawn once. From a base of 34 it
      // gives 34, 34.125, 34.25, and the other pass 33.875, 33.75.
      for (int k = dir == 1 ? 0 : 1;; ++k) {
        float lat = base_lat + dir * k / 8.0f;
        float y = Yval(lat);
        if (!OnScreen(y) || (k > 1 && lat == last_lat)) break;
        last_lat = lat;
        int yi = int(core::RoundHalfEven(y));
        screen.Line(0, yi, 639, yi, 13, k % 2 == 0 ? platform::kSolid : minor);
      }
      for (int k = dir == 1 ? 0 : 1;; ++k) {
        float lon = base_lon + dir * k / 8.0f;
        float x = Xval(lon);
        if (!OnScreen(x) || (k > 1 && lon == last_lon)) break;
        last_lon = lon;
        int xi = int(core::RoundHalfEven(x));
        screen.Line(xi, 0, xi, bottom, 13, k % 2 == 0 ? platform::kSolid : minor);
      }
    }
  }
  if (ui::DisplayMode(env_) != core::DisplayMode::kMap) return;
  int fg = ui::TextColour(env_);
  for (int i = 1; i <= grid_count_; ++i) {
    const GridArea& g = grid_[i];
    // Columns and rows are quarter degrees and west longitude is positive. An area at north 35,
    // west 90 with 8 columns and 4 rows ends at east 88 and south 34.
    float east = g.west - g.columns / 4.0f, south = g.north - g.rows / 4.0f;
    float x1 = Xval(g.west), y1 = Yval(g.north), x2 = Xval(east), y2 = Yval(south);
    screen.Box(int(x1), int(y1), int(x2), int(y2), 14);
    if (range_ > 64) {
      // The name goes just inside the north-west corner: with 14-pixel rows, the corner x 80, y
      // 140 gives row 12, column 12. A corner left of or above the picture has no text position.
      if (OnScreen(x1) && OnScreen(y1) && x1 >= 0 && y1 >= 0)
        screen.PrintAt(int(y1 / ui::CellHeight(env_)) + 2, int(x1 / 8) + 2, g.name, fg);
      continue;
    }
    // The north and west edges belong to the area, the south and east edges do not, so a cursor on
    // an edge shared by two areas counts for one of them.
    bool holds_cursor = cursor_lat_ <= g.north && cursor_lat_ > south && cursor_lon_ <= g.west &&
                        cursor_lon_ > east;
    if (!holds_cursor) continue;
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.columns; ++c) {
        // Cells are numbered from 1, row by row from the north-west; with 8 columns, r = 1 and c =
        // 2 give 11. The number ends at the cell's south-east corner.
        float x = Xval(g.west - (c + 1) / 4.0f), y = Yval(g.north - (r + 1) / 4.0f);
        PrintEndingAt(x, y, core::PadLeft(std::to_string(r * g.columns + c + 1), 3), fg, 0);
      }
    }
  }
}

void MapView::GridSquares() {
  GridLines();
  auto& screen = env_.screen();
  screen.PrintAt(4, 2, "GS " + Locator(cursor_lat_, cursor_lon_), ui::TextColour(env_));
  screen.Box(0, ui::Bottom(env_, 3), 83, ui::Bottom(env_, 4), 10);
}

void MapView::GridLines() {
  auto& screen = env_.screen();
  int bottom = screen.height() - 1;
  // Far out the lines bound Maidenhead fields, 20 by 10 degrees; closer in they bound squares, 2
  // by 1 degrees.
  bool wide = range_ >= 600;
  int lat_step = wide ? 10 : 1, lon_step = wide ? 20 : 2;
  for (int lat = -90; lat <= 90; lat += lat_step) {
    float y = Yval(float(lat));
    // A line off the picture is skipped and the loop goes on, since later latitudes may still fall
    // inside.
    if (y < 0 || y > bottom) continue;
    int yi = int(core::RoundHalfEven(y));
    screen.Line(0, yi, 639, yi, 1);
  }
  for (int lon = -180; lon <= 180; lon += lon_step) {
    float x = Xval(float(lon));
    if (x < 0 || x > 639) continue;
    int xi = int(core::RoundHalfEven(x));
    screen.Line(xi, 0, xi, bottom, 1);
  }
}

void MapView::RangeRings() {
  auto& screen = env_.screen();
  int yc = int(proj_.yc);
  for (int k = 1; k <= 4; ++k) {
    // The radii grow in equal steps, and the outermost ring gets its own colour.
    int r = int(core::RoundHalfEven(k * proj_.s * range_ / 204));
    screen.Circle(320, yc, r, k == 4 ? 7 : 8, 0, 0, screen.DefaultAspect());
  }
  DistanceBearing db = GreatCircle(centre_lat_, centre_lon_, cursor_lat_, cursor_lon_);
  // Nautical miles become statute miles, then kilometres if metric: 100 gives 115.08, or about
  // 185.16, shown as 115 or 185.
  float distance = db.distance_nm * 1.1508f;
  if (ui::Metric(env_)) distance *= 1.609f;
  // At least four characters: a distance of five digits is shown whole, never cut.
  std::string miles = std::to_string(long(std::floor(distance)));
  // Both figures are cut down, not rounded: a bearing of 7.9 shows as 007.
  std::string text = core::ZeroPad(long(std::floor(db.bearing_deg)), 3) +
                     std::string(1, kDegreeSign) +
                     core::PadLeft(miles, std::max(4, int(miles.size())));
  screen.PrintAt(4, 3, text, ui::TextColour(env_));
  screen.Box(0, ui::Bottom(env_, 3), 83, ui::Bottom(env_, 4), 9);
  int cx = int(core::RoundHalfEven(cursor_x_)), cy = int(core::RoundHalfEven(cursor_y_));
  if (OnScreen(cursor_x_) && OnScreen(cursor_y_)) screen.Line(320, yc, cx, cy, 8, 0xF0F0);
  // The bearing pointer: a quarter of the range, in miles on the ground.
  float length_px = range_ / 4 / 60 * proj_.s;
  float b = db.bearing_deg / 57.2958f;
  // Bearings run clockwise from north and pixel rows grow downwards, so sine moves x and cosine is
  // subtracted from y: 0 points up, 90 to the right. Each axis has its own pixel scale.
  int ex = int(core::RoundHalfEven(320 + std::sin(b) * length_px * kPixelAspect));
  int ey = int(core::RoundHalfEven(proj_.yc - std::cos(b) * length_px * proj_.v));
  screen.Line(320, yc, ex, ey, 14);
}

void MapView::CallsignOverlay() {
  ui::SetFileName(env_, "SYSTEM\\DXcalls.dat");
  auto lines = env_.platform().files().ReadLines("SYSTEM\\DXcalls.dat");
  if (!lines) return;
  auto& screen = env_.screen();
  int h = ui::CellHeight(env_);
  int fg = ui::TextColour(env_);
  for (const std::string& line : *lines) {
    LineItems items(line);
    std::string_view text = core::RTrim(items.Text());
    if (text == "END") break;
    if (text.empty() && items.Rest().empty()) continue;
    // The two reads consume the line in order, latitude first, so they must not be swapped.
    float lat = items.Number(), lon = items.Number();
    float x = Xval(lon), y = Yval(lat);
    // Written as a negated whole so that a NaN position is skipped as well.
    if (!(x > 8 && x < 616 && y > h && y < 349 * proj_.v)) continue;
    // The text is cut to the columns left before pixel 616: x = 600 leaves 2 characters, printed
    // from column 78.
    long room = core::RoundHalfEven((616 - x) / 8);
    screen.PrintAt(int(core::RoundHalfEven(y / h)), int(core::RoundHalfEven(x / 8 + 3)),
                   core::Left(text, int(room)), fg);
  }
}

}  // namespace maps
