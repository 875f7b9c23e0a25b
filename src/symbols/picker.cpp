#include "symbols/picker.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "core/basic.h"
#include "core/frame.h"
#include "symbols/draw_symbol.h"
#include "symbols/env.h"
#include "symbols/pictures.h"
#include "symbols/symbols.h"

namespace symbols {

namespace {

// The choices are listed on the prompt line; a longer list goes on the rows above it.
constexpr int kListWidth = 78;
constexpr int kListColour = 14;

// Splits the choices into lines of at most kListWidth characters.
std::vector<std::string> ListLines(const std::vector<std::string>& items, size_t first_width) {
  // One line exists from the start, so the caller can use lines[0] even when no name matched.
  std::vector<std::string> lines(1);
  size_t width = first_width;
  for (const std::string& item : items) {
    // The empty test keeps an item wider than the line from leaving a blank line before it.
    if (!lines.back().empty() && lines.back().size() + item.size() > width) {
      lines.emplace_back();
      width = kListWidth;
    }
    lines.back() += item;
  }
  return lines;
}

}  // namespace

std::string PickSymbol(Env& env, std::string_view current) {
  Symbols& sym = env.symbols();
  core::Frame& frame = env.frame();
  platform::Screen& screen = env.screen();
  if (!sym.names_loaded()) {
    frame.Show(core::Region::kTop, "Loading SYM table...", 14);
    sym.LoadNames();
    // Loaded: the notice does not stay on the map.
    frame.Show(core::Region::kTop, "", 0);
  }
  const std::string select = "Select:";
  for (;;) {
    const std::string letter =
        frame.Ask("Enter first letter of Symbol name until found.  Then select choice");
    if (letter.empty()) return std::string(current);
    const char first = char(std::toupper(static_cast<unsigned char>(letter[0])));

    std::vector<int> choices;
    std::vector<std::string> items;
    for (int i = 1; i <= sym.name_count(); ++i) {
      const std::string& line = sym.name_line(i);
      if (line.size() > 2 && std::toupper(static_cast<unsigned char>(line[2])) == first) {
        choices.push_back(i);
        items.push_back(std::to_string(choices.size()) + "." + line.substr(2) + " ");
      }
    }

    // The first list line goes on the prompt after "Select:", the rest above it.
    std::vector<std::string> lines = ListLines(items, kListWidth - select.size());
    const int prompt_row = frame.positions().rows - 2;
    const int above = int(lines.size()) - 1;
    // What the list rows cover (the map) is kept and put back once the choice is made.
    const int h = screen.char_height();
    const int y1 = (prompt_row - above - 1) * h, y2 = (prompt_row - 1) * h - 1;
    const platform::Screen::Image covered =
        above > 0 ? screen.GetImage(0, y1, platform::Screen::kWidth - 1, y2)
                  : platform::Screen::Image{};
    for (int k = 1; k <= above; ++k) {
      screen.ClearText(prompt_row - above - 1 + k, 1, 80);
      screen.PrintAt(prompt_row - above - 1 + k, 2, lines[size_t(k)], kListColour);
    }
    std::string answer;
    float number = 0;
    frame.Prompt(answer, number, select + lines[0]);
    for (int k = 1; k <= above; ++k) screen.ClearText(prompt_row - above - 1 + k, 1, 80);
    // The cleared rows are black: the kept picture put on them by exclusive-or is the picture.
    if (above > 0) screen.PutXor(0, y1, covered);
    if (answer.empty()) return std::string(current);
    const double v = core::Val(answer);
    if (v < 1 || v > double(choices.size()) || v != std::floor(v)) continue;

    const std::string& line = sym.name_line(choices[size_t(v) - 1]);
    char table = line[0];
    const char code = line[1];
    if (table == '\\' && kOverlayableCodes.find(code) != std::string_view::npos) {
      const std::string overlay = frame.Ask("Enter AlphaNumeric overlay character");
      if (!overlay.empty() && OverlayIndex(overlay[0]) > 0) table = overlay[0];
    }
    return std::string{table, code};
  }
}

}  // namespace symbols
