/*
 * Checks the position texts a user types in two stages. The text checks return an empty string for
 * a good latitude, longitude or pair and a reason otherwise, while the set-up answer reader also
 * takes signed degrees and locators and returns a position with its own problem text.
 */
#include "core/position_entry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PositionEntry, TypedTextsAreCheckedWithAReason) {
  struct Case {
    const char* text;
    const char* problem;  // a piece of the reason, "" when the text is good
  } lat[] = {
      {"3918.40N", ""},           {"0000.00S", ""},
      {"9000.00N", ""},           {"ABC0.00N", "not degrees"},
      {"3960.00N", "below 60"},   {"9100.00N", "beyond 90"},
      {"9000.01S", "beyond 90"},  {"3918.40X", "end in N or S"},
      {"3918.4N", "not degrees"}, {"39 8.40N", "not degrees"},
  };
  for (const Case& k : lat) {
    std::string p = core::LatitudeTextProblem(k.text);
    // A good text needs its own equality test: searching for "" succeeds in any string, so the
    // find below would pass whatever reason came back.
    if (*k.problem == 0)
      EXPECT_EQ(p, "") << k.text;
    else
      EXPECT_NE(p.find(k.problem), std::string::npos) << k.text << ": " << p;
  }
  Case lon[] = {
      {"07636.52W", ""},
      {"18000.00E", ""},
      {"18000.50W", "beyond 180"},
      {"07699.00W", "below 60"},
      {"07636.52N", "end in W or E"},
      {"7636.52W", "not degrees"},
  };
  for (const Case& k : lon) {
    std::string p = core::LongitudeTextProblem(k.text);
    if (*k.problem == 0)
      EXPECT_EQ(p, "") << k.text;
    else
      EXPECT_NE(p.find(k.problem), std::string::npos) << k.text << ": " << p;
  }
  EXPECT_EQ(core::PositionTextProblem("3918.40N/07636.52W"), "");
  EXPECT_NE(core::PositionTextProblem("ABC0.00N/07700.25W"), "");
  // One trailing blank is enough to refuse the pair.
  EXPECT_NE(core::PositionTextProblem("3918.40N/07636.52W "), "");
}

TEST(PositionEntry, TheSetUpAnswerTakesTextsDegreesAndLocators) {
  struct Case {
    const char* answer;
    bool good;
    // Typed signs are east positive, so "-76.6087" is expected as 76.6087. A locator gives the
    // middle of its square: FM19 spans 39 to 40 north and 76 to 78 west, hence 39.5 and 77.0.
    float lat, lon;  // west positive
  } cases[] = {
      {"3918.40N 07636.52W", true, 39.30667f, 76.60867f},
      {"3918.40n/07636.52w", true, 39.30667f, 76.60867f},
      {"39.3067, -76.6087", true, 39.3067f, 76.6087f},
      {"39.3067N 76.6087W", true, 39.3067f, 76.6087f},
      {"-33.9 18.4", true, -33.9f, -18.4f},
      {"FM19", true, 39.5f, 77.0f},
      {"FM19la", true, 39.020833f, 77.041667f},
      {"91 10", false, 0, 0},
      {"39 -181", false, 0, 0},
      {"abc", false, 0, 0},
      {"39.3N -76W", false, 0, 0},
      {"3918.40N 07666.52W", false, 0, 0},
      {"1 2 3", false, 0, 0},
  };
  for (const Case& k : cases) {
    core::PositionAnswer a = core::ReadPositionAnswer(k.answer);
    // A refused answer still counts as given; only the blank one below does not.
    EXPECT_TRUE(a.given) << k.answer;
    EXPECT_EQ(a.problem.empty(), k.good) << k.answer << ": " << a.problem;
    if (k.good) {
      EXPECT_NEAR(a.at.latitude, k.lat, 1e-3) << k.answer;
      EXPECT_NEAR(a.at.longitude, k.lon, 1e-3) << k.answer;
    }
  }
  EXPECT_FALSE(core::ReadPositionAnswer("  ").given);
}

}  // namespace
