// The cache of symbol pictures against the plain walk of their commands: two screens given the
// same drawing, one through each, must come out byte for byte the same.
#include "symbols/symbol_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/delivered_data.h"
#include "symbols/draw_symbol.h"

namespace symbols {
namespace {

using test_support::DeliveredGlyphs;

// Spots inside the page and at and past its edges, on both sides of the powers of two where a
// turned picture's rounding changes, with fractions that round either way.
struct Spot {
  double x, y;
};
constexpr Spot kSpots[] = {
    {100, 100}, {101.5, 99.4}, {-40, 60},   {-9, 171},  {0, 0},     {3, 340},
    {17, -5},   {63, 64},      {64, 127.5}, {130, 128}, {255, 200}, {256, 256},
    {300, 349}, {511, 171},    {512, 175},  {522, 171}, {600, 30},  {630, 199},
    {639, 100}, {645, 120},    {670, -20},  {320, 355}, {96, 95.5}, {540, 300},
};

struct CacheTest : ::testing::Test {
  platform::Screen walked, cached;
  SymbolCache cache;
  std::vector<std::string> glyphs = DeliveredGlyphs();

  void BothSetMode(platform::ScreenMode mode) {
    ASSERT_TRUE(walked.SetMode(mode));
    ASSERT_TRUE(cached.SetMode(mode));
  }
  // What the symbols are drawn over, the same on both: a lattice of lines in several colours
  // that the fills must stop at or run through, a filled box, and text printed last, so that
  // its cells are known to show it.
  void Background(platform::Screen& s) {
    s.Cls();
    for (int i = 0; i < 16; ++i) {
      s.Line(i * 41, 0, i * 41 + 90, 349, i);
      s.Line(0, i * 23, 639, i * 23 + 7, 15 - i);
    }
    s.FillBox(240, 150, 280, 190, 12);
    Reprint(s);
  }
  // The text again: a cell the cache drew over must be printed again, as after the walk.
  static void Reprint(platform::Screen& s) {
    for (int row = 1; row <= s.text_rows(); row += 3)
      s.PrintAt(row, 1, std::string(80, char('A' + row % 26)), 7);
  }
  ::testing::AssertionResult Same(const std::string& what) {
    const size_t bytes = size_t(platform::Screen::kWidth) * walked.height();
    const uint8_t *a = walked.page(0), *b = cached.page(0);
    if (std::memcmp(a, b, bytes) == 0) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (a[i] == b[i]) ++i;
    return ::testing::AssertionFailure()
           << what << ": first difference at (" << i % 640 << ", " << i / 640 << "): walked "
           << int(a[i]) << ", cached " << int(b[i]);
  }
};

TEST_F(CacheTest, EverySymbolDrawsTheSamePixelsAsTheWalk) {
  struct Mode {
    platform::ScreenMode mode;
    int rows;
  };
  const Mode modes[] = {{platform::ScreenMode::kEga350, 25},
                        {platform::ScreenMode::kEga350, 43},
                        {platform::ScreenMode::kEga200, 25},
                        {platform::ScreenMode::kCga2, 25}};
  const char tables[] = {'/', '\\', '3', 'A', 'Z'};
  const int colours[] = {14, 8, 1, 15, 0, 12};
  const double courses[] = {0, 45, 90, 213.7, 359, 30};
  const float ranges[] = {64, 1024, 8, 512};
  int n = 0;
  for (const Mode& m : modes) {
    BothSetMode(m.mode);
    ASSERT_TRUE(walked.SetTextRows(m.rows));
    ASSERT_TRUE(cached.SetTextRows(m.rows));
    for (char table : tables) {
      for (int c = 33; c <= 125; ++c) {
        Background(walked);
        Background(cached);
        // Each spot twice with the same choices, so that the second is put down from the cache;
        // the choices change from spot to spot.
        for (int pass = 0; pass < 2; ++pass) {
          for (size_t i = 0; i < std::size(kSpots); ++i, ++n) {
            const size_t k = i + c;
            PictureInputs env;
            env.glyphs = glyphs;
            env.range = ranges[k % std::size(ranges)];
            SymbolSpot spot;
            spot.table = table;
            spot.code = char(c);
            spot.x = kSpots[i].x;
            spot.y = kSpots[i].y;
            spot.colour = colours[k % std::size(colours)];
            spot.course_deg = courses[(k / 2) % std::size(courses)];
            spot.corner_x = spot.x + 20;
            spot.corner_y = spot.y - 12;
            spot.colour = c == 'l' && table == '\\' ? 10 * spot.colour + int(k % 10) : spot.colour;
            DrawSymbol(walked, env, spot);
            cache.Draw(cached, env, spot);
          }
        }
        const std::string what = std::string("mode ") + std::to_string(int(m.mode)) + " rows " +
                                 std::to_string(m.rows) + " symbol " + table + char(c);
        ASSERT_TRUE(Same(what));
        Reprint(walked);
        Reprint(cached);
        ASSERT_TRUE(Same(what + ", text printed again"));
      }
    }
  }
  // The cache did the drawing, not the walk it falls back on.
  EXPECT_GT(cache.counts().replayed, uint64_t(n) / 2);
  EXPECT_EQ(cache.counts().replayed + cache.counts().walked, uint64_t(n));
}

TEST_F(CacheTest, TurnedPicturesRoundAsTheWalkDoesOnEitherSideOfAPowerOfTwo) {
  // At these courses a turned point falls within a hair of half a pixel, and which way it rounds
  // depends on the size of the coordinates: 100 and 200 lie in different stretches between
  // powers of two, 101 and 105 in the same as 100, 520 across 512.
  const Spot spots[] = {{100, 100}, {200, 171}, {101, 171}, {520, 100},
                        {105, 100}, {300, 300}, {200, 100}, {520, 171}};
  BothSetMode(platform::ScreenMode::kEga350);
  PictureInputs env;
  env.glyphs = glyphs;
  for (char table : {'/', '\\'}) {
    for (int c = 33; c <= 125; ++c) {
      for (double course : {30.0, 60.0, 120.0, 150.0, 210.0, 300.0}) {
        walked.Cls();
        cached.Cls();
        for (const Spot& at : spots) {
          SymbolSpot spot;
          spot.table = table;
          spot.code = char(c);
          spot.x = at.x;
          spot.y = at.y;
          spot.colour = 14;
          spot.course_deg = course;
          DrawSymbol(walked, env, spot);
          cache.Draw(cached, env, spot);
        }
        ASSERT_TRUE(Same(std::string("symbol ") + table + char(c) + " at course " +
                         std::to_string(int(course))));
      }
    }
  }
}

TEST_F(CacheTest, DrawingHeldInTheSymbolsRowsComesOutAsWithTheWalk) {
  // A band held across a symbol's rows is drawn when a stroke or a fill first needs them: over
  // strokes drawn before, under those after, and in the way of a fill, in the fill's own colours
  // among others.
  struct Band : platform::Screen::Holder {
    int y = 0, colour = 0;
    void DrawHeld(platform::Screen& s) override { s.FillBox(0, y, 639, y + 1, colour); }
  };
  BothSetMode(platform::ScreenMode::kEga350);
  PictureInputs env;
  env.glyphs = glyphs;
  const int colours[] = {14, 0, 15, 12, 8, 9};
  for (char table : {'/', '\\'}) {
    for (int c = 33; c <= 125; ++c) {
      walked.Cls();
      cached.Cls();
      for (int i = 0; i < 24; ++i) {
        SymbolSpot spot;
        spot.table = table;
        spot.code = char(c);
        spot.x = 30 + 48 * (i % 12);
        spot.y = 100 + 120 * (i / 12);
        spot.colour = 14;
        Band walked_band, cached_band;
        walked_band.y = cached_band.y = int(spot.y) + i % 13 - 6;
        walked_band.colour = cached_band.colour = colours[(i + c) % std::size(colours)];
        ASSERT_TRUE(walked.Hold(walked_band, walked_band.y, walked_band.y + 1));
        ASSERT_TRUE(cached.Hold(cached_band, cached_band.y, cached_band.y + 1));
        DrawSymbol(walked, env, spot);
        cache.Draw(cached, env, spot);
        walked.DrawHeld();
        cached.DrawHeld();
      }
      ASSERT_TRUE(Same(std::string("symbol ") + table + char(c) + " under held drawing"));
    }
  }
}

TEST_F(CacheTest, GlyphsReadAgainAreDrawnAsTheyAreNow) {
  // The glyph table changes under the cache: a new shape, one that goes to a place on the
  // screen, one that turns itself between pixels, and the delivered one back.
  const std::string delivered = glyphs[3];
  const std::string texts[] = {delivered, "bm+1,2u4r2d4", "bm205,95c15r3", "ta30bm+1,2c15u4r3",
                               delivered};
  BothSetMode(platform::ScreenMode::kEga350);
  PictureInputs env;
  env.glyphs = glyphs;
  for (const std::string& text : texts) {
    glyphs[3] = text;
    walked.Cls();
    cached.Cls();
    for (const Spot& at : {Spot{200, 100}, Spot{210, 104}, Spot{200, 100}}) {
      SymbolSpot spot;
      spot.table = '3';
      spot.code = '#';
      spot.x = at.x;
      spot.y = at.y;
      cache.Draw(cached, env, spot);
      DrawSymbol(walked, env, spot);
    }
    ASSERT_TRUE(Same("glyph " + text));
  }
}

}  // namespace
}  // namespace symbols
