// The symbol subsystem's state: the overlay glyphs, the symbol names the picker offers, the
// display filter that station plotting applies, and the course vector drawn last.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "core/error_handler.h"
#include "platform/platform.h"
#include "symbols/draw_symbol.h"
#include "symbols/env.h"
#include "symbols/geo.h"
#include "symbols/symbol_cache.h"

namespace symbols {

// The display filter set by the JUST menu: while on, only the stations that the mode text
// selects are drawn (see ClassifySymbol).
struct DisplayFilter {
  bool on = false;
  std::string mode;  // "DoD", "DoW", "DoM", "DoN", "DoL", "DoT", "spcl", a symbol pair, or ""
};

// The end points of the last course vector drawn, so that a replay can erase it.
struct Vector {
  bool drawn = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What the power/height/gain plot draws.
enum class PhgPlot {
  kOff = 0,
  kWithStations = 1,  // the coverage circles with the stations
  kCirclesOnly = 2,   // only the coverage circles
};

// Lines of the symbol-name file: line 0 marks the file as read, 1..count hold "TCname" (table
// character, code, name). Both tables have 93 codes each.
constexpr int kNameLines = 2 * 93 + 1;
// What line 0 holds once the file has been read.
inline constexpr std::string_view kNamesLoadedMark = "//None";

class Symbols {
 public:
  // The station files the glyphs and names are read from (the error report names the file
  // being read), and the view whose range some pictures follow.
  Symbols(platform::Platform& platform, core::ErrorHandler& errors, const maps::MapView& view)
      : platform_(platform), errors_(errors), view_(view) {}

  // The lines of SYSTEM\CHARS.SYS as start-up read them: the overlay glyphs by overlay index.
  std::array<std::string, core::kSymbolCharRows>& glyph_lines() { return glyph_lines_; }
  GlyphTable glyphs() const { return glyph_lines_; }
  // Read SYSTEM\CHARS.SYS (37 lines) into that table again.
  void LoadGlyphs();
  // What Draw symbol needs besides the symbol: the glyphs and the present range.
  PictureInputs picture_inputs() const;
  // Draw symbol on the active page, through the cache of pictures.
  void Draw(const SymbolSpot& spot) const;
  void Draw(char table, char code, double x, double y, int colour, double course_deg = 0) const;
  const SymbolCache& picture_cache() const { return cache_; }
  // PointAtDistance, remembered: a station's dead-reckoned place is worked out again for its old
  // place as each new report arrives, from the same numbers it was drawn with before.
  GeoPoint PointAhead(float lat, float lon_w, float bearing_deg, float distance_nm);

  // The symbol names, read from SYSTEM\SYMBOLS.SYS on first use (once per run, even when the
  // file is missing).
  void LoadNames();
  bool names_loaded() const { return names_[0] == kNamesLoadedMark; }
  int name_count() const { return name_count_; }
  const std::string& name_line(int i) const { return names_.at(size_t(i)); }

  DisplayFilter& display_filter() { return filter_; }
  const DisplayFilter& display_filter() const { return filter_; }
  Vector& last_vector() { return last_vector_; }
  // Clock seconds when age dimming was switched off; it comes back on by itself later.
  float fade_off_time = 0;
  // The plot modes the station drawing follows: the power/height/gain circles (the PHG plot
  // sets it), and stations drawn as dots (a replay with dots selected).
  PhgPlot phg_plot = PhgPlot::kOff;
  bool replay_dots = false;

  // The symbol-table screen shifts its columns by one pixel on every other showing.
  int NextTableOffset() {
    table_offset_ = 1 - table_offset_;
    return table_offset_;
  }

 private:
  platform::Platform& platform_;
  core::ErrorHandler& errors_;
  const maps::MapView& view_;
  std::array<std::string, core::kSymbolCharRows> glyph_lines_;
  std::array<std::string, kNameLines> names_;
  int name_count_ = 0;
  DisplayFilter filter_;
  Vector last_vector_;
  // What the pictures draw; drawing through it changes nothing a caller can see but the time.
  mutable SymbolCache cache_;
  struct Ahead {
    std::array<uint32_t, 4> from{};  // the numbers' bits
    GeoPoint to;
    bool known = false;
  };
  std::unique_ptr<std::array<Ahead, 4096>> ahead_;  // made on first use
  int table_offset_ = 1;
};

}  // namespace symbols
