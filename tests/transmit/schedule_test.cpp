// The pure rules of the transmit schedule, from tables.
#include "transmit/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "transmit/commands.h"

namespace {

using transmit::Cap;

// Successive intervals of one schedule from `start`, each after one decay step at `now`.
std::vector<float> Decays(float start, float factor, const char* path, int steps) {
  // The start value is not in the result: out[0] is the interval after the first step.
  std::vector<float> out;
  float interval = start, due = 0;
  for (int i = 0; i < steps; ++i) {
    // interval and due are changed in place, so every pass starts from the interval the last one
    // left; the new due time is the clock, here 1000, plus the grown interval.
    transmit::DecayInterval(interval, factor, 1, Cap::kOn, due, 1000, path, 1800);
    EXPECT_FLOAT_EQ(due, 1000 + interval);
    out.push_back(interval);
  }
  return out;
}

// From 30 the steps run 30 x 2 + 2 = 62, then 126, 254, 510 and 1022; the next would be 2046, but
// two hops allow 2 x 600 = 1200. An empty path is still allowed 600, as one hop would be.
TEST(DecayInterval, DoublesPlusTwoUpToSixHundredSecondsAHopAndTheMaximum) {
  EXPECT_EQ(Decays(30, 2, " VIA RELAY,WIDE", 8),
            (std::vector<float>{62, 126, 254, 510, 1022, 1200, 1200, 1200}));
  EXPECT_EQ(Decays(30, 2, "", 6), (std::vector<float>{62, 126, 254, 510, 600, 600}));
  // Three hops would allow 1800, four are held to the maximum interval.
  EXPECT_EQ(Decays(1000, 2, " VIA A,B,C", 1), std::vector<float>{1800});
  EXPECT_EQ(Decays(1000, 2, " VIA A,B,C,D", 1), std::vector<float>{1800});
  // The hops end at a "/".
  EXPECT_EQ(transmit::PathHops(" VIA A,B/C,D"), 2);
  // Uncapped, the interval grows on.
  float interval = 1200, due = 0;
  // 1200 x 2 + 2 = 2402 passes both the 600 of an empty path and the 1800 maximum, so Cap::kOff
  // lifts both limits.
  transmit::DecayInterval(interval, 2, 1, Cap::kOff, due, 0, "", 1800);
  EXPECT_EQ(interval, 2402);
}

TEST(DecayInterval, MessageGapsFollowSinglePrecision) {
  // 8 s at first, x 1.6 + 2 in 4-byte floats.
  const std::vector<float> want = {14.8f, 25.68f, 43.088f, 70.9408f, 115.50528f};
  std::vector<float> got = Decays(8, 1.6f, " VIA RELAY,WIDE", 5);
  // Values such as 25.68 have no exact float, hence a tolerance instead of equality.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
  // 1000 x 1.6 + 2 = 1602 is held to the 1200 of two hops.
  EXPECT_EQ(Decays(1000, 1.6f, " VIA RELAY,WIDE", 1), std::vector<float>{1200});
}

// Under a minute the text is whole seconds, then minutes with an "m". From ten minutes on, a mark
// stands for the tens and a digit for the rest: 700 s is 11 minutes, shown as '1, and 2500 s is
// 41, shown as f1. A due time already past loses its sign.
TEST(CountdownText, SecondsMinutesAndTensOfMinutes) {
  struct Case {
    float seconds;
    std::string want;
  } cases[] = {{5, "5"},      {45, "45"},
               {125, "2m"},   {700, "'1"},
               {1500, "\"5"}, {2000, std::string(1, char(240)) + "3"},
               {2500, "f1"},  {3700, std::string(1, char(175)) + "1"},
               {-7, "7"},     {0.5f, "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(transmit::CountdownText(50000 + c.seconds, 50000), c.want) << c.seconds;
}

// A packet counts as two seconds of channel time, so 45 in 15 s make 90 / 15 = 600 percent;
// fractions are cut off, 66.7 giving 66. No elapsed time, or a negative one as when the clock
// falls back at midnight, must give 0 and not a division by zero or a negative load.
TEST(ChannelLoad, PercentOfChannelTimeAndItsColour) {
  struct Case {
    int packets;
    float elapsed;
    long percent;
    int colour;
  } cases[] = {{45, 15, 600, 12}, {5, 15, 66, 14}, {7, 15, 93, 12},
               {2, 15, 26, 10},   {3, 0, 0, 10},   {3, -80000, 0, 10}};
  for (const Case& c : cases) {
    const transmit::ChannelLoad load = transmit::ChannelLoadOf(c.packets, c.elapsed);
    EXPECT_EQ(load.percent, c.percent) << c.packets << " in " << c.elapsed;
    EXPECT_EQ(load.colour, c.colour) << c.packets << " in " << c.elapsed;
  }
}

// 43200 is 12:00:00. The minute has four slots of 15 s, the first starting on the full minute, so
// :44 is still slot 3. A higher duty cycle lowers the divisor and lengthens the burst.
TEST(MeteorScatter, SlotsChanceAndBurstLength) {
  EXPECT_EQ(transmit::MeteorSlot(43200), 1);
  EXPECT_EQ(transmit::MeteorSlot(43214.9f), 1);
  EXPECT_EQ(transmit::MeteorSlot(43215), 2);
  EXPECT_EQ(transmit::MeteorSlot(43244), 3);
  EXPECT_EQ(transmit::MeteorSlot(43259.9f), 4);
  EXPECT_FLOAT_EQ(transmit::MeteorChanceDivisor(0), 3);
  EXPECT_FLOAT_EQ(transmit::MeteorChanceDivisor(99), 1);
  EXPECT_EQ(transmit::MeteorBurstCount(0), 8);
  EXPECT_EQ(transmit::MeteorBurstCount(99), 20);
}

TEST(ModeSummary, LaterModesWinAndPrintKeepsItsPrefix) {
  using transmit::ModeInputs;
  // A prefix without a text counts as no summary, so it must not be shown alone.
  auto summary = [](ModeInputs in) {
    transmit::ModeSummary m = transmit::ModeSummaryOf(in);
    return m.text.empty() ? std::string() : m.prefix + m.text;
  };
  ModeInputs print;
  print.print_selection = 1 | 2;
  EXPECT_EQ(summary(print), "PRINT Blns,Msgs");
  ModeInputs print_link = print;
  // The link text replaces the list of printed items but not the "PRINT" ahead of it.
  print_link.link = true;
  EXPECT_EQ(summary(print_link), "PRINTLINK    ");
  ModeInputs success;
  success.space = success.space_lock = true;
  EXPECT_EQ(summary(success), " Mode is set to  SUCCESS ");
  ModeInputs grid;
  grid.grid = true;
  // The grid square is what follows "UN " in the command.
  grid.unproto_command = "UN FM19la";
  EXPECT_EQ(summary(grid), " Mode is set to  GS=FM19la");
  ModeInputs scatter;
  scatter.meteor_scatter = true;
  scatter.transmit_sector = 2;
  scatter.duty_cycle = 50;
  scatter.clock_seconds = "07";
  EXPECT_EQ(summary(scatter), "MScat Sectr 2 50% Secs 07");
  EXPECT_EQ(summary(ModeInputs{}), "");
}

}  // namespace

// Between the two speeds the rate is 180 x 60 / mph, so 30 mph gives 360 s. At 5 mph that would be
// 2160, but from there down the slow rate of 1800 holds.
TEST(SmartBeacon, RateFollowsTheSpeedAndATurnSendsAtOnce) {
  const core::SmartBeaconing sb;  // 60 mph / 180 s, 5 mph / 1800 s, 15 s, 30 degrees, 255
  struct Rate {
    float mph, rate_s;
  } rates[] = {{90, 180}, {60, 180}, {30, 360}, {10, 1080}, {5, 1800}, {0, 1800}};
  for (const Rate& r : rates) EXPECT_FLOAT_EQ(transmit::SmartBeaconRate(sb, r.mph), r.rate_s);

  using V = transmit::SmartBeaconVerdict;
  // A turn must exceed 30 + 255 / mph degrees, 38.5 at 30 mph, and come at least 15 s after the
  // last report. The change is measured the short way round: from 350 to 20 is 30 degrees, not
  // 330.
  struct Case {
    const char* what;
    float mph;
    bool has_course;
    float course, last_course;
    bool reported;
    float since_s;
    V want;
  } cases[] = {
      {"first report", 30, true, 90, 0, false, 0, V::kRate},
      {"within the rate", 30, true, 90, 90, true, 359, V::kWait},
      {"rate reached", 30, true, 90, 90, true, 360, V::kRate},
      {"turn of 45 at 30 mph (over 38.5)", 30, true, 135, 90, true, 20, V::kTurn},
      {"the same turn before the turn time", 30, true, 135, 90, true, 14, V::kWait},
      {"35 at 30 mph is no turn", 30, true, 125, 90, true, 20, V::kWait},
      {"across north, 30 at 60 mph (under 34.25)", 60, true, 20, 350, true, 20, V::kWait},
      {"across north, 50 at 60 mph", 60, true, 40, 350, true, 20, V::kTurn},
      {"170 at 2 mph (over 157.5)", 2, true, 260, 90, true, 20, V::kTurn},
      {"below 1 mph no turn rule", 0.9f, true, 270, 90, true, 20, V::kWait},
      {"no course now", 30, false, 0, 90, true, 20, V::kWait},
      {"stopped: the slow rate", 0, false, 0, 90, true, 1800, V::kRate},
  };
  for (const Case& c : cases) {
    transmit::SmartBeaconInput in;
    in.speed_mph = c.mph;
    in.has_course = c.has_course;
    in.course_deg = c.course;
    // Fixed for the whole table; the check after the loop covers a last report without a course.
    in.had_course = true;
    in.last_course_deg = c.last_course;
    in.reported = c.reported;
    in.since_report_s = c.since_s;
    EXPECT_EQ(transmit::SmartBeacon(sb, in).verdict, c.want) << c.what;
  }
  // No course at the last report: a turn cannot be told.
  transmit::SmartBeaconInput in{.speed_mph = 30,
                                .has_course = true,
                                .course_deg = 180,
                                .had_course = false,
                                .reported = true,
                                .since_report_s = 60};
  // 60 s is short of the 360 s rate at 30 mph, so a report here could come only from the turn
  // rule.
  EXPECT_EQ(transmit::SmartBeacon(sb, in).verdict, V::kWait);
}
