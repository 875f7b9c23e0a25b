// Power/height/gain and DFS texts: the digits from the answers (hostile ones too), where the
// text goes in a position line, the entry, and the range circles on the map.
#include "features/phg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/basic.h"
#include "features/commands.h"
#include "features/features.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"

namespace {

using namespace features;

TEST(PhgDigits, FromTheAnswers) {
  struct Case {
    int (*digit)(float);
    float answer;
    int expected;
  } cases[] = {
      {PowerDigit, 10, 3},       {PowerDigit, 50, 7},      {PowerDigit, 0, 0},
      {PowerDigit, -5, 0},       {PowerDigit, 1e30f, 9},   {PowerDigit, INFINITY, 9},
      {HeightDigit, 20, 1},      {HeightDigit, 10, 0},     {HeightDigit, 160, 4},
      {HeightDigit, 5, 0},  // the figure INT(-0.5) = -1 is no height: 0, not the digit 1
      {HeightDigit, 1, 0},       {HeightDigit, -20, 0},    {HeightDigit, 1e30f, 9},
      {GainDigit, 3, 3},         {GainDigit, 0.5f, 0},     {GainDigit, 2.5f, 2},
      {GainDigit, 40, 9},        {GainDigit, -3, 0},       {DirectionDigit, 0, 0},
      {DirectionDigit, 0.5f, 0}, {DirectionDigit, 90, 2},  {DirectionDigit, 360, 8},
      {DirectionDigit, 340, 8},  {DirectionDigit, 400, 1}, {DirectionDigit, 720, 8},
      {DirectionDigit, -90, 0},  {DirectionDigit, NAN, 0}, {StrengthDigit, -1, 0},
      {StrengthDigit, 9, 9},     {StrengthDigit, 15, 9},   {StrengthDigit, 4.7f, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.digit(c.answer), c.expected) << c.answer;
  EXPECT_EQ(
      PhgText(PhgKind::kPhg, PowerDigit(10), HeightDigit(20), GainDigit(3), DirectionDigit(0)),
      "PHG3130");
  EXPECT_EQ(PhgText(PhgKind::kDfs, 5, 2, 3, 0), "DFS5230");
}

TEST(PhgDigits, WhereTheTextGoes) {
  const std::string head = "Q3HUNT-9  !221200z3918.00N/07636.00W";
  struct Case {
    std::string before, after;
  } cases[] = {
      // A comment moves on to make room, just after the "/".
      {head + ">Hello there", head + ">PHG5130/Hello there"},
      // A course and speed, or an earlier PHG text, is replaced in place.
      {head + ">090/030 mobile", head + ">PHG5130/mobile"},
      {head + ">PHG3130/ home", head + ">PHG5130/ home"},
      {head + "\\DFS2230/       /", head + "\\PHG5130/       /"},
      // An area object keeps its shape.
      {head + "l105/207 box", head + "l105/207 box"},
  };
  for (const Case& c : cases) {
    core::Line80 line(c.before);
    WritePhg(line, "PHG5130");
    EXPECT_EQ(core::RTrim(line.view()), c.after) << c.before;
  }
  core::Line80 found(head + ">PHG5130/ home");
  const PhgFigures f = FindPhg(found, PhgKind::kPhg);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.first * 1000 + f.height * 100 + f.gain * 10 + f.direction, 5130);
  EXPECT_FALSE(FindPhg(core::Line80(head + ">PHG51x0/"), PhgKind::kPhg).found);
  EXPECT_FALSE(FindPhg(found, PhgKind::kDfs).found);
}

TEST(PhgDigits, RangeOfAStation) {
  // 9 W, 20 ft, 3 dB: sqrt(2 x 20 x sqrt(0.9 x 1)).
  EXPECT_NEAR(PhgRangeMiles(3, 1, 3), 6.16f, 0.01f);
  EXPECT_NEAR(PhgRangeMiles(0, 1, 3), 0, 1e-6f);
  // A DFS circle shrinks as the signal was heard stronger; not heard, it is the whole coverage.
  EXPECT_GT(DfsRangeMiles(0, 3, 3), DfsRangeMiles(1, 3, 3));
  EXPECT_GT(DfsRangeMiles(1, 3, 3), DfsRangeMiles(9, 3, 3));
}

class PhgStation : public ::testing::Test {
 protected:
  PhgStation() : vexo(*f.vexo), db(vexo.db()) {
    db.position_line(0).Assign("Q3HUNT-9  !221200z3918.00N/07636.00W>Home station");
    vexo.map_view().SetView(39.3f, 76.6f, 64);
    vexo.map_view().ComputeScales();
  }
  void Keys(std::string_view typed) {
    for (char c : typed) f.machine->PushKey(std::string(1, c));
  }
  std::string OwnFrom38() { return std::string(core::RTrim(db.position_line(0).Get(38, 43))); }
  int Count(int colour) {
    int n = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) n += vexo.screen().Point(x, y) == colour;
    }
    return n;
  }
  testing_support::VexoFixture f;
  app::Vexo& vexo;
  stations::Database& db;
};

TEST_F(PhgStation, EntryOfTheOwnPhg) {
  struct Case {
    std::string keys, text;
  } cases[] = {
      {"10\r20\r3\r0\r", "PHG3130/Home station"},
      {"\r\r\r\r", "PHG3130/Home station"},  // every question left at its default
      {"50\r5\r3\r90\r", "PHG7032/Home station"},
      // Not numbers take the default; out of range is held within the digit.
      {"ten\r-40\r99999999999999999999999999999999999999999999\r720\r", "PHG3098/Home station"},
  };
  for (const Case& c : cases) {
    db.position_line(0).Assign("Q3HUNT-9  !221200z3918.00N/07636.00W>Home station");
    Keys(c.keys);
    PhgEntry(vexo);
    EXPECT_EQ(OwnFrom38(), c.text) << c.keys;
  }
}

TEST_F(PhgStation, CirclesOnlyWhileThePlotIsOn) {
  db.set_station_count(1);
  db.position_line(1).Assign("K3ABC     !221200z3918.00N/07636.00W#PHG5130/ hilltop");
  symbols::DrawStation(vexo, 1);
  EXPECT_EQ(Count(11), 0);
  Keys("W");
  StartPhgPlot(vexo);
  ASSERT_EQ(vexo.symbols().phg_plot, symbols::PhgPlot::kWithStations);
  symbols::DrawStation(vexo, 1);
  // 25 W, 20 ft, 3 dB: about 10 miles round the station at the centre of the view.
  const float miles = PhgRangeMiles(5, 1, 3);
  const float px = miles / 69.05f * vexo.map_view().pixels_per_degree() * 1.3714286f;
  const int edge = 320 + int(std::lround(px));
  int at_edge = 0;
  for (int x = edge - 1; x <= edge + 1; ++x) at_edge += vexo.screen().Point(x, 175) == 11;
  EXPECT_GT(at_edge, 0);
  EXPECT_GT(Count(11), 20);
  PlotModesOff(vexo);
  EXPECT_EQ(vexo.symbols().phg_plot, symbols::PhgPlot::kOff);
}

}  // namespace
