// The view operations on the shipped map list and maps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/basic.h"
#include "lists/station_commands.h"
#include "map_fixture.h"
#include "maps/commands.h"
#include "stations/database.h"

namespace maps {
namespace {

struct MapViewTest : MapTest {
  // Start-up on the shipped list: the default view of the USA list.
  void Start() {
    // A mouse resting at the centre, where every redraw puts it.
    platform::MouseState& m = vexo->platform().mouse();
    m.present = true;
    m.x = 320;
    m.y = 175;
    LoadMapList(*vexo);
    view().Redraw();
  }
  void Station(int row, const std::string& lat, const std::string& lon) {
    vexo->db().position_line(row).Assign("N" + std::to_string(row) + "ABC     @221200z" + lat +
                                         "/" + lon + ">");
  }
  std::string Row(int r) { return screen().GridRow(r); }
  void Click(int buttons, int x, int y) {
    platform::MouseState& m = vexo->platform().mouse();
    m.present = true;
    m.buttons = buttons;
    m.x = x;
    m.y = y;
    view().MouseKey();
    m.buttons = 0;
    vexo->platform().Sleep(0.3);
    view().MouseKey();
  }
};

TEST_F(MapViewTest, StartUpShowsTheUsaWithCursorAndReadouts) {
  Start();
  EXPECT_EQ(view().range(), 1024);
  EXPECT_EQ(view().secondary_scale(), 1024);
  EXPECT_NE(Row(1).find("Nmile1024"), std::string::npos);
  EXPECT_NE(Row(1).find("Drawing  USA.MAP"), std::string::npos);
  EXPECT_EQ(Row(2).substr(2, 8), "3900.00N");
  EXPECT_EQ(Row(3).substr(1, 9), "09600.00W");
  EXPECT_EQ(vexo->state().display_mode, core::DisplayMode::kMap);
  // The real place of Dallas (32.78 N, 96.80 W): its name ends there, row 17, column 38, as the
  // map first placed its labels.
  view().features().overlaps = true;
  view().Redraw();
  EXPECT_EQ(Row(17).substr(32, 6), "Dallas");
  // Open water in the Gulf of Mexico and the Pacific has no map lines.
  EXPECT_EQ(Count(0, 370, 290, 395, 305), 26 * 16);
  EXPECT_EQ(Count(0, 5, 245, 20, 260), 16 * 16);
  // The cursor is drawn by exclusive-or: twice puts the picture back.
  int lit = Count(14, 310, 165, 330, 185);
  EXPECT_GT(lit, 0);
  view().ToggleCursorImage();
  EXPECT_EQ(Count(14, 310, 165, 330, 185), 0);
  view().ToggleCursorImage();
  EXPECT_EQ(Count(14, 310, 165, 330, 185), lit);
}

TEST_F(MapViewTest, ZoomStaysWithinItsBoundsAndDetailedMapsComeIn) {
  Start();
  view().SetView(39, 96, 8192);
  view().Zoom(2);
  EXPECT_EQ(view().range(), 8192);
  EXPECT_NE(Row(1).find("WORLD.MAP"), std::string::npos);
  view().SetView(39.26f, 76.54f, 0.125f);
  view().Zoom(0.5f);  // the detailed maps here are below 2400 units per degree
  EXPECT_EQ(view().range(), 0.125f);
  view().SetView(39.26f, 76.54f, 4);
  view().Redraw();
  EXPECT_NE(Row(1).find("BALTIM16.MAP"), std::string::npos);
}

TEST_F(MapViewTest, CursorStepsAndEsc) {
  Start();
  float k = view().projection().k;
  MoveCursor(*vexo, '6');
  EXPECT_NEAR(view().cursor_x() - 320, 20 * k, 0.01);
  PanMap(*vexo, 0, -5);  // Up
  EXPECT_NEAR(175 - view().cursor_y(), 5, 0.01);
  CursorToCentre(*vexo);
  EXPECT_FLOAT_EQ(view().cursor_x(), 320);
  EXPECT_FLOAT_EQ(view().cursor_lat(), 39);
}

TEST_F(MapViewTest, ZoomBarClicks) {
  Start();
  MoveCursor(*vexo, '6');  // the cursor away from the centre
  float lon = view().cursor_lon();
  Click(2, 320, 175);  // right button: the bar opens and keeps the cursor
  EXPECT_TRUE(view().zoom_bar_open());
  EXPECT_NE(Row(13).find("ZOOM .1 .2 .5  1  2  4  8  16"), std::string::npos);
  Click(1, 320, 175);  // x 320: factor 1, centred on the kept cursor
  EXPECT_FALSE(view().zoom_bar_open());
  EXPECT_EQ(view().range(), 1024);
  EXPECT_FLOAT_EQ(view().centre_lon(), lon);
  Click(2, 100, 100);
  Click(1, 296, 175);  // x 296: the range halves
  EXPECT_EQ(view().range(), 512);
}

TEST_F(MapViewTest, ClicksWithinAFifthOfASecondAreIgnored) {
  Start();
  platform::MouseState& m = vexo->platform().mouse();
  m.present = true;
  m.x = 50;
  m.y = 20;
  m.buttons = 1;
  EXPECT_EQ(view().MouseKey(), "P");  // the top-left corner: the station list
  m.buttons = 0;
  view().MouseKey();
  m.buttons = 1;
  EXPECT_EQ(view().MouseKey(), "");
  vexo->platform().Sleep(0.25);
  EXPECT_EQ(view().MouseKey(), "P");
}

TEST_F(MapViewTest, TheWheelZoomsAtThePointerAndADragPans) {
  Start();
  platform::MouseState& m = vexo->platform().mouse();
  m.present = true;
  // A wheel step away from the user zooms in by the PgDn step, centred on the pointer's place.
  m.x = 420;
  m.y = 100;
  m.wheel = 1;
  const float lat = LatAtY(view().projection(), 100), lon = LonAtX(view().projection(), 420);
  EXPECT_EQ(view().MouseKey(), platform::Extended(platform::scan::kPgDn));
  EXPECT_EQ(m.wheel, 0);
  EXPECT_FLOAT_EQ(view().cursor_lat(), lat);
  EXPECT_FLOAT_EQ(view().cursor_lon(), lon);
  view().Zoom(0.5f);  // what the key does on the map
  EXPECT_EQ(view().range(), 512);
  EXPECT_FLOAT_EQ(view().centre_lat(), lat);
  EXPECT_FLOAT_EQ(view().centre_lon(), lon);
  m.wheel = -1;
  EXPECT_EQ(view().MouseKey(), platform::Extended(platform::scan::kPgUp));

  // A drag with the left button: the place under the press comes to the release point.
  const float centre_lon = view().centre_lon(), centre_lat = view().centre_lat();
  const float lon_at_200 = LonAtX(view().projection(), 200);
  const float lat_at_120 = LatAtY(view().projection(), 120);
  vexo->platform().Sleep(0.3);
  m.x = 200;
  m.y = 120;
  m.buttons = 1;
  EXPECT_EQ(view().MouseKey(), "") << "a press on the map waits for its release";
  m.x = 300;
  m.y = 150;
  EXPECT_EQ(view().MouseKey(), "");
  m.buttons = 0;
  EXPECT_EQ(view().MouseKey(), "") << "a drag is no click";
  // Within a pixel or two: the new centre latitude narrows the degrees of longitude a little.
  EXPECT_NEAR(LonAtX(view().projection(), 300), lon_at_200, 0.05);
  EXPECT_NEAR(LatAtY(view().projection(), 150), lat_at_120, 1e-3);
  EXPECT_GT(view().centre_lon(), centre_lon) << "dragged right: the view moved west";
  EXPECT_GT(view().centre_lat(), centre_lat) << "dragged down: the view moved north";

  // A press let go where it was is Enter, with the cursor there.
  vexo->platform().Sleep(0.3);
  m.x = 250;
  m.y = 200;
  m.buttons = 1;
  EXPECT_EQ(view().MouseKey(), "");
  m.buttons = 0;
  EXPECT_EQ(view().MouseKey(), "\r");
  EXPECT_FLOAT_EQ(view().cursor_x(), 250);
}

TEST_F(MapViewTest, ClicksOnAListPagePickTheRowUnderThePointer) {
  Start();
  vexo->state().display_mode = core::DisplayMode::kPosits;
  vexo->db().pages().cursor_y = 4.5f * 14;
  platform::MouseState& m = vexo->platform().mouse();
  m.x = 200;
  m.y = 120;
  m.buttons = 1;
  EXPECT_EQ(view().MouseKey(), "\r");
  EXPECT_FLOAT_EQ(vexo->db().pages().cursor_y, 120);
  m.buttons = 0;
  view().MouseKey();
  vexo->platform().Sleep(0.3);
  m.y = 150;
  m.buttons = 2;
  EXPECT_EQ(view().MouseKey(), platform::Extended(platform::scan::kHome));
  EXPECT_FLOAT_EQ(vexo->db().pages().cursor_y, 150);
}

TEST_F(MapViewTest, FitAllStations) {
  Start();
  stations::Database& db = vexo->db();
  Station(1, "3906.00N", "07636.00W");
  db.set_station_count(1);
  FitAllStations(*vexo);  // one station besides the own: nothing
  EXPECT_EQ(view().range(), 1024);
  Station(2, "3906.00N", "07636.00W");
  db.set_station_count(2);
  FitAllStations(*vexo);
  EXPECT_EQ(view().range(), 2);
  EXPECT_FLOAT_EQ(view().centre_lat(), 39.1f);
  EXPECT_FLOAT_EQ(view().centre_lon(), 76.6f);
  // Stations without positions: the view stays.
  db.position_line(1).Assign("N1ABC");
  db.position_line(2).Assign("N2ABC");
  FitAllStations(*vexo);
  EXPECT_EQ(view().range(), 2);
  EXPECT_FLOAT_EQ(view().centre_lat(), 39.1f);
}

TEST_F(MapViewTest, PresetsAndTheStartUpView) {
  Start();
  EXPECT_FALSE(RecallView(*vexo, 3));
  vexo->platform().PushKey("7");
  vexo->platform().PushKey("\r");
  view().SetView(45, 100, 512);
  view().SavePresetPrompt();
  EXPECT_EQ(view().preset(7).range, 512);
  view().SetView(30, 90, 64);
  EXPECT_TRUE(RecallView(*vexo, 7));
  EXPECT_FLOAT_EQ(view().centre_lat(), 45);
  EXPECT_EQ(view().secondary_scale(), 512);
  RestoreHomeView(*vexo);
  EXPECT_FLOAT_EQ(view().centre_lat(), 39);
  EXPECT_EQ(view().range(), 1024);
}

TEST_F(MapViewTest, PerspectiveBendsTheCursorAndShowsTheAltitudeScale) {
  Start();
  TogglePerspective(*vexo);
  EXPECT_FLOAT_EQ(view().cursor_y(), 175 + 61250.0f / 525);  // y 175 bent
  EXPECT_NE(Row(3).find("ALT(ft)"), std::string::npos);
  EXPECT_NE(Row(23).find("F4-UP"), std::string::npos);
  TogglePerspective(*vexo);
  EXPECT_FLOAT_EQ(view().cursor_y(), 175);
}

TEST_F(MapViewTest, AutoTrackRecentresWithItsNotice) {
  Start();
  EXPECT_FALSE(view().AutoTrack(39.5f, 96));
  EXPECT_TRUE(view().AutoTrack(20, 96));
  EXPECT_FLOAT_EQ(view().centre_lat(), 20 - 1024 * 0.7f / 75);  // it came from the north
  EXPECT_NE(Row(1).find("   AUTO-TRACK MODE IS ON"), std::string::npos);
}

TEST_F(MapViewTest, MapsMenuFeaturesAndBorders) {
  Start();
  auto menu = [&](std::initializer_list<const char*> keys) {
    for (const char* k : keys) vexo->platform().PushKey(k);
    MapsMenu(*vexo);
  };
  menu({"f", "l"});
  EXPECT_FALSE(view().features().labels);
  EXPECT_NE(Row(1).find("Features OFF = L "), std::string::npos);
  EXPECT_EQ(Row(17).find("Dallas"), std::string::npos);
  menu({"F", "A"});  // All off: labels, roads and water go too
  EXPECT_NE(Row(1).find("Features OFF = A L R W "), std::string::npos);
  menu({"F", "A"});
  EXPECT_TRUE(view().features().labels && view().features().roads && !view().features().dim);
  menu({"P", "B"});
  EXPECT_EQ(view().secondary_scale(), 512);
  EXPECT_NE(Row(24).find(" Showing BORDERS of all MAPS in  MAPLIST.USA  file with ranges of "
                         "about 512mi."),
            std::string::npos);
  BackToMap(*vexo);
  EXPECT_EQ(view().border_display(), BorderDisplay::kOff);
  EXPECT_EQ(view().secondary_scale(), 1024);
  // Lock: the view keeps its slot wherever it goes.
  menu({"L"});
  EXPECT_EQ(view().map_lock(), float(view().files().current_slot()));
  view().SetView(50, -10, 1024);
  view().Redraw();
  EXPECT_NE(Row(1).find("USA.MAP"), std::string::npos);
}

TEST_F(MapViewTest, MapsMenuZoomAndAlternate) {
  Start();
  vexo->platform().PushKey("U");
  MapsMenu(*vexo);
  EXPECT_EQ(view().range(), 2048);
  vexo->platform().PushKey("D");
  MapsMenu(*vexo);
  EXPECT_EQ(view().range(), 1024);
  // The map chosen before the present one is drawn over it, then the next redraw chooses again.
  const MapList& list = view().files().list();
  std::string alternate(core::RTrim(list.maps[view().files().alternate()].name));
  ASSERT_NE(view().files().alternate(), view().files().chosen());
  vexo->platform().PushKey("O");
  vexo->platform().PushKey("A");
  MapsMenu(*vexo);
  EXPECT_NE(Row(1).find("Drawing  " + alternate), std::string::npos);
  EXPECT_EQ(view().overlay_mode(), kOverlayNormal);
  view().Redraw();
  EXPECT_NE(Row(1).find("Drawing  USA.MAP"), std::string::npos);
}

TEST_F(MapViewTest, StepThroughStationsWrapsRound) {
  Start();
  Station(1, "3906.00N", "07636.00W");
  Station(2, "3906.00N", "07636.00W");
  vexo->db().set_station_count(2);
  StepStation(*vexo, '+');
  EXPECT_EQ(vexo->db().hooked_station(), 1);
  StepStation(*vexo, '+');
  StepStation(*vexo, '+');
  EXPECT_EQ(vexo->db().hooked_station(), 1);  // past the last: back to row 1
  StepStation(*vexo, '-');
  EXPECT_EQ(vexo->db().hooked_station(), 2);
}

// "+" with the pointer parked in the top-left corner: the next station is hooked and named, the
// map cursor goes to it, the pointer resting where it was does not pull the cursor back, and
// Enter then finds the station under the cursor (and unhooks it); only a station off the map
// gives the off-screen note.
TEST_F(MapViewTest, StepStationUsesTheMapCursorNotAParkedPointer) {
  Start();
  platform::MouseState& m = vexo->platform().mouse();
  m.x = 0;
  m.y = 0;
  view().MouseKey();
  ASSERT_GT(view().cursor_lat(), 45);  // the cursor went with the pointer to the corner
  Station(1, "3906.00N", "07636.00W");
  Station(2, "5000.00N", "00500.00E");  // Europe: off this map
  vexo->db().set_station_count(2);
  const int rows = vexo->display().text_rows;
  StepStation(*vexo, '+');
  EXPECT_EQ(vexo->db().hooked_station(), 1);
  EXPECT_EQ(Row(rows - 3).substr(0, 15), " Hooked N1ABC  ");
  EXPECT_EQ(Row(rows).find("OFF SCREEN"), std::string::npos) << Row(rows);
  EXPECT_NEAR(view().cursor_lat(), 39.1f, 0.001f);
  EXPECT_NEAR(view().cursor_lon(), 76.6f, 0.001f);
  view().MouseKey();
  EXPECT_NEAR(view().cursor_lat(), 39.1f, 0.001f);
  lists::PickAtCursor(*vexo);
  EXPECT_EQ(vexo->db().hooked_station(), -1);
  StepStation(*vexo, '+');
  EXPECT_EQ(vexo->db().hooked_station(), 2);
  EXPECT_NE(Row(rows).find("NOTE:  STATION IS OFF SCREEN."), std::string::npos) << Row(rows);
}

}  // namespace
}  // namespace maps
