// The platform's waits and session scripts: simulated time runs only while the script waits,
// keys reach prompts, and a prompt left without input ends the run with a message.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "platform/exit.h"
#include "platform/session_script.h"
#include "platform/stop.h"
#include "support/vexo_fixture.h"

using platform::DateTime;
using platform::Key;
using testing_support::PlatformFixture;

namespace {

void Script(PlatformFixture& f, std::vector<std::string> lines) {
  f.machine->set_script(std::make_unique<platform::SessionScript>(std::move(lines)));
}

}  // namespace

TEST(Platform, ScriptKeysAndNamedKeys) {
  PlatformFixture f;
  Script(f, {"keys a{F1}\\r{Ctrl-PgDn}", "quit"});
  EXPECT_EQ(f.machine->InKey(), "a");
  EXPECT_EQ(f.machine->InKey(), platform::Extended(platform::scan::kF1));
  EXPECT_EQ(f.machine->InKey(), "\r");
  EXPECT_EQ(f.machine->InKey(), platform::Extended(platform::scan::kCtrlPgDn));
  EXPECT_THROW(f.machine->InKey(), platform::ProgramExit);
}

// A script file's lines as written: line ends of either kind, blank lines kept, the last line
// with or without its end; a file that is not there is an error naming it.
TEST(Platform, ScriptFileLinesAsWritten) {
  const std::string path = ::testing::TempDir() + "script_lines.vxs";
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"keys a\r\n\nfeed 1 Q1ABC>VEXO:x\nquit", {"keys a", "", "feed 1 Q1ABC>VEXO:x", "quit"}},
      {"wait 1\n\n", {"wait 1", ""}},
      {"\r\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.text;
    std::string text;
    std::string error;
    ASSERT_TRUE(platform::SessionScript::Load(path, text, error));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(platform::SessionScript::Lines(text), c.lines) << c.text;
  }
  std::string text;
  std::string error;
  EXPECT_FALSE(platform::SessionScript::Load(path + ".none", text, error));
  EXPECT_NE(error.find("script_lines.vxs.none"), std::string::npos);
}

TEST(Platform, WaitRunsSimulatedTimeAndMenuTimesOut) {
  PlatformFixture f;
  Script(f, {"wait 45", "keys x"});
  double t0 = f.machine->Monotonic();
  // A 30 s key wait during the script's wait returns no key after 30 simulated seconds.
  EXPECT_EQ(f.machine->WaitKey(30), "");
  EXPECT_NEAR(f.machine->Monotonic() - t0, 30, 0.06);
  // The next wait gets the key once the script's wait is over.
  EXPECT_EQ(f.machine->WaitKey(30), "x");
  EXPECT_NEAR(f.machine->Monotonic() - t0, 45, 0.06);
}

TEST(Platform, PromptWithoutInputEndsRunWithMessage) {
  PlatformFixture f;
  Script(f, {"keys ab"});
  try {
    f.machine->InputLine(5, 1, 14);
    FAIL() << "expected the run to end";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 2);
    EXPECT_NE(std::string(e.what()).find("waiting for a key"), std::string::npos);
  }
}

TEST(Platform, InputLineEchoesAndEditsWithBackspace) {
  PlatformFixture f;
  Script(f, {"keys abc\\bd\\r"});
  EXPECT_EQ(f.machine->InputLine(3, 10, 14), "abd");
  EXPECT_EQ(f.machine->screen().GridRow(3).substr(9, 4), "abd ");
}

TEST(Platform, InputLinePaintsOnlyTheCellsItTypesInto) {
  // A frame round the field (as the prompt line has) keeps its right side while typing.
  PlatformFixture f;
  platform::Screen& screen = f.machine->screen();
  const int y = 2 * 14 + 5;  // inside text row 3
  screen.Line(639, 2 * 14, 639, 3 * 14 - 1, 14);
  Script(f, {"keys ab\\bc\\r"});
  EXPECT_EQ(f.machine->InputLine(3, 10, 14), "ac");
  EXPECT_EQ(screen.Point(639, y), 14);
  EXPECT_EQ(screen.GridRow(3).substr(9, 4), "ac  ");
}

TEST(Platform, AStopRequestEndsKeyWaitsAndThenNoKeyIsRead) {
  PlatformFixture f;
  f.machine->PushKey("a");
  platform::RequestStop(SIGTERM);
  // Whatever waits for a key gives way, so that the program can stop in order.
  EXPECT_THROW(f.machine->WaitKey(-1), platform::StopRequest);
  EXPECT_STREQ(platform::StopReasonName(platform::StopRequested()), "SIGTERM");
  // Once the stop has begun, waits end at once without a key, and a line ends as it is.
  f.machine->BeginStop();
  EXPECT_EQ(f.machine->WaitKey(-1), "");
  EXPECT_EQ(f.machine->InputLine(1, 1, 14), "");
  platform::ClearStopRequest();
  EXPECT_EQ(platform::StopRequested(), 0);
}

TEST(Platform, ScriptErrorsNameTheLine) {
  PlatformFixture f;
  Script(f, {"# comment", "keys {Nope}"});
  try {
    f.machine->InKey();
    FAIL();
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 2);
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
  }
}

TEST(Platform, SoundQueuesTheToneAndTakesNoTime) {
  // The tone is queued to the speaker and sounds while the program goes on: headless, where
  // nothing sounds, no time passes for it (nor on the simulated clock).
  PlatformFixture f;
  double t0 = f.machine->Monotonic();
  f.machine->Sound(800, 3);
  ASSERT_EQ(f.front_end->recorder().tones().size(), 1u);
  EXPECT_EQ(f.front_end->recorder().tones()[0].frequency_hz, 800);
  EXPECT_EQ(f.front_end->recorder().tones()[0].ticks, 3);
  EXPECT_EQ(f.machine->Monotonic(), t0);
}

TEST(Clock, SimulatedClockCrossesMidnight) {
  DateTime start;
  ASSERT_TRUE(platform::ParseDateTime("2026-12-31T23:59:50", start));
  platform::SimClock clock(start);
  EXPECT_NEAR(clock.Timer(), 86390, 0.01);
  clock.Advance(15);
  DateTime t = clock.Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_NEAR(clock.Timer(), 5, 0.01);
  clock.set_offset_s(-10);  // the program's own correction moves the clock back over midnight
  EXPECT_EQ(clock.Now().day, 31);
}

TEST(Clock, TimerIsTheTimeOfDayNowGives) {
  // Over midnight both ways, with fractions of a second and an offset of many days.
  DateTime start;
  ASSERT_TRUE(platform::ParseDateTime("2026-12-31T23:59:58", start));
  platform::SimClock clock(start);
  for (double step : {0.0, 0.37, 1.25, 0.001, 3599.9, 86400.5}) {
    clock.Advance(step);
    for (double offset : {0.0, -2.123, -86400.0 * 3 - 0.5, 7.75}) {
      clock.set_offset_s(offset);
      const DateTime t = clock.Now();
      EXPECT_EQ(clock.Timer(), float(t.hour * 3600 + t.minute * 60 + t.second))
          << step << " " << offset;
    }
  }
}

TEST(Clock, ParseDateTimeRejectsMalformed) {
  DateTime t;
  for (const char* bad : {"", "2026-13-01T00:00", "2026-02-30T00:00", "2026-12-22", "x"})
    EXPECT_FALSE(platform::ParseDateTime(bad, t)) << bad;
  EXPECT_TRUE(platform::ParseDateTime("2026-02-28 23:59", t));
}
