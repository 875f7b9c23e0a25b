// The turtle language and Draw symbol, checked on pixels at chosen points and on the colours
// inside small boxes.
#include "symbols/draw_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/delivered_data.h"
#include "symbols/classify.h"
#include "symbols/turtle.h"

namespace symbols {
namespace {

constexpr int kX = 100, kY = 100;

using test_support::DeliveredGlyphs;

struct Box {
  int x1, y1, x2, y2;  // offsets from the symbol's position, inclusive
};

// Pixels of a colour inside a box round (kX, kY).
int Count(const platform::Screen& s, int colour, Box b = {-40, -40, 40, 40}) {
  int n = 0;
  for (int y = kY + b.y1; y <= kY + b.y2; ++y) {
    for (int x = kX + b.x1; x <= kX + b.x2; ++x) n += s.Point(x, y) == colour;
  }
  return n;
}

// The extent of everything drawn round (kX, kY).
Box Extent(const platform::Screen& s) {
  Box b{99, 99, -99, -99};
  for (int dy = -40; dy <= 40; ++dy) {
    for (int dx = -40; dx <= 40; ++dx) {
      if (s.Point(kX + dx, kY + dy) > 0) {
        b.x1 = std::min(b.x1, dx);
        b.x2 = std::max(b.x2, dx);
        b.y1 = std::min(b.y1, dy);
        b.y2 = std::max(b.y2, dy);
      }
    }
  }
  return b;
}

struct SymbolTest : ::testing::Test {
  platform::Screen screen;
  std::vector<std::string> glyphs = DeliveredGlyphs();

  void Draw(char table, char code, int colour = 14, double course = 0, float range = 64) {
    PictureInputs env;
    env.glyphs = glyphs;
    env.range = range;
    SymbolSpot spot;
    spot.table = table;
    spot.code = code;
    spot.x = kX;
    spot.y = kY;
    spot.colour = colour;
    spot.course_deg = course;
    DrawSymbol(screen, env, spot);
  }
  // The black pixels of the 3 x 5 glyph cell inside an overlaid shape, as rows of '#' and '.'.
  std::string GlyphCell() const {
    std::string rows;
    for (int y = kY - 3; y <= kY + 1; ++y) {
      for (int x = kX - 1; x <= kX + 1; ++x) rows += screen.Point(x, y) == 0 ? '#' : '.';
      rows += '\n';
    }
    return rows;
  }
};

TEST(Turtle, MovesCountsPrefixesAndTurns) {
  struct Case {
    const char* text;
    int end_x, end_y;        // pen after the text, from (10, 10)
    std::vector<int> lit;    // pixels (x, y pairs) that the text draws
    std::vector<int> unlit;  // pixels it leaves alone
  };
  const Case cases[] = {
      {"r3", 13, 10, {10, 10, 13, 10}, {14, 10}},
      {"U", 10, 9, {10, 9}, {10, 8}},           // count 1 by default
      {"e2", 12, 8, {11, 9, 12, 8}, {12, 10}},  // diagonals move in both axes
      {"g2", 8, 12, {9, 11, 8, 12}, {}},
      {"br3r2", 15, 10, {14, 10, 15, 10}, {11, 10, 12, 10}},  // B: one move not drawn
      {"nr3d2", 10, 12, {13, 10, 10, 12}, {}},                // N: back to the start after the move
      {"m20,30", 20, 30, {15, 20}, {}},                       // absolute
      {"m+2,-3", 12, 7, {12, 7}, {}},                         // a sign on x makes it relative
      {"TA90u4", 6, 10, {7, 10, 6, 10}, {10, 7}},  // up turned a quarter counter-clockwise
      {"ta-90U4", 14, 10, {13, 10, 14, 10}, {}},   // lower case, clockwise
      {"TA90m+0,-4", 6, 10, {6, 10}, {}},          // the signed M turns too
      {"TA90m30,10", 30, 10, {30, 10}, {}},        // the absolute M does not
      {"TA90TA0u2", 10, 8, {10, 8}, {}},           // TA0 turns back
  };
  for (const Case& c : cases) {
    platform::Screen s;
    Turtle t(s);
    t.MoveTo(10, 10);
    t.Draw(c.text);
    EXPECT_EQ(Pixel(t.x()), c.end_x) << c.text;
    EXPECT_EQ(Pixel(t.y()), c.end_y) << c.text;
    for (size_t i = 0; i + 1 < c.lit.size(); i += 2)
      EXPECT_EQ(s.Point(c.lit[i], c.lit[i + 1]), 15) << c.text << " at " << c.lit[i];
    for (size_t i = 0; i + 1 < c.unlit.size(); i += 2)
      EXPECT_EQ(s.Point(c.unlit[i], c.unlit[i + 1]), 0) << c.text << " at " << c.unlit[i];
  }
}

TEST(Turtle, ColourStaysAndLinesClipAtTheEdge) {
  platform::Screen s;
  Turtle t(s);
  t.MoveTo(-20, 5);
  t.Draw("c4R40");
  EXPECT_EQ(s.Point(0, 5), 4);
  EXPECT_EQ(s.Point(20, 5), 4);
  t.Draw("d1");  // the colour lasts into the next picture
  EXPECT_EQ(s.Point(20, 6), 4);
  t.Draw("c9999xyz!r");  // an out-of-range colour and unknown letters do no harm
  EXPECT_EQ(Pixel(t.x()), 21);
}

TEST(Turtle, AFillThatWouldLeakOutOfThePictureIsLeftUndone) {
  platform::Screen s;
  Turtle t(s);
  t.MoveTo(50, 50);
  t.Draw("r10d10l10u4bu2u4");  // a box with a gap of one pixel
  t.PaintInside(55, 55, 14, 15, 50, 50);
  EXPECT_EQ(s.Point(55, 55), 0);
  t.Draw("bm50,56u1");  // closed now
  t.PaintInside(55, 55, 14, 15, 50, 50);
  EXPECT_EQ(s.Point(55, 55), 14);
}

TEST_F(SymbolTest, PrimaryDigitsAndLettersAreOverlaidCirclesAndBoxes) {
  struct Case {
    char code;
    bool circle;
    const char* glyph;
  };
  const Case cases[] = {
      {'0', true, "###\n#.#\n#.#\n#.#\n###\n"},
      {'5', true, "###\n#..\n###\n..#\n###\n"},
      {'9', true, "###\n#.#\n###\n..#\n###\n"},
      {'E', false, "###\n#..\n##.\n#..\n###\n"},
  };
  for (const Case& c : cases) {
    screen.Cls();
    Draw('/', c.code);
    EXPECT_EQ(GlyphCell(), c.glyph) << c.code;
    if (c.circle) {
      EXPECT_EQ(screen.Point(kX + 5, kY), 14) << c.code;  // radius 5 across
      EXPECT_EQ(screen.Point(kX + 5, kY - 3), 0) << c.code;
    } else {
      EXPECT_EQ(screen.Point(kX - 4, kY - 4), 14) << c.code;  // the box's corners
      EXPECT_EQ(screen.Point(kX + 5, kY + 3), 14) << c.code;
    }
    EXPECT_EQ(screen.Point(kX - 2, kY), 14) << c.code << ": filled round the glyph";
    EXPECT_EQ(screen.Point(kX + 2, kY), 14) << c.code;
  }
}

TEST_F(SymbolTest, TheDiamondOfPrimaryAmpersandCarriesAG) {
  Draw('/', '&');
  const int black = Count(screen, 0, {-3, -3, 3, 2});
  screen.Cls();
  Draw('G', '&');
  EXPECT_EQ(Count(screen, 0, {-3, -3, 3, 2}), black);
  EXPECT_GT(black, 4);
}

TEST_F(SymbolTest, VehiclesTurnWithTheCourse) {
  Draw('\\', '>', 14, 0);
  const Box north = Extent(screen);
  EXPECT_GT(north.y2 - north.y1, north.x2 - north.x1) << "the car points up at course 0";
  std::vector<uint8_t> unturned(screen.page(0), screen.page(0) + 640 * 350);

  screen.Cls();
  Draw('\\', '>', 14, 90);  // a quarter turn clockwise: the nose points east
  const Box east = Extent(screen);
  EXPECT_NEAR(east.x1, -north.y2, 1);
  EXPECT_NEAR(east.x2, -north.y1, 1);
  EXPECT_NEAR(east.y1, north.x1, 1);
  EXPECT_NEAR(east.y2, north.x2, 1);

  screen.Cls();
  Draw('\\', '>', 14, 400);  // no turn beyond a full circle
  EXPECT_TRUE(std::equal(unturned.begin(), unturned.end(), screen.page(0)));
}

TEST(Symbols, RotationAngleAndOverlayIndex) {
  EXPECT_EQ(RotationAngle(0), 0);
  EXPECT_EQ(RotationAngle(90), -90);
  EXPECT_EQ(RotationAngle(359.5), -360);
  EXPECT_EQ(RotationAngle(400), 0);
  EXPECT_EQ(RotationAngle(-10), 0);
  const std::pair<char, int> overlays[] = {{'/', -1}, {'\\', 0}, {'1', 1},  {'9', 9},
                                           {'0', 10}, {'A', 11}, {'Z', 36}, {'a', -1}};
  for (auto [table, index] : overlays) EXPECT_EQ(OverlayIndex(table), index) << table;
}

TEST_F(SymbolTest, OverlayThreeOnACarAndOnThePharmacy) {
  Draw('\\', '>');
  const int plain_black = Count(screen, 0, {-2, -4, 2, 2});
  screen.Cls();
  Draw('3', '>');
  EXPECT_EQ(plain_black, 0) << "filled, nothing inside";
  EXPECT_EQ(Count(screen, 0, {-2, -4, 2, 2}), 10) << "the ten pixels of the 3";

  // X takes no overlay: the alternate picture (white Rx), no glyph, no blue square.
  screen.Cls();
  Draw('\\', 'X', 12);
  const int white = Count(screen, 15);
  EXPECT_GT(Count(screen, 1), 100) << "the alternate table itself has the blue square";
  screen.Cls();
  Draw('3', 'X', 12);
  EXPECT_EQ(Count(screen, 15), white);
  EXPECT_EQ(Count(screen, 1), 0);
  EXPECT_EQ(Count(screen, 12), 0);
}

TEST_F(SymbolTest, DimmedSymbolsGreyTheirHighlightsButKeepTheirOwnColours) {
  Draw('\\', '<', 8);  // the flag's outline is its own colour 12
  EXPECT_GT(Count(screen, 12), 10);
  EXPECT_GT(Count(screen, 8), 3);

  screen.Cls();
  Draw('/', 'M', 8);  // RED and YELLOW grey, the picture's c10 and c11 stay
  EXPECT_EQ(Count(screen, 12), 0);
  EXPECT_EQ(Count(screen, 14), 0);
  EXPECT_GT(Count(screen, 10), 0);
  EXPECT_GT(Count(screen, 8), 0);

  screen.Cls();
  Draw('/', 'M', 9);
  EXPECT_GT(Count(screen, 12), 0);
  EXPECT_GT(Count(screen, 14), 0);
}

TEST_F(SymbolTest, AreaSymbolTypes) {
  auto area = [&](int type, double corridor = 0) {
    screen.Cls();
    PictureInputs env;
    SymbolSpot spot;
    spot.table = '\\';
    spot.code = 'l';
    spot.x = kX;
    spot.y = kY;
    spot.colour = 12 * 10 + type;
    spot.corner_x = kX - 20;
    spot.corner_y = kY - 10;
    spot.corridor_px = corridor;
    DrawSymbol(screen, env, spot);
  };
  area(4);  // outline box between the corner and the position
  EXPECT_EQ(screen.Point(kX - 20, kY - 10), 12);
  EXPECT_EQ(screen.Point(kX, kY), 12);
  EXPECT_EQ(screen.Point(kX - 10, kY - 5), 0);
  area(9);  // filled box
  EXPECT_EQ(screen.Point(kX - 10, kY - 5), 12);
  area(5);  // filled circle of radius |cx - x|
  EXPECT_EQ(screen.Point(kX + 10, kY), 12);
  EXPECT_EQ(screen.Point(kX + 21, kY), 0);
  area(8);  // filled triangle with its apex at the corner
  EXPECT_EQ(screen.Point(kX - 20, kY - 4), 12);
  EXPECT_EQ(screen.Point(kX - 20, kY + 1), 0);
  area(2);  // nothing but a corridor
  EXPECT_EQ(Count(screen, 12), 0);
  area(2, 6);
  EXPECT_GT(Count(screen, 12), 10);
  EXPECT_LT(Count(screen, 12), 40) << "the corridor is dashed";
}

TEST(Symbols, ClassesForTheDisplayFilters) {
  struct Case {
    const char* pair;
    const char* mode;
    int colour;
    bool shown;
  };
  const Case cases[] = {
      {"/#", "DoD", 15, true},  {"S&", "DoD", 15, true},  {"\\_", "DoD", 15, true},
      {"/_", "DoD", 15, false}, {"/_", "DoW", 15, true},  {"/\"", "DoW", 15, true},
      {"/>", "DoM", 15, true},  {"\\>", "DoM", 15, true}, {"/-", "DoM", 15, false},
      {"/A", "DoM", 15, false}, {"\\A", "DoM", 15, true}, {"/_", "DoN", 15, true},
      {"/-", "DoN", 15, false}, {"/-", "DoT", 15, true},  {"/-", "spcl", 15, true},
      {"/-", "/-", 15, true},   {"/-", "\\-", 15, false}, {"/-", "DoL", 15, true},
      {"/-", "DoL", 8, false},  {"/-", "DoX", 15, false}, {"/-", "", 15, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifySymbol(c.pair[0], c.pair[1], c.mode, c.colour), c.shown)
        << c.pair << " " << c.mode;
  }
}

}  // namespace
}  // namespace symbols
