// Plot aids and overlays over a plain view (no map drawn).
#include <gtest/gtest.h>

#include "core/basic.h"
#include "map_fixture.h"
#include "stations/database.h"

namespace maps {
namespace {

struct Overlays : MapTest {
  void SetUp() override {
    Look(39, 77, 64);
    view().SetCursor(39, 77);
  }
  std::string Row(int r) { return screen().GridRow(r); }
};

TEST_F(Overlays, GridSquaresShowTheCursorsLocator) {
  view().SetCursor(39.1f, 76.6f);
  view().GridSquares();
  EXPECT_EQ(Row(4).substr(1, 9), "GS FM19qc");
  // Whole-degree lines of latitude in blue (1): 39 N lies at the centre row.
  EXPECT_EQ(screen().Point(100, 175), 1);
}

TEST_F(Overlays, RangeRingsDistanceAndBearing) {
  view().SetCursor(40, 77);  // one degree north: 60 nautical, 69 statute miles
  view().RangeRings();
  EXPECT_EQ(Row(4).substr(2, 8), std::string("000") + char(248) + "  69");
  vexo->settings().metric = true;
  view().SetCursor(38, 77);  // south, in kilometres
  view().RangeRings();
  EXPECT_EQ(Row(4).substr(2, 8), std::string("180") + char(248) + " 111");
  // The rings: radius 49 pixels per ring whatever the range; the fourth light grey.
  EXPECT_EQ(screen().Point(320 + 196, 175), 7);
  // Half the globe away in kilometres: five digits, shown whole.
  view().SetCursor(-52, 77);
  view().RangeRings();
  EXPECT_EQ(Row(4).substr(2, 9), std::string("180") + char(248) + "10109");
}

TEST_F(Overlays, CallsignsFromTheTableUntilEnd) {
  Write("SYSTEM/DXcalls.dat", "W3,39,77\nFAR,10,10\nEND,0,0\nAFTER,39,77.5\n");
  view().CallsignOverlay();
  // (320, 175): row 175 / 14 = 12.5 -> 12, column 320 / 8 + 3 = 43.
  EXPECT_EQ(Row(12).substr(42, 2), "W3");
  EXPECT_EQ(screen().GridUtf8().find("AFTER"), std::string::npos);
}

TEST_F(Overlays, SearchGridBoxesAndCellNumbers) {
  // One area, 2 by 2 quarter degrees, whose north-west corner is just north-west of the cursor.
  Write("SYSTEM/CAPGRID.dat", "TESTAR 39.10 77.10 02 02\n");
  view().SetCursor(39.05f, 77.05f);
  vexo->state().display_mode = core::DisplayMode::kMap;
  view().SearchGrids();
  int x = int(view().Xval(77.10f)), y = int(view().Yval(39.10f));
  EXPECT_EQ(screen().Point(x + 10, y), 14);  // the area's box
  // Cell 1's south-east corner is at 38.85 N, 76.85 W: "  1" ends there.
  float cx = view().Xval(76.85f), cy = view().Yval(38.85f);
  int row = int(core::RoundHalfEven(cy / 14)), col = int(core::RoundHalfEven(cx / 8 - 3));
  EXPECT_EQ(Row(row).substr(col - 1, 3), "  1");
  // Quarter-degree lines are solid magenta.
  EXPECT_EQ(screen().Point(5, int(core::RoundHalfEven(view().Yval(39.25f)))), 13);
}

TEST_F(Overlays, SearchGridLinesEndForACentreBeyondAnEighthOfADegree) {
  // From a broken map list's default view: a step of 1/8 degree no longer moves the lines.
  Write("SYSTEM/CAPGRID.dat", "TESTAR 39.10 77.10 02 02\n");
  Look(1e30f, 1e30f, 64);
  view().SearchGrids();
  EXPECT_EQ(screen().Point(5, 175), 13);
}

TEST_F(Overlays, PositionFileLinesBecomeObjects) {
  Write("POS/ZIPS.POS",
        "* A notice that waits for Enter\nno bang here\n21201!3917.50N\\07637.00W0ZIP 21201\n");
  for (const char* k : {"Z", "\r", "A", "\r", "\r"}) vexo->platform().PushKey(k);
  vexo->state().utc_stamp = "221700z";
  view().PositionOverlay();
  stations::Database& db = vexo->db();
  ASSERT_EQ(db.station_count(), 1);
  EXPECT_EQ(db.position_line(1).str().substr(0, 46),
            "21201     *221700z3917.50N\\07637.00W0ZIP 21201");
  EXPECT_FALSE(view().call_labels_held());
}

}  // namespace
}  // namespace maps
