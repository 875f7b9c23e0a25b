#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"

namespace maps {
namespace {

using MapDraw = MapTest;

// Lines at map-unit heights 20, 40, 60, ... across the middle of the view.
TEST_F(MapDraw, FeatureClassesDimAndRailroads) {
  MapSlot& s = UseSlot();
  Line(s, 12, 10, 100, 20);  // road
  Line(s, 3, 10, 100, 40);   // water
  Line(s, 14, 10, 100, 60);  // bright yellow: 6 when dimmed
  Line(s, 8, 10, 100, 80);   // railroad, dashed
  Look(39.5f, 79.5f, 64);
  auto row_of = [&](int y) { return int(std::nearbyint(ScreenY(s, y))); };
  int x1 = int(ScreenX(s, 10)), x2 = int(ScreenX(s, 100));
  int width = x2 - x1;

  view().features().roads = false;
  view().features().dim = true;
  view().PltLines();
  EXPECT_EQ(Count(12, 0, row_of(20), 639, row_of(20)), 0);     // roads off
  EXPECT_GE(Count(3, 0, row_of(40), 639, row_of(40)), width);  // the next line is drawn
  EXPECT_GE(Count(6, 0, row_of(60), 639, row_of(60)), width);  // code 14 dimmed
  int dashes = Count(8, 0, row_of(80), 639, row_of(80));
  EXPECT_GT(dashes, width / 3);
  EXPECT_LT(dashes, width * 2 / 3);

  screen().Cls();
  view().features() = Features();
  view().features().rr = true;
  view().PltLines();
  EXPECT_GE(Count(12, 0, row_of(20), 639, row_of(20)), width);
  EXPECT_GE(Count(14, 0, row_of(60), 639, row_of(60)), width);
  EXPECT_GT(Count(7, 0, row_of(80), 639, row_of(80)), width / 3);  // RR: light grey
}

TEST_F(MapDraw, PenUpStartsANewLineAndDatumOffsetsMoveTheMap) {
  MapSlot& s = UseSlot();
  Line(s, 15, 10, 40, 30);
  Line(s, 15, 60, 90, 70);  // no join between (40, 30) and (60, 70)
  Look(39.5f, 79.5f, 64);
  view().PltLines();
  int mid_x = int(ScreenX(s, 50)), mid_y = int(ScreenY(s, 50));
  EXPECT_EQ(Count(15, mid_x - 3, mid_y - 3, mid_x + 3, mid_y + 3), 0);
  int y30 = int(std::nearbyint(ScreenY(s, 30)));
  EXPECT_GT(Count(15, 0, y30, 639, y30), 0);

  // Six minutes north: the map moves up by a tenth of a degree.
  screen().Cls();
  vexo->settings().datum_north_min = 6;
  view().PltLines();
  int shifted = int(std::nearbyint(ScreenY(s, 30) - 0.1f * view().projection().s));
  EXPECT_EQ(Count(15, 0, y30, 639, y30), 0);
  EXPECT_GT(Count(15, 0, shifted, 639, shifted), 0);
}

TEST_F(MapDraw, AReferenceFarOutsideTheViewStillPlacesTheLines) {
  // A detailed map whose corner lies four ranges (in degrees) from the view centre: the corner
  // is projected exactly, so the lines in view are drawn where they belong.
  MapSlot& s = UseSlot(4000);
  Line(s, 15, 1990, 2010, 2000);  // around 39.5 N, 79.5 W
  Look(39.5f, 79.5f, 0.125f);
  EXPECT_EQ(view().Xval(80), -kFarOff);
  view().PltLines();
  EXPECT_GT(Count(15, 300, 170, 340, 180), 0);
}

TEST_F(MapDraw, AWaitingKeyEndsTheDrawingAndStaysForTheDispatcher) {
  MapSlot& s = UseSlot();
  Line(s, 15, 10, 100, 30);
  Look(39.5f, 79.5f, 64);
  vexo->platform().PushKey("Z");
  view().PltLines();
  EXPECT_EQ(Count(15), 0);
  EXPECT_TRUE(vexo->platform().KeysQueued());
}

TEST_F(MapDraw, CoarseMapIsNotDrawnBelowRangeFiveHundredOverM) {
  MapSlot& s = UseSlot(10);
  Line(s, 13, 1, 9, 5);
  Look(39.5f, 79.5f, 32);
  view().DrawMap();
  EXPECT_EQ(Count(13, 0, 20, 639, 300), 0);
  Look(39.5f, 79.5f, 64);
  view().DrawMap();
  EXPECT_GT(Count(13, 0, 20, 639, 300), 0);
  EXPECT_NE(screen().GridRow(1).find("Drawing  TEST"), std::string::npos);
}

TEST_F(MapDraw, LabelsEndAtTheirPointAndHideAboveTheirLargestRange) {
  MapSlot& s = UseSlot();
  Label(s, "$X9Town", 39.5f, 79.5f, 64);  // at the view centre (320, 175)
  Look(39.5f, 79.5f, 64);
  view().PlotLabels();
  // Row 175 / 14 = 12.5 -> 12 (half to even), column 320 / 8 - 4 = 36.
  EXPECT_EQ(screen().GridRow(12).substr(35, 4), "Town");
  screen().Cls();
  Look(39.5f, 79.5f, 128);
  view().PlotLabels();
  EXPECT_EQ(screen().GridRow(12).find("Town"), std::string::npos);
}

TEST_F(MapDraw, BorderDisplayBoxesByRangeAndColour) {
  Write("MAPLISTS/MAPLIST.TST",
        "39\n77\n256\n0\n* BEGIN *\nR32,36,77,32\nR100,39,77,100\nR256,39,77,256\n");
  vexo->settings().map_list_file = "MAPLIST.TST";
  view().SetView(1, 1, 1);  // not zero: the list's default view is not taken
  view().files().LoadMapList();
  Look(39, 77, 256);
  view().set_secondary_scale(64);
  view().set_border_display(BorderDisplay::kOutlines);
  screen().FillBox(0, 0, 639, 349, 5);
  view().MapBrdrs(false);
  float s = view().projection().s;
  auto top = [&](float r) { return int(175 - r * s / 60); };
  EXPECT_EQ(screen().Point(320, top(100)), 15);  // outline in 9 + 6
  EXPECT_EQ(screen().Point(320, top(256)), 0);   // more than twice the secondary: black
  int y32 = int(view().Yval(36) - 32 * s / 60);
  EXPECT_EQ(screen().Point(320, y32), 5);  // not above the secondary scale: not drawn
  // A cross marks the map of about the present range, yellow when it is not smaller.
  EXPECT_EQ(screen().Point(323, 175), 14);
}

// The range box and the scale bar hold their readouts: small, four-digit and the five-digit
// metric range, in 25 and 43 rows. The text stays in its columns, nothing of it lies past the
// range box's right side, and the frame sides are whole.
TEST_F(MapDraw, ReadoutsStayInsideTheirFrames) {
  const struct {
    float range;
    bool metric;
    int rows;
  } cases[] = {{0.125f, false, 25}, {1024, false, 25}, {8192, true, 25}, {8192, true, 43}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range << (c.metric ? " km, " : " mi, ") << c.rows);
    if (vexo->display().text_rows != c.rows) {
      vexo->display().max_text_rows = 43;
      vexo->frame().ToggleRows();
    }
    ASSERT_EQ(vexo->display().text_rows, c.rows);
    const int h = screen().char_height(), rows = c.rows;
    vexo->settings().metric = c.metric;
    screen().Cls();
    Look(39.5f, 79.5f, c.range);
    view().DrawReadouts();

    // Range box: nine columns from column 2, then nothing up to the top message area.
    const std::string box_text = ScaleBoxText(c.range, c.metric);
    EXPECT_EQ(screen().GridRow(1).substr(1, 10), box_text + " ");
    EXPECT_EQ(Count(0, 84, 0, 91, 3 * h - 1), 8 * 3 * h);  // right of the red side
    EXPECT_EQ(Count(12, 83, 0, 83, 3 * h - 1), 3 * h);

    // Scale bar: both arrow points and the number inside the yellow sides at 316 and 511.
    const std::string bar = screen().GridRow(rows - 1).substr(39, 25);
    EXPECT_EQ(bar, ScaleBarText(c.range, c.metric).substr(0, 25));
    EXPECT_EQ(bar[1], '<');
    EXPECT_EQ(bar.back(), ' ');
    EXPECT_NE(bar.find("->"), std::string::npos);
    const int y1 = (rows - 2) * h, y2 = y1 + h - 1;
    EXPECT_EQ(Count(14, 316, y1, 316, y2), h);
    EXPECT_EQ(Count(14, 511, y1, 511, y2), h);
    EXPECT_NE(screen().GridRow(rows - 1).find(" Track Mem"), std::string::npos);
  }
}

}  // namespace
}  // namespace maps
