/*
 * Passes every symbol to DrawSymbol with the glyph table and map range looked up anew for each
 * call, so a changed range counts from the next symbol on. The glyphs live in the shared state,
 * the symbol names in this object.
 */
#include "symbols/symbols.h"

#include <algorithm>

#include "maps/map_view.h"
#include "symbols/env.h"

namespace symbols {

GlyphTable Symbols::glyphs() const { return env_.state().symbol_chars; }

void Symbols::LoadGlyphs() {
  core::State& state = env_.state();
  state.current_file_name = "SYSTEM\\CHARS.SYS";
  auto lines = env_.platform().files().ReadLines(state.current_file_name);
  if (!lines) return;
  // A short file blanks the remaining entries; a missing one has already returned with the table
  // untouched.
  for (size_t i = 0; i < state.symbol_chars.size(); ++i) {
    state.symbol_chars[i] = i < lines->size() ? (*lines)[i] : std::string();
  }
}

SymbolEnv Symbols::env() const {
  SymbolEnv env;
  env.glyphs = glyphs();
  env.range = env_.map_view().projection().range;
  return env;
}

void Symbols::Draw(const SymbolSpot& spot) const { DrawSymbol(env_.screen(), env(), spot); }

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
  env_.state().current_file_name = "Cant find SYSTEM\\SYMBOLS.SYS";
  auto lines = env_.platform().files().ReadLines("system\\Symbols.sys");
  name_count_ = 0;
  if (lines) {
    for (const std::string& line : *lines) {
      // Entry 0 is kept for the loaded mark, so names fill entries 1 to 186 and later lines are
      // dropped.
      if (name_count_ + 1 >= kNameLines) break;
      if (line.size() < 2) continue;  // no symbol pair on it
      names_[size_t(++name_count_)] = line;
    }
  }
  names_[0] = std::string(kNamesLoadedMark);
}

}  // namespace symbols
