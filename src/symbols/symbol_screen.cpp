#include "symbols/symbol_screen.h"

#include <string>

#include "core/basic.h"
#include "core/frame.h"
#include "symbols/env.h"
#include "symbols/pictures.h"
#include "symbols/symbols.h"

namespace symbols {

namespace {

// Each code takes a cell of 72 x 28 pixels: the primary picture, the alternate one 26 pixels to
// its right and the code character after them. Cells start half a text row down so that the
// pictures sit on the middle of a text row, and a new row starts once x passes 590. The ninth
// cell of a row starts at 13 + 8 x 72 = 589, so it stays on its row at either offset of the
// columns.
constexpr int kFirstX = 13;
constexpr int kFirstY = 21;
constexpr int kCellWidth = 72;
constexpr int kCellHeight = 28;
constexpr int kLastX = 590;
constexpr int kAlternateDx = 26;
constexpr int kCodeDx = 43;  // the same text column at either offset
constexpr int kAreaCorner = 8;
constexpr int kColour = 14;
constexpr int kTextColour = 15;

}  // namespace

void ShowSymbolTables(Env& env) {
  env.frame().ClearScreen();
  env.state().display_mode = core::DisplayMode::kSyms;
  platform::Screen& screen = env.screen();
  Symbols& sym = env.symbols();
  const int offset = sym.NextTableOffset();
  const int cell = screen.char_height();
  int x = kFirstX + offset, y = kFirstY;
  for (int c = 32; c <= 125; ++c) {
    const char code = char(c);
    const char alternate = kOverlayableCodes.find(code) != std::string_view::npos ? '3' : '\\';
    sym.Draw('/', code, x, y, kColour);
    if (code == 'l') {
      // The area object needs a corner; a small box of the table's colour shows it.
      SymbolSpot area;
      area.table = '\\';
      area.code = 'l';
      area.x = x + kAlternateDx + kAreaCorner;
      area.y = y + kAreaCorner / 2;
      area.colour = kColour * 10 + 4;
      area.corner_x = x + kAlternateDx - kAreaCorner;
      area.corner_y = y - kAreaCorner / 2;
      sym.Draw(area);
    } else {
      sym.Draw(alternate, code, x + kAlternateDx, y, kColour);
    }
    screen.PrintAt(y / cell + 1, (x + kCodeDx) / 8 + 1, std::string(1, code), kTextColour);
    x += kCellWidth;
    if (x > kLastX) {
      x = kFirstX + offset;
      y += kCellHeight;
    }
  }
  const int row = int(core::RoundHalfEven(0.88 * env.display().text_rows));
  screen.PrintAt(row, 37, "Table [/] for left one, Table [\\] for right", kTextColour);
}

}  // namespace symbols
