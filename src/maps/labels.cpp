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

void MapView::PlotLabels() {
  const MapSlot* slot = files_.current();
  if (!slot) return;
  int fg = ui::TextColour(env_);
  for (int i = 1; i <= slot->label_count; ++i) {
    const MapLabel& label = slot->labels[i];
    // For positive ranges this skips labels whose largest_range is below the secondary scale: at
    // range 64 and secondary 32, a label of 16 gives 32 < 64.
    if (label.largest_range * (range_ / secondary_) < range_) continue;
    float x = Xval(label.lon), y = Yval(label.lat);
    Bend(x, y);
    if (perspective_ && y < 238 * proj_.v) continue;
    LabelParts parts = SplitLabel(label.name);
    // The symbol has its own, wider limits, so it can be drawn even where PrintEndingAt refuses
    // the text.
    if (parts.symbol && std::fabs(x) < 8000 && std::fabs(y) < 8000)
      env_.needs().DrawSymbol(parts.table, parts.code, int(core::RoundHalfEven(x)),
                              int(core::RoundHalfEven(y)), parts.colour);
    PrintEndingAt(x, y, parts.text, fg, 0);
  }
}

}  // namespace maps
