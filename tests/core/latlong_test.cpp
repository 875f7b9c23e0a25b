// Position texts DDMM.mmN/DDDMM.mmW and their conversions to and from degrees.
#include "core/latlong.h"

#include <gtest/gtest.h>

#include <string>

using namespace core;

namespace {

std::string S(const LatLongText& t) { return std::string(View(t)); }

}  // namespace

TEST(LatLong, DegreesToText) {
  struct Case {
    float lat, lon;
    const char* want;
  } cases[] = {
      {49.058333f, 72.029167f, "4903.50N/07201.75W"}, {-33.0f, -151.5f, "3300.00S/15130.00E"},
      {0.0f, 190.0f, "0000.00N/17000.00E"},           {0.0f, 0.0f, "0000.00N/00000.00W"},
      {48.9999999f, 0.0f, "4900.00N/00000.00W"},  // minutes that round to 60 carry
  };
  for (auto& c : cases) EXPECT_EQ(S(LatLongString(c.lat, c.lon)), c.want) << c.lat << " " << c.lon;
}

TEST(LatLong, TextToDegrees) {
  struct Case {
    const char* text;
    float lat, lon;
  } cases[] = {
      {"4903.50N/07201.75W", 49.058333f, 72.029167f},
      {"4903.  N/07201.  W", 49.05f, 72.016667f},  // ambiguity: blanks read as missing digits
      {"4903.50S/07201.75E", -49.058333f, -72.029167f},
      {"3300.00s/15130.00E", -33.0f, -151.5f},
      {"49", 49.0f, 0.0f},  // cut short: no hemisphere, no longitude
  };
  for (auto& c : cases) {
    LatLong p = LatLongFromText(c.text);
    EXPECT_NEAR(p.latitude, c.lat, 1e-4) << c.text;
    EXPECT_NEAR(p.longitude, c.lon, 1e-4) << c.text;
  }
}
