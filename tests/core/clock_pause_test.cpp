// The clock strings and the TNC pause.
#include <gtest/gtest.h>

#include <limits>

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

TEST(Pause, DrainTncDropsWaitingBytesOnlyWithATnc) {
  testing_support::VexoFixture f;
  platform::Channel& tnc = f.machine->OpenPort(1, "loop", "4800");
  tnc.Feed("cmd:\r");
  f.vexo->DrainTnc();
  EXPECT_EQ(tnc.BytesWaiting(), 5u);
  f.vexo->settings().tnc_present = true;
  f.vexo->DrainTnc();
  EXPECT_EQ(tnc.BytesWaiting(), 0u);
}
