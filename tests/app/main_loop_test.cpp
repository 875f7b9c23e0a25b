// The main loop on the simulated clock: the periodic pass every 4.5 to 5.5 s and at once after
// midnight, the acknowledgement sent once more on the seventh pass, the pushed-back key and the
// steps after a key.
#include <gtest/gtest.h>

#include "app/vexo.h"
#include "messages/store.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

using testing_support::VexoFixture;

namespace {

platform::DateTime At(int h, int mi, double s) {
  platform::DateTime t = testing_support::PlatformFixture::DefaultStart();
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

// Run loop passes for `seconds` of simulated time; the monotonic times of the periodic passes.
std::vector<double> RunLoop(VexoFixture& f, double seconds) {
  std::vector<double> passes;
  double end = f.machine->Monotonic() + seconds;
  while (f.machine->Monotonic() < end) {
    long before = f.vexo->loop().periodic_passes;
    f.vexo->MainLoopPass();
    if (f.vexo->loop().periodic_passes != before) passes.push_back(f.machine->Monotonic());
  }
  return passes;
}

}  // namespace

TEST(MainLoop, PeriodicPassEveryFourAndAHalfToFiveAndAHalfSecondsAndAtOnceAfterMidnight) {
  VexoFixture f(core::Options(), At(23, 59, 30));
  // The clock reads 23:59:30 at monotonic 0, so midnight falls at monotonic 30.
  std::vector<double> passes = RunLoop(f, 90);
  ASSERT_GT(passes.size(), 14u);
  EXPECT_LT(passes[0], 0.1);  // the first pass comes at once
  bool after_midnight_seen = false;
  for (size_t i = 1; i < passes.size(); ++i) {
    double gap = passes[i] - passes[i - 1];
    if (passes[i - 1] < 30 && passes[i] >= 30) {
      // The clock fell back to 0: the pass runs within one loop pass of midnight.
      EXPECT_LT(passes[i] - 30, 0.1);
      after_midnight_seen = true;
    } else {
      EXPECT_GE(gap, 4.5) << "pass " << i;
      EXPECT_LE(gap, 5.55) << "pass " << i;
    }
  }
  EXPECT_TRUE(after_midnight_seen);
  EXPECT_EQ(f.vexo->state().utc_stamp.substr(0, 4), "2305");  // 00:0x local is 05:0x UTC
  EXPECT_EQ(f.vexo->state().local_stamp.substr(0, 4), "2300");
}

TEST(MainLoop, PendingAcknowledgementGoesOutOnTheSeventhPass) {
  VexoFixture f;
  RunLoop(f, 1);  // the first periodic pass
  f.vexo->message_store().QueueAcknowledgement("N3XYZ    :ack7");
  long queued_at = f.vexo->loop().periodic_passes;
  double t0 = f.machine->Monotonic();
  while (!f.vexo->message_store().pending_ack.empty()) RunLoop(f, 0.05);
  EXPECT_EQ(f.vexo->loop().periodic_passes - queued_at, 7);
  EXPECT_GE(f.machine->Monotonic() - t0, 31);
  EXPECT_LE(f.machine->Monotonic() - t0, 39);
}

TEST(MainLoop, PushedBackKeyComesBeforeTheKeyboardAndAfterKeyStepsRun) {
  VexoFixture f;
  RunLoop(f, 0.1);
  f.vexo->db().set_hooked_station(3);
  f.vexo->state().pushed_key = "\t";
  f.machine->PushKey("{");  // no command
  f.vexo->MainLoopPass();
  // The pushed-back Tab drew the control panel; the typed key waits for the next pass.
  EXPECT_EQ(f.machine->screen().GridRow(23).substr(0, 11), "     | TNC ");
  EXPECT_TRUE(f.machine->KeysQueued());
  EXPECT_TRUE(f.vexo->state().pushed_key.empty());
  // Not on the map: the hook is gone.
  EXPECT_EQ(f.vexo->db().hooked_station(), -1);
  EXPECT_TRUE(f.vexo->state().last_command.empty());
  f.vexo->MainLoopPass();
  EXPECT_FALSE(f.machine->KeysQueued());
  EXPECT_EQ(f.vexo->errors().key, "{");
  // A pass without a key leaves no key behind for an error report.
  f.vexo->MainLoopPass();
  EXPECT_EQ(f.vexo->errors().key, "");
}

TEST(MainLoop, ReadingTheSecondPortLeavesItsBreadcrumb) {
  VexoFixture f;
  RunLoop(f, 0.1);
  f.vexo->settings().pacsat_mode = true;
  platform::Channel& port2 = f.machine->OpenPort(2, "loop", "4800");
  // A frame not yet ended: no line comes of it.
  port2.Feed(std::string{'\xC0', '\0', 'A', 'B', 'C', 'D'});
  f.vexo->errors().current_file_name = "COMM";
  f.vexo->MainLoopPass();
  EXPECT_EQ(f.vexo->errors().current_file_name, "more2");
}

TEST(MainLoop, LineWithoutEndReachesTheTablesAfterOneSecond) {
  VexoFixture f;
  RunLoop(f, 0.1);
  f.machine->OpenPort(1, "loop", "4800");
  // The TNC's last line lost its end; nothing follows it for a while.
  f.machine->FeedPort(1,
                      "Q3ONE>VEXO:!3918.40N/07636.52W-First station\r\n"
                      "Q3TWO>VEXO:!3917.40N/07635.52W-Second station");
  RunLoop(f, 0.5);
  EXPECT_GE(f.vexo->db().FindStation("Q3ONE"), 0);
  EXPECT_LT(f.vexo->db().FindStation("Q3TWO"), 0);  // still within its second
  RunLoop(f, 1);
  EXPECT_GE(f.vexo->db().FindStation("Q3TWO"), 0);
  // The next line is a line of its own.
  f.machine->FeedPort(1, "Q3TRI>VEXO:!3916.40N/07634.52W-Third station\r\n");
  RunLoop(f, 0.2);
  EXPECT_GE(f.vexo->db().FindStation("Q3TRI"), 0);
}

TEST(MainLoop, ScreenSaverAfterFiveMinutesWithoutAKey) {
  VexoFixture f;
  f.vexo->settings().screen_saver = true;
  f.vexo->loop().last_key_time = f.vexo->Now();
  RunLoop(f, 290);
  EXPECT_EQ(f.machine->screen().GridRow(1).substr(0, 12), std::string(12, ' '));
  RunLoop(f, 20);
  EXPECT_EQ(f.machine->screen().GridRow(1).substr(0, 12), "ScrnSaved...");
}

TEST(MainLoop, DozeAndTheBulletinReminder) {
  VexoFixture f;
  RunLoop(f, 0.1);
  f.machine->PushKey(platform::Extended(platform::scan::kF10));
  f.vexo->MainLoopPass();
  EXPECT_TRUE(f.vexo->display().doze);
  EXPECT_EQ(f.vexo->state().display_mode, core::DisplayMode::kDoz);
  EXPECT_TRUE(f.machine->screen().blank());

  // While dozing the reminder stays silent; F10 again wakes the screen.
  f.vexo->message_store().new_bulletin = true;
  f.machine->PushKey(platform::Extended(platform::scan::kF10));
  f.vexo->MainLoopPass();
  EXPECT_FALSE(f.vexo->display().doze);
  EXPECT_FALSE(f.machine->screen().blank());
  EXPECT_NE(f.machine->screen().GridRow(1).find("NEW BULLETIN! CK B-PAGE"), std::string::npos);
  EXPECT_EQ(f.front_end->recorder().tones().size(), 3u);  // alert 8
}
