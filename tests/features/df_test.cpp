// Direction finding: bearings made true, the bearing and DFS entries of the own row, the DF
// unit's reports, the beam heading's three hours, fade points with their bisectors and the DFS
// plot.
#include "features/df.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/receive.h"
#include "core/basic.h"
#include "features/commands.h"
#include "features/features.h"
#include "features/phg.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"
#include "transmit/scheduler.h"

namespace {

using namespace features;

TEST(DfBearings, HeadingConvert) {
  struct Case {
    std::string answer;
    float heading, declination;
    std::string bearing;
    bool no_heading = false;
  } cases[] = {
      {"90R", 300, 0, "030"}, {"45M", 0, -11, "034"},
      {"45m", 0, -11, "034"}, {"5M", 0, -11, "354"},  // west of north stays a bearing, not "-06"
      {"0R", 300, 0, "300"},  {"90R", 0, 0, "000", true},
      {"270", 300, 5, "270"}, {"359.6", 0, 0, "360"},
      {"720", 0, 0, "360"},   {"1000", 0, 0, "280"},
      {"-90", 0, 0, "270"},   {"NORTH", 0, 0, "000"},
      {"", 0, 0, "000"},      {std::string(60, '9'), 0, 0, "000"},  // beyond any number: no bearing
  };
  for (const Case& c : cases) {
    bool no_heading = false;
    EXPECT_EQ(HeadingConvert(c.answer, c.heading, c.declination, no_heading), c.bearing)
        << c.answer;
    EXPECT_EQ(no_heading, c.no_heading) << c.answer;
  }
}

TEST(DfBearings, ReportDigitsAndNames) {
  EXPECT_EQ(QualityDigit("9"), '9');
  EXPECT_EQ(QualityDigit("X"), '?');
  EXPECT_EQ(QualityDigit("/"), '?');
  EXPECT_EQ(QualityDigit(""), '8');
  // The bearing line is 2^digit miles long: wide ranges keep the longest, not a first digit.
  EXPECT_EQ(RangeDigit(64), '6');
  EXPECT_EQ(RangeDigit(2), '1');
  EXPECT_EQ(RangeDigit(0.5f), '0');
  EXPECT_EQ(RangeDigit(8192), '9');
  EXPECT_EQ(UnitBearing(0, 0), "001");
  EXPECT_EQ(UnitBearing(350, 20), "010");
  EXPECT_EQ(UnitBearing(340, 20), "360");
  EXPECT_EQ(OwnCallSuffix("Q3HUNT-9 "), "UNT");
  EXPECT_EQ(OwnCallSuffix("K3ABC    "), "ABC");
  EXPECT_EQ(OwnCallSuffix("W1AW     "), "1AW");
  EXPECT_EQ(FadePointName("Q3HUNT-9 ", 2, 7), "(UNT)B7  ");
}

TEST(DfBearings, BisectorIsPerpendicularThroughTheMidpoint) {
  const Bisector flat = BisectorOf(100, 100, 200, 100, 1);
  EXPECT_FLOAT_EQ(flat.mid_x, 150);
  EXPECT_FLOAT_EQ(flat.mid_y, 100);
  EXPECT_NEAR(flat.end1_x, 150, 0.1f);
  EXPECT_NEAR(std::fabs(flat.end1_y - flat.end2_y), 400, 0.1f);
  // Points one above the other (dx 0) still give a bisector, across.
  const Bisector upright = BisectorOf(50, 0, 50, 80, 1);
  EXPECT_NEAR(upright.mid_y, 40, 0.01f);
  EXPECT_NEAR(upright.end1_y, 40, 0.1f);
  const Bisector slant = BisectorOf(0, 0, 60, 30, 1);
  // Perpendicular to within the quarter turn the bisector is drawn at (1.5707 radians).
  const float cosine = (60 * (slant.end1_x - slant.mid_x) + 30 * (slant.end1_y - slant.mid_y)) /
                       (std::hypot(60.0f, 30.0f) * 200);
  EXPECT_NEAR(cosine, 0, 1e-3f);
}

class DfStation : public ::testing::Test {
 protected:
  static constexpr char kOwn[] = "Q3HUNT-9  !221200z3918.00N/07636.00W>Home station";
  DfStation() : vexo(*f.vexo), db(vexo.db()) {
    vexo.settings().own_call = "Q3HUNT-9 ";
    db.position_line(0).Assign(kOwn);
    vexo.map_view().SetView(39.3f, 76.6f, 64);
    vexo.map_view().ComputeScales();
  }
  void Keys(std::string_view typed) {
    for (char c : typed) f.machine->PushKey(std::string(1, c));
  }
  std::string Own(int column) {
    return std::string(core::RTrim(db.position_line(0).Get(column, 81 - column)));
  }
  std::string Grid(int row) { return vexo.screen().GridRow(row); }
  testing_support::VexoFixture f;
  app::Vexo& vexo;
  stations::Database& db;
};

TEST_F(DfStation, BearingEntries) {
  struct Case {
    std::string keys;
    float heading;
    std::string from37;
  } cases[] = {
      {"90R\r9", 300, "\\Home st/030/969/DFreport"},
      {"45M\rx", 0, "\\Home st/034/96?/DFreport"},
      {"200\r\r", 0, "\\Home st/200/968/DFreport"},
      {"\r", 300, ">Home station"},     // Enter: nothing changes
      {"90R\r", 0, ">Home station"},    // no heading: nothing changes
      {"BOGUS\r", 0, ">Home station"},  // no number: nothing changes
      // 0 asks for a DFS report and clears a bearing report.
      {"0\r5\r\r\r\r", 0, ">DFS5130/       /tion"},
  };
  vexo.settings().mag_variation_deg = -11;
  for (const Case& c : cases) {
    db.position_line(0).Assign(kOwn);
    vexo.db().own_heading() = c.heading;
    Keys(c.keys);
    DfEntry(vexo);
    EXPECT_EQ(Own(37), c.from37) << c.keys;
  }
}

TEST_F(DfStation, ABearingReportGoesOutNowAndLastsThreeHours) {
  vexo.scheduler().position_due_time = 999;
  f.clock->Advance(100);
  const float set = vexo.Now();
  Keys("120\r7");
  DfEntry(vexo);
  EXPECT_FLOAT_EQ(vexo.scheduler().position_due_time, set);
  EXPECT_FLOAT_EQ(vexo.settings().position_interval_s, 5);
  EXPECT_FLOAT_EQ(vexo.features().df.beam_heading_time, set);

  f.clock->Advance(10800);
  EXPECT_FALSE(ForgetStaleBeamHeading(vexo));
  f.clock->Advance(2);
  EXPECT_TRUE(ForgetStaleBeamHeading(vexo));
  EXPECT_FLOAT_EQ(vexo.features().df.beam_heading_time, 0);
  EXPECT_FALSE(ForgetStaleBeamHeading(vexo));
}

TEST_F(DfStation, AHeadingIsNeededForARelativeBearing) {
  Keys("90R\r");
  DfEntry(vexo);
  bool shown = false;
  for (int row = 1; row <= 25; ++row) {
    shown |= Grid(row).find("Current Vehicle HEADING is ZERO!") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(vexo.features().df.beam_heading_time, 0);
}

TEST_F(DfStation, TheDfUnitsReportIsMergedIntoTheOwnRow) {
  vexo.settings().spm_device = true;
  vexo.settings().df_device = true;
  vexo.settings().df_type = core::DfUnit::kDfJr;
  app::ReceiveLine(vexo, 1, "%000/7", "Hrd:");
  EXPECT_EQ(Own(37), "\\Home st/001/167/DFjr");
  bool shown = false;
  for (int row = 1; row <= 25; ++row) {
    shown |= Grid(row).find("DF Bearing/Hits-Quality = 001/167") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  // Relative to the vehicle: the heading makes it true.
  vexo.db().own_heading() = 300;
  app::ReceiveLine(vexo, 1, "%090/9", "Hrd:");
  EXPECT_EQ(Own(45), "/030/169/DFjr");
}

TEST_F(DfStation, FadePointsAndTheirBisectors) {
  vexo.map_view().SetCursor(39.30f, 76.60f);
  Keys("N");
  FadePoint(vexo);
  vexo.map_view().SetCursor(39.30f, 76.50f);
  Keys("\r");
  FadePoint(vexo);
  ASSERT_EQ(db.station_count(), 2);
  EXPECT_EQ(db.position_line(1).Get(1, 9), "(UNT)A1  ");
  EXPECT_EQ(db.position_line(1).At(11), '+');
  EXPECT_EQ(core::RTrim(db.position_line(2).Get(12, 69)),
            vexo.state().utc_stamp + vexo.map_view().cursor_text() + "/Fade point");
  EXPECT_EQ(FadePairs(db).size(), 1u);

  vexo.map_view().SetCursor(39.35f, 76.55f);
  Keys("N");
  FadePoint(vexo);
  EXPECT_EQ(FadePairs(db).size(), 3u);  // the third point pairs with both

  // A new configuration starts again at 1 and is paired only with its own points.
  vexo.map_view().SetCursor(39.25f, 76.55f);
  Keys("Y");
  FadePoint(vexo);
  EXPECT_EQ(db.position_line(4).Get(1, 9), "(UNT)B1  ");
  EXPECT_EQ(FadePairs(db).size(), 3u);

  // On the map: the midpoint of the first pair and its dashed bisector in white.
  Keys("F");
  DfPlotsMenu(vexo);
  const maps::MapView& view = vexo.map_view();
  const Bisector b = BisectorOf(view.Xval(76.60f), view.Yval(39.30f), view.Xval(76.50f),
                                view.Yval(39.30f), view.cos_lat());
  int white = 0;
  for (int dy = -6; dy <= 6; ++dy) {
    white += vexo.screen().Point(int(std::lround(b.mid_x)), int(std::lround(b.mid_y)) + dy) == 15;
  }
  EXPECT_GT(white, 2);
}

TEST_F(DfStation, TheDfsPlotChoosesReportsByStrength) {
  vexo.map_view().SetView(39.3f, 76.6f, 8);
  vexo.map_view().ComputeScales();
  db.set_station_count(2);
  db.position_line(1).Assign("K3ABC     !221200z3918.00N/07636.00W\\DFS9230/       /");
  db.position_line(2).Assign("K3XYZ     !221200z3918.00N/07636.00W\\DFS0230/       /");
  // The circles are concentric round the centre; each one's right-hand edge lies at its radius,
  // drawn in the colour of its strength (light red strongest, dark red not heard).
  auto edge = [&](int strength, int colour) {
    const float miles = DfsRangeMiles(strength, 2, 3);
    const int x =
        320 + int(std::lround(miles / 69.05f * vexo.map_view().pixels_per_degree() * 1.3714286f));
    int hits = 0;
    for (int dx = -1; dx <= 1; ++dx) hits += vexo.screen().Point(x + dx, 175) == colour;
    return hits > 0;
  };
  struct Case {
    DfsPlot plot;
    bool strong, not_heard;
  } cases[] = {
      {DfsPlot::kHeard, true, false},
      {DfsPlot::kNotHeard, false, true},
      {DfsPlot::kOmni, true, true},
      {DfsPlot::kOff, false, false},
  };
  for (const Case& c : cases) {
    vexo.features().df.dfs_plot = c.plot;
    vexo.screen().Cls();
    DfsPlotPass(vexo);
    EXPECT_EQ(edge(9, 12), c.strong) << ToString(c.plot);
    EXPECT_EQ(edge(0, 4), c.not_heard) << ToString(c.plot);
  }
}

}  // namespace
