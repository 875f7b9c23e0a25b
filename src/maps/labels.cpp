// Place names of the map, some with a symbol in front, and text placed to end at a point.
#include <cmath>

#include "core/basic.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"

namespace maps {
void MapView::PrintEndingAt(float x, float y, std::string_view text, int colour, int row_offset) {
  int h = ui::CellHeight(env_), rows = ui::Rows(env_);
  float len = float(text.size());
  // Text that does not fit is dropped whole, not clipped: five characters need x above 48 and
  // below 632.
  if (!(y > 2.0f * h && y < float((rows - 1) * h) && x < 632 && x > 8 * (len + 1))) return;
  int row = int(core::RoundHalfEven(y / h - row_offset));
  // The start column is counted back from the end point: x = 96 with five characters gives 12 - 5
  // = 7.
  int col = int(core::RoundHalfEven(x / 8 - len));
  env_.screen().PrintAt(row, col, text, colour);
}

bool MapView::PlaceLabel(int owner, std::initializer_list<LabelSpot> spots, int length,
                         LabelSpot& chosen) {
  const int rows = ui::Rows(env_);
  // A label drawn again (the station heard again at its place) keeps the place it has.
  for (const LabelSpot& s : spots) {
    if (label_boxes_.Holds(owner, s.row, s.column, s.column + length - 1)) {
      chosen = s;
      return true;
    }
  }
  for (const LabelSpot& s : spots) {
    if (s.row < 2 || s.row > rows - 1 || s.column < 1 || s.column + length - 1 > 80) continue;
    if (!features_.overlaps &&
        (!label_boxes_.Free(owner, s.row, s.column, s.column + length - 1) ||
         !symbol_boxes_.FreeOfOthers(owner, s.row, s.column, s.column + length - 1)))
      continue;
    chosen = s;
    label_boxes_.Add(owner, s.row, s.column, s.column + length - 1);
    return true;
  }
  return false;
}

void MapView::PlotLabels() {
  const MapSlot* slot = files_.current();
  if (!slot) return;
  int fg = ui::TextColour(env_);
  const int h = ui::CellHeight(env_), rows = ui::Rows(env_);
  for (int i = 1; i <= slot->label_count; ++i) {
    const MapLabel& label = slot->labels[i];
    if (label.largest_range * (range_ / secondary_) < range_) continue;
    float x = Xval(label.lon), y = Yval(label.lat);
    Bend(x, y);
    if (perspective_ && y < 238 * proj_.v) continue;
    LabelParts parts = SplitLabel(label.name);
    if (parts.symbol && std::fabs(x) < 8000 && std::fabs(y) < 8000)
      env_.needs().DrawSymbol(parts.table, parts.code, int(core::RoundHalfEven(x)),
                              int(core::RoundHalfEven(y)), parts.colour);
    // The name ends at its point; when that place is taken it may start there instead, or end
    // there a row above or below.
    const int len = int(parts.text.size());
    if (len == 0 || !(y > 2.0f * h && y < float((rows - 1) * h) && x < 632 && x > 8 * (len + 1)))
      continue;
    const int row = int(core::RoundHalfEven(y / h));
    const int col = int(core::RoundHalfEven(x / 8 - len));
    const int after = int(core::RoundHalfEven(x / 8)) + 1;
    LabelSpot at{};
    if (PlaceLabel(LabelBoxes::kPlaceName,
                   {{row, col}, {row, after}, {row - 1, col}, {row + 1, col}}, len, at))
      env_.screen().PrintAt(at.row, at.column, parts.text, fg);
  }
}

}  // namespace maps
