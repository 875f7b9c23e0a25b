// The screen: fills that hold or leak, arcs in every quadrant with both aspects, line styles and
// clipping, exclusive-or images, text cells and the grid, modes and snapshots.
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/font.h"

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;

// Lit pixels (not colour 0) of the active page inside a rectangle.
int CountLit(const Screen& s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += s.Point(x, y) > 0;
  }
  return n;
}

bool LitNear(const Screen& s, int x, int y) { return CountLit(s, x - 1, y - 1, x + 1, y + 1) > 0; }

TEST(ScreenPaint, StopsAtItsBoundary) {
  Screen s;
  s.Box(10, 10, 20, 20, 15);
  s.Paint(15, 15, 4, 15);
  EXPECT_EQ(s.Point(11, 11), 4);
  EXPECT_EQ(s.Point(19, 19), 4);
  EXPECT_EQ(s.Point(10, 15), 15);  // the boundary itself stays
  EXPECT_EQ(s.Point(9, 15), 0);
  EXPECT_EQ(s.Point(21, 21), 0);
  EXPECT_EQ(CountLit(s, 0, 0, 639, 349), 11 * 11);

  // A circle's boundary steps diagonally and still holds the fill.
  s.Cls();
  s.Circle(100, 100, 30, 15, 0, 0, 0.75);
  s.Paint(100, 100, 15, 15);
  EXPECT_EQ(s.Point(100, 100), 15);
  EXPECT_EQ(s.Point(100, 100 - 24), 0);  // just outside the top (vertical radius 23)
  EXPECT_EQ(s.Point(131, 100), 0);
  EXPECT_EQ(s.Point(0, 0), 0);
}

TEST(ScreenPaint, LeaksThroughAGapAndStopsAtItsOwnColour) {
  Screen s;
  s.Box(10, 10, 20, 20, 15);
  s.Pset(20, 15, 0);  // one missing pixel in the right side
  s.Paint(15, 15, 4, 15);
  EXPECT_EQ(s.Point(15, 15), 4);
  EXPECT_EQ(s.Point(300, 200), 4);  // the whole page outside is filled
  EXPECT_EQ(s.Point(20, 15), 4);

  // Pixels already of the fill colour stop it as a boundary would; a start on the boundary
  // or outside the page fills nothing.
  Screen t;
  t.FillBox(0, 50, 639, 50, 4);
  t.Paint(5, 5, 4, 15);
  EXPECT_EQ(t.Point(5, 49), 4);
  EXPECT_EQ(t.Point(5, 51), 0);
  t.Paint(0, 50, 2, 4);
  t.Paint(-1, 60, 2, 15);
  t.Paint(0, 350, 2, 15);
  EXPECT_EQ(t.Point(5, 100), 0);
}

TEST(ScreenPaint, FillsAWholePageOfStripes) {
  // Many short runs: every row alternates, so each span seeds many runs above and below.
  Screen s;
  for (int x = 1; x < Screen::kWidth; x += 2) s.Line(x, 0, x, 348, 15);
  s.Paint(0, 349, 3, 15);
  EXPECT_EQ(s.Point(0, 0), 3);
  EXPECT_EQ(s.Point(638, 0), 3);
  EXPECT_EQ(s.Point(639, 349), 3);
  EXPECT_EQ(s.Point(1, 100), 15);
}

// The plain way of a bounded fill, a point and a pixel call at a time: what PaintWithin must do.
void PaintWithinByPoints(Screen& s, int x, int y, int fill, int border, int left, int top,
                         int side) {
  const auto open = [&](int px, int py) {
    const int c = s.Point(px, py);
    return c >= 0 && c != (border & 15) && c != (fill & 15);
  };
  if (x < left || x >= left + side || y < top || y >= top + side || !open(x, y)) return;
  std::vector<char> seen(size_t(side * side), 0);
  std::vector<std::pair<int, int>> reached{{x, y}};
  seen[size_t((y - top) * side + (x - left))] = 1;
  for (size_t next = 0; next < reached.size(); ++next) {
    const auto [px, py] = reached[next];
    if (px == left || px == left + side - 1 || py == top || py == top + side - 1) return;
    for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
      char& s_at = seen[size_t((ny - top) * side + (nx - left))];
      if (!s_at && open(nx, ny)) {
        s_at = 1;
        reached.push_back({nx, ny});
      }
    }
  }
  for (const auto& [px, py] : reached) s.Pset(px, py, fill);
}

TEST(ScreenPaint, FillWithinASquareMatchesThePlainWalk) {
  // Random outlines of a few colours in squares that also cross the page's edges, in both
  // colour modes: the fill on the page itself leaves every pixel as the plain walk does, closed
  // regions and open ones alike.
  uint32_t seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(n));
  };
  int painted = 0, left_alone = 0;
  for (ScreenMode mode : {ScreenMode::kEga350, ScreenMode::kCga2}) {
    for (int round = 0; round < 300; ++round) {
      Screen a, b;
      a.SetMode(mode);
      b.SetMode(mode);
      const int side = 5 + next(Screen::kMostWithin - 4);
      const int left = next(Screen::kWidth + side) - side / 2, top = next(420) - side / 2;
      const int border = next(16), fill = next(16);
      for (int k = 0; k < 12; ++k) {
        const int x1 = left + next(side), y1 = top + next(side), x2 = left + next(side),
                  y2 = top + next(side), colour = next(4) == 0 ? next(16) : border;
        if (next(2)) {
          a.Box(x1, y1, x2, y2, colour);
          b.Box(x1, y1, x2, y2, colour);
        } else {
          a.Line(x1, y1, x2, y2, colour);
          b.Line(x1, y1, x2, y2, colour);
        }
      }
      const int x = left + next(side), y = top + next(side);
      const uint64_t before = a.generation();
      a.PaintWithin(x, y, fill, border, left, top, side);
      PaintWithinByPoints(b, x, y, fill, border, left, top, side);
      const int h = a.height();
      ASSERT_TRUE(std::equal(a.page(0), a.page(0) + Screen::kWidth * h, b.page(0)))
          << "round " << round << " mode " << int(mode);
      ++(a.generation() != before ? painted : left_alone);
    }
  }
  // Both outcomes were met often enough to mean something.
  EXPECT_GT(painted, 30);
  EXPECT_GT(left_alone, 30);

  // An outline open towards one side only, reaching the square's edge there: left alone, as the
  // plain walk leaves it; the closed outline is filled.
  struct Gap {
    const char* side;
    int x1, y1, x2, y2;  // the outline's side that is taken away, drawn in 0
  };
  const Gap gaps[] = {{"none", 0, 0, -1, -1},
                      {"left", 100, 101, 100, 109},
                      {"right", 110, 101, 110, 109},
                      {"top", 101, 100, 109, 100},
                      {"bottom", 101, 110, 109, 110}};
  for (const Gap& g : gaps) {
    SCOPED_TRACE(g.side);
    Screen a, b;
    for (Screen* s : {&a, &b}) {
      s->Box(100, 100, 110, 110, 15);
      if (g.x1 <= g.x2) s->Line(g.x1, g.y1, g.x2, g.y2, 0);
    }
    a.PaintWithin(105, 105, 4, 15, 100, 100, 11);
    PaintWithinByPoints(b, 105, 105, 4, 15, 100, 100, 11);
    EXPECT_TRUE(std::equal(a.page(0), a.page(0) + Screen::kWidth * 350, b.page(0)));
    EXPECT_EQ(a.Point(105, 105), g.x1 <= g.x2 ? 0 : 4);
  }
}

struct ArcCase {
  int quadrant;  // 0 north-east, 1 north-west, 2 south-west, 3 south-east
  double aspect;
};

TEST(ScreenCircle, ArcInEachQuadrantWithBothAspects) {
  const ArcCase cases[] = {{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5},
                           {0, 2.0}, {1, 2.0}, {2, 2.0}, {3, 2.0}};
  const int cx = 200, cy = 150, r = 40;
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "quadrant " << c.quadrant << " aspect " << c.aspect);
    Screen s;
    s.Circle(cx, cy, r, 14, c.quadrant * kPi / 2, (c.quadrant + 1) * kPi / 2, c.aspect);
    // Below 1 the vertical radius shrinks; above 1 the horizontal one.
    const int rx = c.aspect < 1 ? r : static_cast<int>(r / c.aspect);
    const int ry = c.aspect < 1 ? static_cast<int>(r * c.aspect) : r;
    for (int q = 0; q < 4; ++q) {
      double t = q * kPi / 2 + kPi / 4;
      int x = cx + static_cast<int>(std::lround(rx * std::cos(t)));
      int y = cy - static_cast<int>(std::lround(ry * std::sin(t)));
      EXPECT_EQ(LitNear(s, x, y), q == c.quadrant) << "middle of quadrant " << q;
    }
    // Both ends of the arc lie on the axes at the two radii.
    const int ex = c.quadrant == 0 || c.quadrant == 3 ? 1 : -1;
    const int ey = c.quadrant < 2 ? -1 : 1;
    EXPECT_EQ(s.Point(cx + ex * rx, cy), 14);
    EXPECT_EQ(s.Point(cx, cy + ey * ry), 14);
    EXPECT_EQ(s.Point(cx - ex * rx, cy), 0);
    EXPECT_EQ(s.Point(cx, cy - ey * ry), 0);
  }
}

TEST(ScreenCircle, WholeCircleWrappedArcAndRadii) {
  Screen s;
  s.Circle(100, 100, 20, 2);  // aspect 1: round in pixels
  for (double t : {0.0, kPi / 2, kPi, 3 * kPi / 2, kPi / 4, 5 * kPi / 4}) {
    EXPECT_TRUE(
        LitNear(s, 100 + std::lround(20 * std::cos(t)), 100 - std::lround(20 * std::sin(t))));
  }
  EXPECT_EQ(s.Point(100, 100), 0);

  // From 3/2 pi round through east to pi/2: the east half only.
  s.Cls();
  s.Circle(100, 100, 20, 2, 3 * kPi / 2, kPi / 2);
  EXPECT_EQ(s.Point(120, 100), 2);
  EXPECT_EQ(s.Point(80, 100), 0);

  // Negative angles draw the radii to those ends: a quarter pie to the north-west.
  s.Cls();
  s.Circle(100, 100, 20, 5, -kPi / 2, -kPi);
  EXPECT_EQ(s.Point(100, 100), 5);
  EXPECT_EQ(s.Point(100, 90), 5);
  EXPECT_EQ(s.Point(90, 100), 5);
  EXPECT_EQ(s.Point(110, 100), 0);
  EXPECT_EQ(s.Point(100, 110), 0);
  EXPECT_TRUE(LitNear(s, 100 - 14, 100 - 14));
}

TEST(ScreenCircle, SmallWholeCirclesAreTheSameOnThePageAndClippedAtItsEdge) {
  // Inside the page a small circle is put down whole; across the left edge its points are
  // clipped one by one. Radii and aspects change from one to the next, and repeat.
  Screen inside, edge;
  const double aspects[] = {1.0, 0.75, 4.0 / 3 * 350 / 640, 2.0, 0.2};
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r <= 20; ++r) {
      for (double aspect : aspects) {
        inside.Cls();
        edge.Cls();
        inside.Circle(300, 100, r, 13, 0, 0, aspect);
        edge.Circle(3, 100, r, 13, 0, 0, aspect);
        edge.Circle(300, 348, r, 11, 0, 0, aspect);  // across the bottom edge
        inside.Circle(300, 200, r, 11, 0, 0, aspect);
        for (int y = 60; y < 140; ++y) {
          for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(edge.Point(x, y), inside.Point(x + 297, y))
                << "r " << r << " aspect " << aspect << " at " << x << "," << y;
          }
        }
        for (int y = 300; y < 350; ++y) {
          for (int x = 260; x < 340; ++x) {
            ASSERT_EQ(edge.Point(x, y), inside.Point(x, y - 148))
                << "r " << r << " aspect " << aspect << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(ScreenCircle, HugeAndFarCirclesStayBounded) {
  Screen s;
  // A range circle far larger than the page whose edge crosses it: centre 100 000 pixels
  // below, edge at y = 100.
  s.Circle(320, 100100, 100000, 9);
  EXPECT_TRUE(LitNear(s, 320, 100));
  EXPECT_EQ(s.Point(320, 50), 0);
  s.Circle(-5000000, 0, 10, 9);                   // nowhere near the page
  s.Circle(320, 175, 2000000000, 9, 0, 0, 1e-9);  // absurd radius and aspect
  s.Circle(320, 175, 10, 9, 0, 0, std::nan(""));  // taken as round
  EXPECT_TRUE(LitNear(s, 330, 175));
}

struct StyleCase {
  uint16_t style;
  const char* pixels;  // the first 32 pixels of a line, '#' drawn
};

TEST(ScreenLine, StylesLeaveTheirGaps) {
  const StyleCase cases[] = {
      {4369, "...#...#...#...#...#...#...#...#"},
      {4080, "....########........########...."},
      {255, "........########........########"},
      {kSolid, "################################"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    Screen s;
    s.FillBox(0, 5, 31, 5, 1);  // gaps leave what was there
    s.Line(0, 5, 31, 5, 7, c.style);
    std::string got;
    for (int x = 0; x < 32; ++x) got += s.Point(x, 5) == 7 ? '#' : (s.Point(x, 5) == 1 ? '.' : '?');
    EXPECT_EQ(got, c.pixels);
  }
  // The pattern runs on from the line's start, also where the start is off the page, and along
  // vertical lines.
  Screen s;
  s.Line(-5, 0, 30, 0, 7, 4369);
  s.Line(0, 40, 0, 10, 7, 4369);
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(s.Point(i, 0) == 7, (i + 5) % 4 == 3) << i;
    EXPECT_EQ(s.Point(0, 40 - i) == 7, i % 4 == 3) << i;
  }
}

TEST(ScreenLine, ClipsExactlyAndSurvivesFarEnds) {
  Screen s;
  // A 2:1 line through the origin: one pixel in every column, y = x / 2 rounded.
  s.Line(-1000, -500, 1000, 500, 3);
  EXPECT_EQ(CountLit(s, 0, 0, 639, 349), 640);
  EXPECT_EQ(s.Point(0, 0), 3);
  EXPECT_EQ(s.Point(2, 1), 3);
  EXPECT_EQ(s.Point(638, 319), 3);

  s.Cls();
  s.Line(-2000000000, 10, 2000000000, 10, 3);
  s.Line(300, 2000000000, 300, -2000000000, 3);
  s.Line(-2000000000, -2000000000, 2000000000, 2000000000, 3);
  s.Line(700, 0, 900, 300, 3);  // wholly outside
  EXPECT_EQ(CountLit(s, 0, 10, 639, 10), 640);
  EXPECT_EQ(CountLit(s, 300, 0, 300, 349), 350);
  EXPECT_TRUE(LitNear(s, 100, 100));
  EXPECT_TRUE(LitNear(s, 340, 340));
  EXPECT_EQ(CountLit(s, 0, 0, 639, 349), 640 + 350 - 1 + 350 - 2);
}

TEST(ScreenBox, OutlineFillAndStyleRoundTheCorners) {
  Screen s;
  s.Box(30, 20, 10, 10, 6);  // corners in any order
  EXPECT_EQ(CountLit(s, 0, 0, 639, 349), 2 * 21 + 2 * 9);
  EXPECT_EQ(s.Point(20, 15), 0);
  s.FillBox(-100, -100, 5, 5, 9);
  EXPECT_EQ(CountLit(s, 0, 0, 5, 5), 36);

  // A dotted box: the pattern continues from the top edge down the right side.
  Screen t;
  t.Box(0, 0, 5, 5, 7, 4369);
  EXPECT_EQ(t.Point(3, 0), 7);
  EXPECT_EQ(t.Point(5, 2), 7);  // the 8th pixel of the outline, counted from the top left
  EXPECT_EQ(t.Point(5, 1), 0);
}

TEST(ScreenImage, ExclusiveOrTwiceRestores) {
  Screen s;
  s.Circle(50, 50, 10, 12);
  s.FillBox(60, 45, 70, 55, 3);
  s.Line(0, 0, 100, 100, 9);
  std::vector<uint8_t> before(s.page(0), s.page(0) + Screen::kWidth * s.height());
  Screen::Image image = s.GetImage(40, 40, 75, 60);
  EXPECT_EQ(image.width, 36);
  EXPECT_EQ(image.height, 21);
  s.PutXor(45, 48, image);
  EXPECT_EQ(image.pixels[5 * 36 + 20], 3);  // (60, 45), inside the filled box
  EXPECT_EQ(s.Point(65, 53), 0);            // put over the same box: 3 ^ 3
  EXPECT_NE(std::vector<uint8_t>(s.page(0), s.page(0) + before.size()), before);
  s.PutXor(45, 48, image);
  EXPECT_EQ(std::vector<uint8_t>(s.page(0), s.page(0) + before.size()), before);

  // Partly off the page: the outside reads 0 and is skipped when put back.
  Screen::Image edge = s.GetImage(-5, -5, 4, 4);
  EXPECT_EQ(edge.width, 10);
  EXPECT_EQ(edge.pixels[0], 0);
  EXPECT_EQ(edge.pixels[5 * 10 + 5], 9);  // the line's first pixel, at (0, 0)
  s.PutXor(-5, -5, edge);
  EXPECT_EQ(s.Point(0, 0), 0);
  s.PutXor(-5, -5, edge);
  EXPECT_EQ(std::vector<uint8_t>(s.page(0), s.page(0) + before.size()), before);
}

struct CellCase {
  ScreenMode mode;
  int rows;
  int cell_height;
};

TEST(ScreenText, CellsSitOnTheirRowsAndColumns) {
  const CellCase cases[] = {
      {ScreenMode::kEga350, 25, 14},
      {ScreenMode::kEga350, 43, 8},
      {ScreenMode::kEga200, 25, 8},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.rows);
    Screen s;
    ASSERT_TRUE(s.SetMode(c.mode));
    ASSERT_TRUE(s.SetTextRows(c.rows));
    EXPECT_EQ(s.char_height(), c.cell_height);
    s.FillBox(0, 0, 639, s.height() - 1, 4);
    s.PrintAt(3, 5, "\xDB ", 14);  // a full block, then a blank
    const int top = 2 * c.cell_height, left = 4 * 8;
    EXPECT_EQ(CountLit(s, left, top, left + 7, top + c.cell_height - 1), 8 * c.cell_height);
    EXPECT_EQ(s.Point(left, top), 14);
    EXPECT_EQ(s.Point(left + 7, top + c.cell_height - 1), 14);
    EXPECT_EQ(s.Point(left - 1, top), 4);
    EXPECT_EQ(s.Point(left, top - 1), 4);
    EXPECT_EQ(s.Point(left, top + c.cell_height), 4);
    // The blank's cell is cleared to 0.
    EXPECT_EQ(CountLit(s, left + 8, top, left + 15, top + c.cell_height - 1), 0);
    EXPECT_EQ(s.Point(left + 16, top), 4);
    // The last row fits the page.
    s.PrintAt(c.rows, 80, "\xDB", 1);
    EXPECT_EQ(s.Point(639, c.rows * c.cell_height - 1), 1);
  }
}

TEST(ScreenText, GlyphsComeFromTheFont) {
  Screen s;
  s.PrintAt(1, 1, "A", 15);
  const uint8_t* a = Glyph(14, 'A');
  for (int r = 0; r < 14; ++r) {
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(s.Point(i, r), (a[r] & (0x80 >> i)) ? 15 : 0) << r << "," << i;
    }
  }
  // Every code in several inks, in 14-row cells, in 8-row cells and in 14-row cells again: each
  // cell's pixels are its glyph's bits in the ink, in the colour modes too.
  for (ScreenMode mode : {ScreenMode::kEga350, ScreenMode::kCga2}) {
    Screen t;
    t.SetMode(mode);
    const int tall = t.char_height();
    for (int rows : {25, 43, 25}) {
      if (rows == 43 && !t.SetTextRows(43)) continue;
      if (rows == 25) t.SetTextRows(25);
      const int h = t.char_height();
      for (int ink : {15, 1, 10, 7}) {
        std::string all(80, ' ');
        for (int code = 0; code < 256; ++code) {
          all[size_t(code % 80)] = char(code);
          if (code % 80 != 79 && code != 255) continue;
          const int row = 2 + code / 80;
          t.PrintAt(row, 1, all, ink);
          for (int c = code - code % 80; c <= code; ++c) {
            const uint8_t* g = Glyph(h, uint8_t(c));
            const int x0 = (c % 80) * 8, y0 = (row - 1) * h;
            const int lit = mode == ScreenMode::kCga2 ? 1 : ink;
            for (int r = 0; r < h; ++r)
              for (int i = 0; i < 8; ++i)
                ASSERT_EQ(t.Point(x0 + i, y0 + r), (g[r] & (0x80 >> i)) ? lit : 0)
                    << "code " << c << " ink " << ink << " height " << h << " mode " << int(mode);
          }
        }
      }
    }
    EXPECT_EQ(t.char_height(), tall);
  }

  // The degree sign is a small ring at the top of the cell in both sizes.
  for (int h : {14, 8}) {
    const uint8_t* g = Glyph(h, 0xF8);
    EXPECT_NE(g[1] & 0x38, 0);
    EXPECT_EQ(g[h - 1], 0);
  }
}

TEST(ScreenText, GridReadsBackAsPcAndUtf8) {
  Screen s;
  s.PrintAt(1, 1,
            "72\xF8"
            "F \x01\x1A\xB3\xC4\x7F",
            7);
  s.PrintAt(2, 79, "ABC", 7);  // past column 80 is dropped, nothing wraps
  s.PrintAt(3, -1, "xyz", 7);  // columns before the first are dropped
  EXPECT_EQ(s.GridChar(1, 3), '\xF8');
  EXPECT_EQ(s.GridRow(2).substr(78), "AB");
  EXPECT_EQ(s.GridChar(3, 1), 'z');
  EXPECT_EQ(s.GridChar(26, 1), ' ');
  EXPECT_EQ(s.GridChar(1, 81), ' ');

  std::string utf8 = s.GridUtf8();
  std::string first = utf8.substr(0, utf8.find('\n'));
  EXPECT_EQ(first, "72°F ☺→│─⌂" + std::string(70, ' '));
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '\n'), 25);
  EXPECT_STREQ(Cp437ToUtf8(0), " ");
  EXPECT_STREQ(Cp437ToUtf8(0xAF), "»");
  EXPECT_STREQ(Cp437ToUtf8(0xF0), "≡");
  EXPECT_STREQ(Cp437ToUtf8(0x9B), "¢");

  s.ClearText(1, 1, 3);
  EXPECT_EQ(s.GridRow(1).substr(0, 4), "   F");
  EXPECT_EQ(CountLit(s, 0, 0, 23, 13), 0);
  s.Cls();
  EXPECT_EQ(s.GridRow(2), std::string(80, ' '));
}

struct ModeCase {
  DisplayLimit limit;
  ScreenMode mode;
  bool accepted;
};

// Printing a cell again draws nothing when it already shows that character in that colour, but
// anything drawn over it since must be painted out: after print, draw, print the page is what
// draw then print gives on a fresh screen.
TEST(ScreenBox, ThinBarsOverTextMatchThePixelByPixelWay) {
  // Bars one or two pixels thick, at any offset from the cells, drawn over printed rows: the
  // page, what a reprint of the text then leaves, and whether the rows count as changed are as
  // when the bar is set pixel by pixel.
  uint32_t seed = 777;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(n));
  };
  const std::string text = "Q1ABC>VEXO: \xDB\xB0 line";
  for (int round = 0; round < 400; ++round) {
    Screen bar, plain;
    for (Screen* s : {&bar, &plain}) {
      for (int row = 1; row <= 4; ++row) s->PrintAt(row, 1 + row, text, 7 + row);
    }
    const bool level = next(2);
    const int along = 1 + next(level ? 200 : 60), thick = next(2);
    const int x1 = next(90) - 5, y1 = next(60) - 2;
    const int x2 = level ? x1 + along : x1 + thick, y2 = level ? y1 + thick : y1 + along;
    const int colour = next(3) == 0 ? 0 : next(16);
    const uint64_t bar_before = bar.ChangeStamp(0, 69), plain_before = plain.ChangeStamp(0, 69);
    bar.FillBox(x1, y1, x2, y2, colour);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) plain.Pset(x, y, colour);
    ASSERT_EQ(bar.ChangeStamp(0, 69) != bar_before, plain.ChangeStamp(0, 69) != plain_before)
        << "round " << round;
    for (Screen* s : {&bar, &plain}) {
      for (int row = 1; row <= 4; ++row) s->PrintAt(row, 1 + row, text, 7 + row);
    }
    ASSERT_TRUE(std::equal(bar.page(0), bar.page(0) + Screen::kWidth * 70, plain.page(0)))
        << "round " << round;
  }
}

TEST(ScreenText, ReprintRepaintsWhateverWasDrawnOver) {
  struct DrawCase {
    const char* name;
    void (*draw)(Screen&);
  };
  // The text sits in row 3, columns 5..8: pixels 32..63 across, 28..41 down.
  const DrawCase cases[] = {
      {"point", [](Screen& s) { s.Pset(40, 30, 4); }},
      {"line", [](Screen& s) { s.Line(0, 0, 639, 349, 4); }},
      {"dashed box", [](Screen& s) { s.Box(30, 20, 50, 45, 4, 0xF0F0); }},
      {"thin bar in 0 over a glyph's pixels", [](Screen& s) { s.FillBox(0, 33, 639, 33, 0); }},
      {"solid box", [](Screen& s) { s.Box(36, 29, 60, 40, 2); }},
      {"fill", [](Screen& s) { s.FillBox(34, 30, 37, 35, 6); }},
      {"circle", [](Screen& s) { s.Circle(48, 35, 5, 3); }},
      {"flood", [](Screen& s) { s.Paint(33, 28, 5, 5); }},
      {"exclusive or",
       [](Screen& s) {
         Screen::Image image = s.GetImage(0, 0, 7, 7);
         image.pixels.assign(image.pixels.size(), 9);
         s.PutXor(44, 30, image);
       }},
      {"other rows on this page",
       [](Screen& s) {
         s.SetTextRows(43);
         s.PrintAt(5, 6, "\xDB\xDB", 7);
         s.SetTextRows(25);
       }},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen fresh, reused;
    c.draw(fresh);
    fresh.PrintAt(3, 5, "\xDBW#=", 14);
    reused.PrintAt(3, 5, "\xDBW#=", 14);
    c.draw(reused);
    reused.PrintAt(3, 5, "\xDBW#=", 14);
    EXPECT_TRUE(std::equal(fresh.page(0), fresh.page(0) + Screen::kWidth * Screen::kMaxHeight,
                           reused.page(0)));
  }

  // The other page keeps its own cells: text printed on page 1 is drawn again on page 0.
  Screen s;
  ASSERT_TRUE(s.SetPages(1, 0));
  s.PrintAt(2, 2, "AB", 15);
  ASSERT_TRUE(s.SetPages(0, 0));
  s.PrintAt(2, 2, "AB", 15);
  EXPECT_GT(CountLit(s, 8, 14, 23, 27), 0);
  EXPECT_TRUE(std::equal(s.page(0), s.page(0) + Screen::kWidth * 28, s.page(1)));
  // What is already shown costs no new frame, even after a box in 0 round the page that changes
  // none of its pixels; a new colour does.
  s.Box(0, 0, 639, 349, 0);
  uint64_t g = s.generation();
  s.PrintAt(2, 2, "AB", 15);
  EXPECT_EQ(s.generation(), g);
  s.PrintAt(2, 2, "AB", 14);
  EXPECT_GT(s.generation(), g);
  for (int y = 14; y < 28; ++y) {
    for (int x = 8; x < 24; ++x) ASSERT_NE(s.Point(x, y), 15);
  }
}

TEST(ScreenMode, DisplayLimitRefusesTheHigherModes) {
  const ModeCase cases[] = {
      {DisplayLimit::kEga350, ScreenMode::kEga350, true},
      {DisplayLimit::kEga350, ScreenMode::kEga200, true},
      {DisplayLimit::kEga200, ScreenMode::kEga350, false},
      {DisplayLimit::kEga200, ScreenMode::kEga200, true},
      {DisplayLimit::kEga200, ScreenMode::kCga2, true},
      {DisplayLimit::kCga2, ScreenMode::kEga350, false},
      {DisplayLimit::kCga2, ScreenMode::kEga200, false},
      {DisplayLimit::kCga2, ScreenMode::kCga2, true},
      {DisplayLimit::kCga2, ScreenMode::kText0, true},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Screen s;
    s.set_display_limit(c.limit);
    s.SetMode(ScreenMode::kText0);
    EXPECT_EQ(s.SetMode(c.mode), c.accepted);
    EXPECT_EQ(s.mode(), c.accepted ? c.mode : ScreenMode::kText0);
  }
}

TEST(ScreenMode, PagesRowsAndHeightsFollowTheMode) {
  Screen s;
  EXPECT_EQ(s.height(), 350);
  EXPECT_TRUE(s.SetPages(1, 0));
  s.Pset(1, 1, 5);
  EXPECT_EQ(s.page(1)[Screen::kWidth + 1], 5);
  EXPECT_EQ(s.page(0)[Screen::kWidth + 1], 0);
  EXPECT_FALSE(s.SetPages(2, 0));
  EXPECT_FALSE(s.SetTextRows(30));

  ASSERT_TRUE(s.SetMode(ScreenMode::kEga200));
  EXPECT_EQ(s.height(), 200);
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.page(1)[Screen::kWidth + 1], 0);  // a change of mode clears
  EXPECT_FALSE(s.SetPages(1, 1));
  EXPECT_FALSE(s.SetTextRows(43));
  EXPECT_EQ(s.Point(0, 200), -1);
  s.Pset(0, 200, 5);  // below the page of this mode
  EXPECT_EQ(s.page(0)[200 * Screen::kWidth], 0);

  // Mode 2 has two colours; doze blanks the display.
  ASSERT_TRUE(s.SetMode(ScreenMode::kCga2));
  s.Pset(3, 3, 14);
  EXPECT_EQ(s.Point(3, 3), 1);
  EXPECT_EQ(s.Rgb(1), 0xFFFFFFu);
  EXPECT_FALSE(s.blank());
  ASSERT_TRUE(s.SetMode(ScreenMode::kText0));
  EXPECT_TRUE(s.blank());
}

TEST(ScreenPalette, DefaultsSettingsAndGeneration) {
  Screen s;
  EXPECT_EQ(s.palette(6), 20);
  EXPECT_EQ(s.Rgb(0), 0x000000u);
  EXPECT_EQ(s.Rgb(6), 0xAA5500u);  // brown
  EXPECT_EQ(s.Rgb(7), 0xAAAAAAu);
  EXPECT_EQ(s.Rgb(8), 0x555555u);
  EXPECT_EQ(s.Rgb(14), 0xFFFF55u);
  EXPECT_EQ(s.Rgb(15), 0xFFFFFFu);

  uint64_t g = s.generation();
  s.SetPalette(1, 36);  // bright red alone (the one-third bit) with red
  EXPECT_EQ(s.Rgb(1), 0xFF0000u);
  EXPECT_GT(s.generation(), g);

  // Drawing on a hidden page does not ask for a new frame; showing it does.
  ASSERT_TRUE(s.SetPages(1, 0));
  g = s.generation();
  s.Line(0, 0, 10, 10, 3);
  s.PrintAt(1, 1, "x", 3);
  EXPECT_EQ(s.generation(), g);
  ASSERT_TRUE(s.SetPages(1, 1));
  EXPECT_GT(s.generation(), g);
  g = s.generation();
  s.Pset(0, 0, 1);
  EXPECT_GT(s.generation(), g);
}

TEST(ScreenPng, WritesTheVisiblePageAsRgb) {
  Screen s;
  s.Pset(0, 0, 6);
  s.Pset(639, 349, 14);
  std::string path = testing::TempDir() + "screen_test_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(WritePng(s, s.visual_page(), path));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(rgb[0], 0xAA);
  EXPECT_EQ(rgb[1], 0x55);
  EXPECT_EQ(rgb[2], 0x00);
  const size_t last = rgb.size() - 3;
  EXPECT_EQ(rgb[last], 0xFF);
  EXPECT_EQ(rgb[last + 2], 0x55);
  std::remove(path.c_str());

  // A 200-line mode writes its own height; a path that cannot be opened fails.
  ASSERT_TRUE(s.SetMode(ScreenMode::kEga200));
  ASSERT_TRUE(WritePng(s, 0, path));
  png_image small{};
  small.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&small, path.c_str()));
  EXPECT_EQ(small.height, 200u);
  png_image_free(&small);
  std::remove(path.c_str());
  EXPECT_FALSE(WritePng(s, 0, testing::TempDir() + "no_such_dir/x.png"));
}

}  // namespace
}  // namespace platform
