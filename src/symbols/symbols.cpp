#include "symbols/symbols.h"

#include <algorithm>

#include "maps/map_view.h"
#include "symbols/env.h"

namespace symbols {

void Symbols::LoadGlyphs() {
  errors_.current_file_name = "SYSTEM\\CHARS.SYS";
  auto lines = platform_.files().ReadLines(errors_.current_file_name);
  if (!lines) return;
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

void Symbols::LoadNames() {
  if (names_loaded()) return;
  errors_.current_file_name = "Cant find SYSTEM\\SYMBOLS.SYS";
  auto lines = platform_.files().ReadLines("system\\Symbols.sys");
  name_count_ = 0;
  if (lines) {
    for (const std::string& line : *lines) {
      if (name_count_ + 1 >= kNameLines) break;
      if (line.size() < 2) continue;  // no symbol pair on it
      names_[size_t(++name_count_)] = line;
    }
  }
  names_[0] = std::string(kNamesLoadedMark);
}

}  // namespace symbols
