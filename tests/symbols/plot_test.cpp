// Station plotting: what DrwUnit draws for P-LIST rows on a map at 39.3 N 76.6 W.
#include "symbols/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/basic.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"
#include "symbols/geo.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"

namespace symbols {
namespace {

constexpr float kLat = 39.3f, kLon = 76.6f;
constexpr char kNow[] = "221200z";  // the present UTC stamp of every test

// A position line: call, kind, stamp DDHHMM + suffix, position, symbol, extension, comment.
std::string Line(std::string_view call, char kind, std::string_view stamp, std::string_view lat,
                 char table, std::string_view lon, char code, std::string_view ext = "       ",
                 std::string_view comment = "") {
  return core::Pad(call, 9) + " " + kind + std::string(stamp) + std::string(lat) + table +
         std::string(lon) + code + core::Pad(ext, 7) + std::string(comment);
}
// The centre of the view as position texts.
constexpr char kCentreLat[] = "3918.00N";
constexpr char kCentreLon[] = "07636.00W";

struct PlotTest : ::testing::Test, testing_support::VexoFixture {
  PlotTest() {
    vexo->state().utc_stamp = kNow;
    vexo->settings().dr = false;
    vexo->settings().link_mode = false;
    View(64);
  }
  void View(float range) {
    vexo->map_view().SetView(kLat, kLon, range);
    vexo->map_view().ComputeScales();
  }
  int Put(const std::string& line) {
    stations::Database& db = vexo->db();
    const int row = db.station_count() + 1;
    db.set_station_count(row);
    db.position_line(row).Assign(line);
    return row;
  }
  Plotted Plot(int row, CallKind call_kind = CallKind::kRedraw, bool erase = false) {
    return DrwUnit(*vexo, erase, row, vexo->symbols().display_filter().mode, call_kind);
  }
  platform::Screen& screen() { return vexo->screen(); }
  int Count(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += screen().Point(x, y) == colour;
    }
    return n;
  }
  int Drawn(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += screen().Point(x, y) > 0;
    }
    return n;
  }
  float Cos() { return vexo->map_view().cos_lat(); }
};

TEST_F(PlotTest, AnAmbiguousPositionWaitsForAWiderRange) {
  // Tenths of a minute left out: column 35 blank.
  const int row = Put(Line("W3AMB", '!', "221200z", "3918.0 N", '/', "07636.0 W", '-'));
  View(4);
  EXPECT_EQ(Plot(row), Plotted::kHidden);
  EXPECT_EQ(Drawn(300, 160, 340, 190), 0);
  View(8);
  EXPECT_EQ(Plot(row), Plotted::kDrawn);
  EXPECT_GT(Drawn(300, 160, 340, 190), 20);

  const auto hidden_at = [](std::string_view lon, float range) {
    stations::Line l(Line("X", '!', "221200z", kCentreLat, '/', lon, '-'));
    return TooAmbiguous(l, range);
  };
  // Minutes only: the decimal point and the decimals blank (column 33), below range 128.
  EXPECT_TRUE(hidden_at("07636   W", 64));
  EXPECT_FALSE(hidden_at("07636   W", 128));
  // Degrees only: columns 31-32 blank too, below range 512.
  EXPECT_TRUE(hidden_at("076     W", 256));
  EXPECT_FALSE(hidden_at("076     W", 512));
}

TEST_F(PlotTest, ColoursByKindAgeAndMarks) {
  struct Case {
    char kind;
    char table, code;
    std::string_view stamp;
    std::string_view comment;
    CallKind call_kind;
    int colour;
  };
  const Case cases[] = {
      {'@', '/', '-', "221200z", "", CallKind::kRedraw, 15},
      {'=', '/', '-', "221200z", "", CallKind::kRedraw, 15},
      {'*', '/', '-', "221200z", "", CallKind::kRedraw, 13},
      {'!', '/', '-', "221200z", "", CallKind::kRedraw, 7},
      {'+', '/', '-', "221200z", "", CallKind::kRedraw, 14},  // own object being uplinked: yellow
      {'_', '/', '-', "221200z", "", CallKind::kRedraw, 8},   // own object killed: grey
      {'-', '/', '-', "221200z", "", CallKind::kRedraw, 8},
      {'?', '/', '-', "221200z", "", CallKind::kRedraw, 12},
      {'@', '/', '-', "221200z", "", CallKind::kOldPosition, 1},
      {'@', '/', '_', "221200z", "", CallKind::kRedraw, 9},
      {'@', '\\', '_', "221200z", "", CallKind::kRedraw, 10},
      {'@', 'S', '#', "221200z", "", CallKind::kRedraw, 10},
      {'@', '/', '#', "221200z", "", CallKind::kRedraw, 15},
      {'@', '/', '#', "221200z", "relay WIDE-R", CallKind::kRedraw, 10},
      {'@', '/', '#', "221200z", "relay W-R", CallKind::kRedraw, 10},
      {'@', '/', '#', "221200z", "WIDE1-1 WX W-", CallKind::kRedraw, 15},  // a W, no mark
      {'@', '/', '-', "221200z", "      /M5/", CallKind::kRedraw, 14},
      {'@', '/', '-', "220900z", "", CallKind::kRedraw, 8},   // three hours old
      {'*', '/', '-', "220900z", "", CallKind::kRedraw, 13},  // objects do not age
      {'+', '/', '-', "220900z", "", CallKind::kRedraw, 14},
  };
  for (const Case& c : cases) {
    stations::Line l(
        Line("W3COL", c.kind, c.stamp, kCentreLat, c.table, kCentreLon, c.code, "", c.comment));
    ColourRules rules;
    rules.call_kind = c.call_kind;
    rules.age_h = AgeHours(l, kNow, -5);
    EXPECT_EQ(StationColour(l, rules), c.colour) << l.view();
  }
  stations::Line old(Line("W3COL", '@', "220900z", kCentreLat, '/', kCentreLon, '-'));
  ColourRules rules;
  rules.age_h = 3;
  rules.age_dimming = false;
  EXPECT_EQ(StationColour(old, rules), 15) << "Fade-gray off";
  rules.age_dimming = true;
  rules.call_kind = CallKind::kNewReport;
  rules.link_mode = true;
  rules.age_h = 0;
  EXPECT_EQ(StationColour(old, rules), 12) << "a new report in link mode";
}

TEST_F(PlotTest, AgeAcrossTheMonthAndTimeZones) {
  struct Case {
    std::string_view stamp;
    std::string_view now;
    float age;
  };
  const Case cases[] = {
      {"221130z", "221200z", 0.5f},
      {"312300z", "010100z", 2},      // yesterday was the last of the month
      {"220600/", "221200z", 1},      // local time 5 hours behind UTC: 11:00 UTC
      {"113000h", "221200z", 0.5f},   // HHMMSS of today
      {"200000z", "221200z", 48},     // held at two days
      {"221300z", "221200z", 0},      // a clock ahead of ours
      {"******z", "221200z", 48},     // no position yet
      {"2211 3z", "221200z", 0.95f},  // a blank in a field is passed over: minute 3
  };
  for (const Case& c : cases) {
    stations::Line l(Line("W3AGE", '@', c.stamp, kCentreLat, '/', kCentreLon, '-'));
    EXPECT_NEAR(AgeHours(l, c.now, -5), c.age, 0.01) << c.stamp;
  }
}

TEST_F(PlotTest, AnOldFixedStationIsGreyWithoutLabelOrVector) {
  // Its vector runs north-east, clear of the label's text row.
  const int fresh = Put(Line("W3NEW", '!', "221200z", kCentreLat, '/', kCentreLon, '-', "045/030"));
  Plot(fresh);
  EXPECT_NE(screen().GridRow(13).find("W3NEW"), std::string::npos);
  const float reach = std::log(32.0f) * 9 * 0.8f * 0.7071f;
  const int vx = int(320 + reach / Cos()), vy = int(175 - reach);
  EXPECT_GT(Count(15, vx - 1, vy - 1, vx + 1, vy + 1), 0) << "its vector";

  screen().Cls();
  const int old = Put(Line("W3OLD", '!', "220900z", kCentreLat, '/', kCentreLon, '-', "045/030"));
  Plot(old);
  EXPECT_GT(Count(8, 310, 165, 330, 185), 10);
  EXPECT_EQ(Count(7, 300, 160, 340, 190), 0);
  EXPECT_EQ(screen().GridRow(13).find("W3OLD"), std::string::npos);
  EXPECT_EQ(Count(15, vx - 1, vy - 1, vx + 1, vy + 1), 0) << "no vector";
}

TEST_F(PlotTest, ACarsVectorAndAWeatherStationsWind) {
  // 090 at 30: LOG(32) x 9 = 31 pixels east, divided by the cosine of the latitude. The labels,
  // which would cover it, are off.
  vexo->map_view().features().calls = false;
  const int car = Put(Line("W3CAR-9", '@', "221200z", kCentreLat, '/', kCentreLon, '>', "090/030"));
  Plot(car);
  const float end = 320 + std::log(32.0f) * 9 / Cos();
  EXPECT_EQ(screen().Point(int(end) - 2, 175), 15);
  EXPECT_EQ(screen().Point(int(end) + 3, 175), 0);
  const Vector& v = vexo->symbols().last_vector();
  EXPECT_EQ(v.x2, int(std::lround(end)));
  EXPECT_EQ(v.y2, 175);

  // A weather station's extension is its wind: 270 at 10 points west; calm draws none.
  screen().Cls();
  const int wx = Put(Line("W3WX", '@', "221200z", kCentreLat, '/', kCentreLon, '_', "270/010"));
  Plot(wx);
  const int west = int(320 - std::log(12.0f) * 9 / Cos());
  EXPECT_EQ(screen().Point(west + 2, 175), 15);
  EXPECT_EQ(Count(15, 326, 170, 360, 180), 0) << "nothing white east of it";
  screen().Cls();
  vexo->db().position_line(wx).Assign(
      Line("W3WX", '@', "221200z", kCentreLat, '/', kCentreLon, '_', "270/000"));
  Plot(wx);
  EXPECT_EQ(Drawn(290, 174, 313, 176), 0) << "no vector at wind speed 0";
  EXPECT_GT(Count(9, 310, 165, 330, 185), 10) << "the station itself, light blue";
}

TEST_F(PlotTest, AStationJustOffTheEdgeIsNotDrawn) {
  // The east edge of the on-screen test lies range / (cosLat x 40) degrees from the centre.
  const float edge = 64 / (Cos() * 40);
  auto lon_text = [](float lon) {
    const int deg = int(lon);
    const float min = (lon - deg) * 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d%05.2fW", deg, min);
    return std::string(buf);
  };
  const int inside =
      Put(Line("W3IN", '@', "221200z", kCentreLat, '/', lon_text(kLon - edge * 0.9f), '-'));
  const int outside =
      Put(Line("W3OUT", '@', "221200z", kCentreLat, '/', lon_text(kLon - edge * 1.02f), '-'));
  EXPECT_EQ(Plot(inside), Plotted::kDrawn);
  EXPECT_EQ(Plot(outside), Plotted::kOffScreen);
  EXPECT_FALSE(DrawStation(*vexo, outside));
  EXPECT_TRUE(DrawStation(*vexo, inside));
}

TEST_F(PlotTest, TheOldPositionIsABlueMarkUntilTheNextRedraw) {
  const int row = Put(Line("W3MOV", '@', "221200z", kCentreLat, '/', kCentreLon, '-'));
  DrawUnit(*vexo, row, stations::DrawCall::kOldPosition);
  EXPECT_GT(Count(1, 310, 165, 330, 185), 10);
  EXPECT_EQ(Count(15, 310, 165, 330, 185), 0);
  EXPECT_NE(screen().GridRow(13).find("W3MOV"), std::string::npos);
}

TEST_F(PlotTest, TheDisplayFilterAndTheSpecialFlag) {
  const int house = Put(Line("W3HOME", '@', "221200z", kCentreLat, '/', kCentreLon, '-'));
  DisplayFilter& filter = vexo->symbols().display_filter();
  filter.on = true;
  filter.mode = "DoM";
  EXPECT_EQ(Plot(house), Plotted::kHidden);
  vexo->db().position_line(house).SetAt(10, 'S');
  EXPECT_EQ(Plot(house), Plotted::kDrawn);
  filter.on = false;
  vexo->db().position_line(house).SetAt(10, ' ');
  EXPECT_EQ(Plot(house), Plotted::kDrawn);
}

TEST_F(PlotTest, DeadReckoningMovesAStationAlongItsCourse) {
  vexo->settings().dr = true;
  // An hour ago at 30 knots due north: 30 nautical miles, half a degree.
  const int row = Put(Line("W3DR", '/', "221100z", kCentreLat, '/', kCentreLon, '>', "360/030"));
  Plot(row);
  const int y = int(std::lround(vexo->map_view().Yval(kLat + 0.5f)));
  EXPECT_GT(Count(11, 305, y - 8, 335, y + 8), 10) << "the car, light cyan, half a degree north";
  EXPECT_EQ(screen().Point(320, (175 + y) / 2), 7) << "the grey line from where it was";
  EXPECT_GT(Count(15, 315, 170, 325, 180), 0) << "the white ring where it reported";

  const GeoPoint p = PointAtDistance(kLat, kLon, 90, 60);
  EXPECT_NEAR(p.lat, kLat, 0.01);
  EXPECT_NEAR(p.lon, kLon - 1 / std::cos(kLat * 3.14159f / 180), 0.01) << "a degree of arc east";
}

TEST(PointAtDistance, WrapsLongitudesAsTheRemainderDoes) {
  // The point worked out with the library's remainder: what the shortcut must give, bit for bit,
  // near the date line, across it and far round the globe.
  const auto plain = [](float lat, float lon_w, float bearing_deg, float distance_nm) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double d = double(distance_nm) / 60.0 * kRad;
    const double p1 = lat * kRad, b = bearing_deg * kRad;
    const double sp2 = std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b);
    const double east =
        std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * sp2);
    return float(std::fmod(lon_w - east / kRad + 540.0, 360.0) - 180.0);
  };
  uint32_t seed = 99;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(n));
  };
  for (int i = 0; i < 20000; ++i) {
    const float lat = float(next(17999) - 8999) / 100;
    const float lon =
        i % 4 == 0 ? float(next(2) ? 180 : -180) - float(next(100)) / 1000 * (next(2) ? 1 : -1)
                   : float(next(36000) - 18000) / 100;
    const float bearing = float(next(3600)) / 10;
    const float distance = i % 8 == 0 ? float(next(20000)) : float(next(3000)) / 10;
    ASSERT_EQ(PointAtDistance(lat, lon, bearing, distance).lon, plain(lat, lon, bearing, distance))
        << lat << " " << lon << " " << bearing << " " << distance;
  }
}

TEST_F(PlotTest, AnAreaObjectIsABoxToItsCornerAndStaysPut) {
  vexo->settings().dr = true;
  // Course 420: type 4 (a box), a = 20; speed 430: colour 4, b = 30. The corner lies 400 / 1500
  // degrees north and 900 / 1500 degrees west. Five minutes old at "430 knots": dead reckoning
  // must not move it.
  const int row = Put(Line("AREA", '*', "221155z", kCentreLat, '\\', kCentreLon, 'l', "420/430"));
  EXPECT_EQ(Plot(row), Plotted::kDrawn);
  const maps::MapView& view = vexo->map_view();
  const int cx = int(std::lround(view.Xval(kLon + 900.0f / 1500)));
  const int cy = int(std::lround(view.Yval(kLat + 400.0f / 1500)));
  EXPECT_EQ(screen().Point(320, 175), 4);
  EXPECT_EQ(screen().Point(cx, cy), 4);
  EXPECT_EQ(screen().Point(cx, 175), 4);
  EXPECT_EQ(screen().Point((cx + 320) / 2, (cy + 175) / 2), 0) << "an outline";
  EXPECT_EQ(Count(15, 310, 165, 330, 185), 0) << "no dead-reckoning ring";
}

TEST_F(PlotTest, TheBearingLineOfADirectionFinder) {
  View(16);
  // Bearing 000, range digit 3 (8 miles, 0.116 degrees north), quality 9: a solid yellow line.
  const int df = Put(Line("W3DF", '@', "221200z", kCentreLat, '/', kCentreLon, '\\', "000/000",
                          "/000/939/DFreport"));
  Plot(df);
  const int top = int(std::lround(vexo->map_view().Yval(kLat + 8 * 0.868976f / 60)));
  EXPECT_EQ(Count(14, 320, top + 2, 320, 160), 160 - top - 1);
  EXPECT_EQ(screen().Point(320, top - 2), 0);
  // Quality 2 dashes it; "TD" in columns 46-47 draws it light blue.
  screen().Cls();
  vexo->db().position_line(df).Set(52, 1, "2");
  Plot(df);
  const int dashed = Count(14, 320, top + 2, 320, 160);
  EXPECT_GT(dashed, 10);
  EXPECT_LT(dashed, (160 - top) * 3 / 4);
  screen().Cls();
  vexo->db().position_line(df).Set(46, 2, "TD");
  Plot(df);
  EXPECT_GT(Count(9, 320, 110, 320, 160), 10);
  // All three bearing digits count: 090 points east.
  screen().Cls();
  vexo->db().position_line(df).Set(46, 7, "090/939");
  Plot(df);
  EXPECT_GT(Count(14, 322, 174, 399, 176), 30);
  EXPECT_EQ(Count(14, 319, 110, 321, 170), 0);
}

TEST_F(PlotTest, AnAltitudeStalkInThePerspectiveView) {
  maps::MapView& view = vexo->map_view();
  view.set_perspective(true);
  view.set_secondary_scale(64);
  // The centre bends to (320, 292); 10000 ft at secondary scale 64 stand 36 pixels higher.
  const int row = Put(
      Line("N3AIR", '@', "221200z", kCentreLat, '/', kCentreLon, '^', "", "climbing /A=010000"));
  Plot(row);
  EXPECT_EQ(screen().Point(320, 275), 7) << "the stalk";
  EXPECT_EQ(screen().Point(323, 292), 15) << "the white ring on the ground";
  EXPECT_GT(Count(15, 310, 246, 330, 266), 10) << "the aircraft at the top";
}

TEST_F(PlotTest, LabelsSitRightOfTheSymbol) {
  const int row = Put(Line("W3LBL-12", '@', "221200z", kCentreLat, '/', kCentreLon, '-'));
  Plot(row);
  // Row (175 + 1) / 14 = 12.6 -> 13, column 320 / 8 + 3 = 43.
  EXPECT_EQ(screen().GridRow(13).substr(42, 8), "W3LBL-12");
  screen().Cls();
  vexo->map_view().features().calls = false;
  Plot(row);
  EXPECT_EQ(screen().GridRow(13).find("W3LBL"), std::string::npos);
  // A weather display mode forces the labels on.
  vexo->settings().wx_display_mode = 1;
  Plot(row);
  EXPECT_NE(screen().GridRow(13).find("W3LBL"), std::string::npos);
}

}  // namespace
}  // namespace symbols
