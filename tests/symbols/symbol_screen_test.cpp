// The symbol-table screen as a whole picture: a guard against picture regressions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "maps/map_view.h"
#include "platform/screen.h"
#include "support/vexo_fixture.h"
#include "symbols/commands.h"
#include "symbols/symbols.h"

namespace {

// Folds the visible page into 64 bits, row by row, with one xor and one multiply per pixel that
// wrap at 64 bits. The multiply makes the order of pixels count, not just their values. The start
// value and the multiplier are bound up with kCommitted: change either and the committed number no
// longer fits the same picture.
uint64_t PageHash(const platform::Screen& screen) {
  uint64_t h = 1469598103934665603ull;
  const uint8_t* p = screen.page(screen.visual_page());
  for (int i = 0; i < platform::Screen::kWidth * screen.height(); ++i) {
    h = (h ^ p[i]) * 1099511628211ull;
  }
  return h;
}

TEST(SymbolScreen, BothTablesAsCommitted) {
  testing_support::VexoFixture f;
  f.vexo->map_view().SetView(39.3f, 76.6f, 64);
  f.vexo->map_view().ComputeScales();
  f.vexo->symbols().LoadGlyphs();
  symbols::SymbolTableScreen(*f.vexo);
  const platform::Screen& screen = f.vexo->screen();
  // Written whether or not the hash matches, so this is the way to get the new picture after an
  // intended change.
  if (const char* out = std::getenv("VEXO_SYMBOL_SCREEN_PNG")) {
    platform::WritePng(screen, screen.visual_page(), out);
  }
  // With 25 text rows, 0.88 x 25 = 22.
  EXPECT_EQ(screen.GridRow(22).substr(36, 43), "Table [/] for left one, Table [\\] for right");
  // The picture of tests/symbols/symbol_table.png.
  constexpr uint64_t kCommitted = 16943630026326752667ull;
  const uint64_t hash = PageHash(screen);
  // Saved before the check below, so that the file its message names is there to look at.
  if (hash != kCommitted) {
    platform::WritePng(screen, screen.visual_page(), "/tmp/vexo_symbol_table.png");
  }
  EXPECT_EQ(hash, kCommitted) << "the picture changed; see /tmp/vexo_symbol_table.png and compare "
                                 "it with tests/symbols/symbol_table.png";
}

TEST(SymbolScreen, EveryShowingKeepsNineCodesToARowAndTheLegendOnItsRow) {
  testing_support::VexoFixture f;
  f.vexo->symbols().LoadGlyphs();
  platform::Screen& screen = f.vexo->screen();
  // The columns move by a pixel from one showing to the next; the layout must not.
  symbols::SymbolTableScreen(*f.vexo);
  const std::string first = screen.GridRow(2);
  symbols::SymbolTableScreen(*f.vexo);
  EXPECT_EQ(screen.GridRow(2), first);
  EXPECT_NE(screen.GridRow(22).find('}'), std::string::npos) << "the last code on the last row";

  // 0.88 x 43 rows = 37.84: the legend goes on row 38.
  ASSERT_TRUE(screen.SetTextRows(43));
  // The screen and the display settings each hold a row count, and both are set to 43 before the
  // table is drawn.
  f.vexo->display().text_rows = 43;
  symbols::SymbolTableScreen(*f.vexo);
  EXPECT_EQ(screen.GridRow(38).substr(36, 43), "Table [/] for left one, Table [\\] for right");
}

}  // namespace
