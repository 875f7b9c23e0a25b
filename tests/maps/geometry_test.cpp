#include "maps/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace maps {
namespace {

Projection At(float lat, float lon, float range) { return MakeProjection(lat, lon, range, 1, 175); }

TEST(Projection, TwoRangesFromTheCentreStillProjectJustBeyondIsFarOff) {
  Projection p = At(39, 77, 1);
  struct Case {
    float lon, x;
  } cases[] = {
      {79, 320 - 2 * p.s * p.k}, {79.01f, -kFarOff}, {75, 320 + 2 * p.s * p.k}, {74.99f, kFarOff}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Xval(p, c.lon), c.x) << c.lon;
  EXPECT_FLOAT_EQ(Yval(p, 41), 175 - 2 * p.s);
  EXPECT_FLOAT_EQ(Yval(p, 41.01f), -kFarOff);
  EXPECT_FLOAT_EQ(Yval(p, 36.99f), kFarOff);
}

TEST(Projection, WestPositiveLongitudeIsLeftOfCentreAndTheInverseIsExact) {
  Projection p = At(39, 77, 64);
  EXPECT_LT(Xval(p, 78), 320);
  EXPECT_GT(Xval(p, 76), 320);
  EXPECT_LT(Yval(p, 40), 175);  // north is up
  EXPECT_NEAR(LonAtX(p, Xval(p, 76.3f)), 76.3f, 1e-4);
  EXPECT_NEAR(LatAtY(p, Yval(p, 38.2f)), 38.2f, 1e-4);
  // The scales: 57.296 for the cosine, 480/350 for the pixel aspect.
  EXPECT_FLOAT_EQ(p.cos_lat, std::cos(39.0f / 57.296f));
  EXPECT_FLOAT_EQ(p.k, 1.3714286f * p.cos_lat);
  EXPECT_FLOAT_EQ(p.s, 10000.0f / 64);
}

TEST(RangeRules, PowerOfTwoAndClamps) {
  EXPECT_EQ(PowerOfTwoBelow(100), 64);
  EXPECT_EQ(PowerOfTwoBelow(128), 128);
  EXPECT_EQ(PowerOfTwoBelow(8192), 8192);
  EXPECT_EQ(PowerOfTwoBelow(0.125f), 0.125f);
  EXPECT_EQ(PowerOfTwoBelow(0.2f), 0.125f);
  EXPECT_EQ(PowerOfTwoBelow(0), kMinRange);
  // PgUp at 8192; PgDn at 0.125 on an ordinary map and on a detailed one.
  EXPECT_EQ(ClampRange(8192 * 2, 10), 8192);
  EXPECT_EQ(ClampRange(0.0625f, 2399), 0.125f);
  EXPECT_EQ(ClampRange(0.0625f, 2400), 0.0625f);
  EXPECT_EQ(ClampRange(0.015625f, 2400), 0.03125f);
  EXPECT_EQ(ClampRange(64, 10), 64);
}

TEST(ZoomBar, FactorByClickPosition) {
  EXPECT_EQ(ZoomBarFactor(320), 1);
  EXPECT_EQ(ZoomBarFactor(296), 0.5f);
  EXPECT_EQ(ZoomBarFactor(240), 0.125f);  // ".1"
  EXPECT_EQ(ZoomBarFactor(420), 16);      // "16"
}

TEST(Perspective, BottomEdgeKeepsItsWidthTopIsHalved) {
  Perspective t = Perspective::For(1, 175);
  float x = 100, y = 350;
  t.Bend(x, y);
  EXPECT_FLOAT_EQ(x, 100);
  EXPECT_FLOAT_EQ(y, 350);
  x = 100, y = 0;
  t.Bend(x, y);
  EXPECT_FLOAT_EQ(y, 262.5f);
  EXPECT_FLOAT_EQ(x, 160 + 100 / 2.0f);
  x = 0, y = 1000;  // limited to 360 first
  t.Bend(x, y);
  EXPECT_TRUE(std::isfinite(y));
}

TEST(Locator, SixCharacters) {
  EXPECT_EQ(Locator(39.1f, 76.6f), "FM19qc");
  EXPECT_EQ(Locator(-33.9f, -151.2f), "QF56oc");  // Sydney, east longitude
  // A longitude on an even degree lies on the west edge of a square: subsquare a, not y.
  EXPECT_EQ(Locator(39.1f, 76.0f).substr(0, 5), "FM29a");
}

TEST(GreatCircle, DistanceAndBearing) {
  struct Case {
    float lat1, lon1, nm, bearing;
  } cases[] = {
      {1, 0, 60, 0},     // north, same longitude
      {-1, 0, 60, 180},  // south
      {0, 1, 60, 270},   // west (west-positive)
      {0, -1, 60, 90},   // east
  };
  for (const Case& c : cases) {
    DistanceBearing d = GreatCircle(0, 0, c.lat1, c.lon1);
    EXPECT_NEAR(d.distance_nm, c.nm, 0.1) << c.lat1 << "," << c.lon1;
    EXPECT_NEAR(d.bearing_deg, c.bearing, 0.1) << c.lat1 << "," << c.lon1;
  }
  DistanceBearing same = GreatCircle(39, 77, 39, 77);
  EXPECT_EQ(same.distance_nm, 0);
}

TEST(FitView, StationsFramed) {
  LatLon one[] = {{39, 77}};
  EXPECT_FALSE(FitView(1, one));  // one station besides the own station: nothing
  LatLon same[] = {{39, 77}, {39, 77}};
  auto v = FitView(2, same);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->range, 2);
  EXPECT_FLOAT_EQ(v->lat, 39);
  EXPECT_FLOAT_EQ(v->lon, 77);
  // Stations without positions are left out; with none left the view stays.
  LatLon none[] = {{0, 0}, {39, 0}};
  EXPECT_FALSE(FitView(2, none));
  LatLon spread[] = {{38, 76}, {40, 78}};  // h = 1: r = 61 -> 64 * 2
  auto w = FitView(2, spread);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->range, 64);
  EXPECT_FLOAT_EQ(w->lat, 39);
}

TEST(AutoTrack, StationLandsOnTheInnerFrame) {
  Projection p = At(39, 77, 75);  // half-height 0.7 degrees
  float lat = 39, lon = 77;
  EXPECT_FALSE(RecentreOn(p, 39.5f, 77, lat, lon));
  EXPECT_TRUE(RecentreOn(p, 41, 77, lat, lon));
  EXPECT_FLOAT_EQ(lat, 41 + 0.7f);  // it came from the south
  EXPECT_FLOAT_EQ(lon, 77);
}

TEST(Readouts, ScaleBoxAndBar) {
  EXPECT_EQ(ScaleBoxText(64, false), "Nmile  64");
  EXPECT_EQ(ScaleBoxText(0.125f, false), "Nmile.125");
  EXPECT_EQ(ScaleBoxText(4, true), "KiloM   8");
  EXPECT_EQ(ScaleBoxText(8, true), "KiloM  15");
  EXPECT_EQ(ScaleBarText(64, false), " <--- 64 Statute Mi ---> ");
  EXPECT_EQ(ScaleBarText(8, false), " <--- 8 Statute Mi --->  ");
}

TEST(Readouts, NumbersTooLongForTheirPlaceKeepTheirLeadingDigits) {
  EXPECT_EQ(ScaleBoxText(8192, false), "Nmile8192");
  EXPECT_EQ(ScaleBoxText(0.0625f, false), "Nmile.062");
  EXPECT_EQ(ScaleBoxText(0.03125f, false), "Nmile.031");
  EXPECT_EQ(ScaleBoxText(8192, true), "Km  15360");
  EXPECT_EQ(ScaleBarText(8192, true), " <--13181 Kilometers --> ");
  EXPECT_EQ(ScaleBarText(4096, true), " <-- 6590 Kilometers --> ");
  EXPECT_EQ(ScaleBarText(1024, false), " <-- 1024 Statute Mi --> ");
  EXPECT_EQ(ScaleBarText(0.125f, false), " <-- .125 Statute Mi --> ");
  EXPECT_EQ(ScaleBarText(64, true), " <-- 102. Kilometers --> ");
}

// Every range the view can take, in both units: the scale box readout fills its nine columns
// and the bar keeps both arrow points between a leading and a trailing blank.
TEST(Readouts, EveryRangeFitsItsColumns) {
  for (bool metric : {false, true}) {
    for (float range = 0.03125f; range <= 8192; range *= 2) {
      SCOPED_TRACE(testing::Message() << range << (metric ? " km" : " mi"));
      EXPECT_EQ(ScaleBoxText(range, metric).size(), size_t(kScaleBoxColumns));
      const std::string bar = ScaleBarText(range, metric);
      ASSERT_EQ(bar.size(), size_t(kScaleBarColumns));
      EXPECT_EQ(bar.substr(0, 2), " <");
      const size_t point = bar.find_last_not_of(' ');
      EXPECT_EQ(bar[point], '>');
      EXPECT_LE(point, size_t(kScaleBarInside));
    }
  }
}

TEST(BorderColour, OnePerPowerOfTwo) {
  EXPECT_EQ(BorderColour(100), 15);
  EXPECT_EQ(BorderColour(64), 15);
  EXPECT_EQ(BorderColour(32), 14);
  EXPECT_EQ(BorderColour(256), 10);
  EXPECT_EQ(BorderColour(0), 9);
  EXPECT_EQ(BorderColour(0.5f), 9);
}

}  // namespace
}  // namespace maps
