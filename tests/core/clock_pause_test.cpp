// The clock strings and the TNC pause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "core/clock_strings.h"
#include "support/vexo_fixture.h"

using platform::DateTime;

namespace {

DateTime At(int y, int mo, int d, int h, int mi, double s = 0) {
  return DateTime{.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s};
}

}  // namespace

TEST(ClockStrings, UtcFromLocalStepsTheDayByTheCalendar) {
  struct Case {
    DateTime pc;
    float zone;
    bool utc;
    const char* want_utc;
    const char* want_local;
  } cases[] = {
      {At(2026, 12, 22, 22, 30), -5, false, "230330z", "222230 "},
      {At(2026, 12, 31, 22, 30), -5, false, "010330z", "312230 "},  // last day of the month
      {At(2026, 4, 30, 21, 5), -3, false, "010005z", "302105 "},
      {At(2027, 1, 1, 1, 0), 3, false, "312200z", "010100 "},  // back into December
      {At(2028, 3, 1, 1, 0), 5, false, "292000z", "010100 "},  // leap year
      {At(2026, 3, 1, 1, 0), 5, false, "282000z", "010100 "},
      {At(2026, 12, 22, 10, 0), 5.5f, false, "220430z", "221000 "},  // half-hour zone
      {At(2026, 12, 22, 22, 30), -5, true, "222230z", "222230 "},    // PC clock on UTC
      {At(2026, 12, 22, 0, 0), 0, false, "220000z", "220000 "},
      // A zone typed or stored out of all reason keeps the PC digits.
      {At(2026, 12, 22, 22, 30), 1e20f, false, "222230z", "222230 "},
      {At(2026, 12, 22, 22, 30), -1e20f, false, "222230z", "222230 "},
      {At(2026, 12, 22, 22, 30), std::numeric_limits<float>::quiet_NaN(), false, "222230z",
       "222230 "},
  };
  for (const Case& c : cases) {
    core::ClockStrings s = core::MakeClockStrings(c.pc, c.zone, c.utc);
    EXPECT_EQ(s.utc, c.want_utc) << c.want_local;
    EXPECT_EQ(s.local, c.want_local);
  }
}

TEST(Pause, StretchedByTheTncSpeedAndEndsTheLineOnlyAtFiftyMilliseconds) {
  struct Case {
    const char* speed;
    double pause;
    double want_s;
    bool carriage_return;
  } cases[] = {
      {"4800", 0.05, 0.10, true},  {"2400", 0.05, 0.20, true},  {"1200", 0.05, 0.40, true},
      {"300", 0.05, 0.05, true},   {"9600", 0.05, 0.05, true},  {"110", 0.05, 0.40, true},
      {"4800", 0.06, 0.12, false}, {"1200", 0.02, 0.16, false}, {"4800", 0.5, 0.5, false},
      {"1200", 1.0, 1.0, false},
  };
  for (const Case& c : cases) {
    testing_support::VexoFixture f;
    f.vexo->settings().tnc_speed = c.speed;
    platform::Channel& tnc = f.machine->OpenPort(1, "loop", c.speed);
    double t0 = f.machine->Monotonic();
    f.vexo->Pause(c.pause);
    EXPECT_NEAR(f.machine->Monotonic() - t0, c.want_s, 0.005) << c.speed << " " << c.pause;
    EXPECT_EQ(tnc.sent(), c.carriage_return ? "\r" : "") << c.speed << " " << c.pause;
  }
}

TEST(Pause, MidnightRestartsTheWait) {
  testing_support::VexoFixture f(core::Options(), At(2026, 12, 22, 23, 59, 59.9));
  f.vexo->settings().tnc_speed = "1200";
  double t0 = f.machine->Monotonic();
  f.vexo->Pause(0.05);  // 0.4 s, of which 0.1 s fall before midnight
  EXPECT_NEAR(f.machine->Monotonic() - t0, 0.5, 0.06);
}

namespace {

// A simulated clock that has a local zone, as the machine's clock does.
class ZonedClock : public platform::SimClock {
 public:
  ZonedClock(const DateTime& start, float zone_h) : SimClock(start), zone_h_(zone_h) {}
  bool LocalZoneHours(float& hours) const override {
    hours = zone_h_;
    return true;
  }

 private:
  float zone_h_;
};

}  // namespace

TEST(ClockStrings, TheZoneFollowsTheMachineUntilTheSettingsTakeIt) {
  struct Case {
    float machine_zone;  // NAN: a clock without a zone of its own
    bool from_system;
    float want_zone;
    const char* want_utc;
  } cases[] = {
      {0, true, 0, "221200z"},     // a machine on UTC: the stamps are not hours ahead
      {1, true, 1, "221100z"},     // central Europe
      {-4, true, -4, "221600z"},   // daylight saving on the east coast
      {0, false, -5, "221700z"},   // a configured zone stays
      {NAN, true, -5, "221700z"},  // the simulated clock keeps the default
  };
  for (const auto& c : cases) {
    std::unique_ptr<platform::Clock> clock;
    if (std::isnan(c.machine_zone))
      clock = std::make_unique<platform::SimClock>(At(2026, 12, 22, 12, 0));
    else
      clock = std::make_unique<ZonedClock>(At(2026, 12, 22, 12, 0), c.machine_zone);
    testing_support::ScratchDir dir;
    platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(), std::move(clock),
                               dir.path(), VEXO_SOURCE_DATA_DIR);
    app::Vexo vexo(machine, core::Options());
    vexo.settings().zone_from_system = c.from_system;
    vexo.RefreshClockStrings();
    EXPECT_EQ(vexo.settings().time_zone_h, c.want_zone) << c.machine_zone;
    EXPECT_EQ(vexo.state().utc_stamp, c.want_utc) << c.machine_zone;
  }
}

TEST(SystemClock, ReadsTheLocalZoneOfTheMachine) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  platform::SystemClock clock;
  float hours = 99;
  setenv("TZ", "UTC0", 1);
  ASSERT_TRUE(clock.LocalZoneHours(hours));
  EXPECT_EQ(hours, 0);
  setenv("TZ", "IST-5:30", 1);  // a zone half an hour off the hour, east of Greenwich
  ASSERT_TRUE(clock.LocalZoneHours(hours));
  EXPECT_EQ(hours, 5.5f);
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
