/*
 * Supplies symbol drawing with glyph lines, names and the map's range. Both Draw forms end in the
 * picture cache, which is handed the present glyphs and range on each call, so a zoom or glyph
 * reload needs no flush here. Projected points are remembered in a separate table.
 */
#include "symbols/symbols.h"

#include <algorithm>
#include <bit>

#include "maps/map_view.h"
#include "symbols/env.h"

namespace symbols {

void Symbols::LoadGlyphs() {
  errors_.current_file_name = "SYSTEM\\CHARS.SYS";
  auto lines = platform_.files().ReadLines(errors_.current_file_name);
  if (!lines) return;
  // A short file blanks the remaining lines; an unreadable one leaves the earlier glyphs standing.
  for (size_t i = 0; i < glyph_lines_.size(); ++i) {
    glyph_lines_[i] = i < lines->size() ? (*lines)[i] : std::string();
  }
}

PictureInputs Symbols::picture_inputs() const {
  PictureInputs in;
  in.glyphs = glyphs();
  in.range = view_.projection().range;
  return in;
}

void Symbols::Draw(const SymbolSpot& spot) const {
  cache_.Draw(platform_.screen(), picture_inputs(), spot);
}

void Symbols::Draw(char table, char code, double x, double y, int colour, double course_deg) const {
  SymbolSpot spot;
  spot.table = table;
  spot.code = code;
  spot.x = x;
  spot.y = y;
  spot.colour = colour;
  spot.course_deg = course_deg;
  Draw(spot);
}

GeoPoint Symbols::PointAhead(float lat, float lon_w, float bearing_deg, float distance_nm) {
  // Compared as bits, a NaN matches itself, while 0.0 and -0.0 are separate entries.
  const std::array<uint32_t, 4> from{std::bit_cast<uint32_t>(lat), std::bit_cast<uint32_t>(lon_w),
                                     std::bit_cast<uint32_t>(bearing_deg),
                                     std::bit_cast<uint32_t>(distance_nm)};
  uint64_t h = 0;
  for (const uint32_t v : from) h = (h ^ v) * 0x9E3779B97F4A7C15u;
  if (!ahead_) ahead_ = std::make_unique<std::array<Ahead, 4096>>();
  // Bits 40 to 51 of the hash pick the slot; a colliding point simply overwrites it.
  Ahead& slot = (*ahead_)[(h >> 40) % ahead_->size()];
  if (!slot.known || slot.from != from) {
    slot.from = from;
    slot.to = PointAtDistance(lat, lon_w, bearing_deg, distance_nm);
    slot.known = true;
  }
  return slot.to;
}

void Symbols::LoadNames() {
  if (names_loaded()) return;
  errors_.current_file_name = "Cant find SYSTEM\\SYMBOLS.SYS";
  auto lines = platform_.files().ReadLines("system\\Symbols.sys");
  name_count_ = 0;
  if (lines) {
    for (const std::string& line : *lines) {
      // Names fill 1 to kNameLines - 1, as entry 0 holds the loaded mark.
      if (name_count_ + 1 >= kNameLines) break;
      if (line.size() < 2) continue;  // no symbol pair on it
      names_[size_t(++name_count_)] = line;
    }
  }
  // Set even when the read failed, leaving a count of 0.
  names_[0] = std::string(kNamesLoadedMark);
}

}  // namespace symbols
