// Start-up: the display probes fall back step by step, the link pages wait for Enter, and the
// frame is drawn before the main loop begins.
#include <gtest/gtest.h>

#include "app/vexo.h"
#include "files/persistence.h"
#include "platform/exit.h"
#include "platform/session_script.h"
#include "support/loopback.h"
#include "support/vexo_fixture.h"

using testing_support::VexoFixture;

namespace {

// Answers the three link pages, then lets the start-up run to its end on the test configuration.
void StartUp(VexoFixture& f, const std::string& extension = "VXO") {
  // The extension must be the one the options name: a test that sets config_extension to "GPS"
  // passes "GPS" here too.
  f.InstallTestConfiguration(extension);
  // The script has to be in place before StartUp, which reads its keys while the link pages are
  // up. Three Enters answer three pages, and a further wait for input would end the run with
  // ProgramExit.
  f.machine->set_script(
      std::make_unique<platform::SessionScript>(std::vector<std::string>{"keys \\r\\r\\r"}));
  f.vexo->StartUp();
}

}  // namespace

TEST(StartUp, DisplayProbesFallBackToWhatTheDisplayAccepts) {
  struct Case {
    platform::DisplayLimit limit;
    platform::ScreenMode mode;
    // The figures follow from the pixel height: 350 lines give centre 175, 25 rows of 14 lines,
    // and at most 43 rows of 8 lines (350 / 8 = 43.75). 200 lines give centre 100 and 25 rows of
    // 8, with no room for more.
    int centre, char_height, max_rows;
    bool flipping;
  } cases[] = {
      {platform::DisplayLimit::kEga350, platform::ScreenMode::kEga350, 175, 14, 43, true},
      {platform::DisplayLimit::kEga200, platform::ScreenMode::kEga200, 100, 8, 25, false},
      {platform::DisplayLimit::kCga2, platform::ScreenMode::kCga2, 100, 8, 25, false},
  };
  for (const Case& c : cases) {
    core::Options options;
    options.display = c.limit;
    options.port1 = "NONE";
    options.port2 = "NONE";
    // A new fixture for each case, so no mode or setting carries over from the display before.
    VexoFixture f(options);
    StartUp(f);
    const core::Display& st = f.vexo->display();
    EXPECT_EQ(st.screen_mode, c.mode);
    EXPECT_EQ(f.machine->screen().mode(), c.mode);
    EXPECT_EQ(st.vertical_centre, c.centre);
    EXPECT_EQ(st.char_height, c.char_height);
    EXPECT_EQ(st.max_text_rows, c.max_rows);
    // Start-up stays at 25 rows even where the display could show 43.
    EXPECT_EQ(st.text_rows, 25);
    EXPECT_EQ(st.page_flipping, c.flipping);
    // The frame sits on the last rows whatever the mode.
    EXPECT_EQ(f.machine->screen().GridRow(24).substr(0, 11), " xmt | log ");
    EXPECT_EQ(f.vexo->errors().current_file_name, "COMM");
  }
}

TEST(StartUp, CommandLineChoicesAndDefaults) {
  core::Options options;
  options.config_extension = "GPS";
  options.load_backup = true;
  options.port1 = "loop";
  options.port2 = "NONE";
  VexoFixture f(options);
  StartUp(f, "GPS");
  EXPECT_EQ(f.vexo->persistence().config_extension, "GPS");
  EXPECT_TRUE(f.vexo->persistence().load_backup);
  const core::Settings& s = f.vexo->settings();
  EXPECT_EQ(s.tnc_port, "loop");
  EXPECT_TRUE(s.tnc_present);
  EXPECT_EQ(s.named_paths[1], "*");
  EXPECT_EQ(s.named_paths[11], "RW VIA RELAY,WIDE");
  // The path in use equals entry 11 without its leading "RW"; the blank before VIA stays.
  EXPECT_EQ(s.digi_path, " VIA RELAY,WIDE");
  EXPECT_TRUE(s.link_mode);
  EXPECT_EQ(s.link_period_s, 20);
}

TEST(StartUp, TheLinkPagesWaitForEnter) {
  VexoFixture f;
  f.machine->set_script(
      std::make_unique<platform::SessionScript>(std::vector<std::string>{"keys \\r\\r"}));
  // Two pages answered, the third waits: the run ends there with the third page shown.
  EXPECT_THROW(f.vexo->StartUp(), platform::ProgramExit);
  EXPECT_NE(f.machine->screen().GridUtf8().find("This program REQUIRES two serial ports. "),
            std::string::npos);
}

TEST(StartUp, APortThatCannotBeReachedIsNamedOnTheTerminalAndInTheTrace) {
  int port = 0;
  {
    // The listener only finds a free port number. It closes at the end of this block, so
    // connecting to that number is then refused.
    testing_support::Listener probe;
    ASSERT_GE(probe.fd, 0);
    port = probe.port;
  }
  const std::string address = "tcp:127.0.0.1:" + std::to_string(port);
  core::Options options;
  options.port1 = address;
  options.port2 = "NONE";
  options.trace_file = "TRACE.TXT";
  VexoFixture f(options);
  // Capturing begins before start-up, so a message printed while the port is being opened is
  // included.
  testing::internal::CaptureStderr();
  StartUp(f);
  // The refusal may arrive later than StartUp returns, so the port is polled until it reports a
  // problem.
  testing_support::Eventually([&] {
    f.machine->port(1).BytesWaiting();
    return !f.machine->port(1).problem().empty();
  });
  const std::string terminal = testing::internal::GetCapturedStderr();
  const std::string line = "port 1 down: " + address + ": Connection refused";
  // Comparing the whole output also proves that repeated polling prints the message only once.
  EXPECT_EQ(terminal, "vexo: " + line + "\n");
  auto trace = f.machine->files().ReadLines("TRACE.TXT");
  ASSERT_TRUE(trace.has_value());
  int told = 0;
  // Trace lines begin with a time stamp, so only their ends are compared.
  for (const std::string& t : *trace) told += t.size() >= line.size() && t.ends_with(line);
  EXPECT_EQ(told, 1);

  // The window says so too: the status corner reads "TNC DOWN" in red, pass after pass, until
  // the port is back.
  auto corner = [&] { return f.machine->screen().GridRow(1).substr(59, 20); };
  auto red_in_corner = [&] {
    int red = 0;
    const uint8_t* page = f.machine->screen().page(0);
    // Eight characters of 8 pixels from offset 59 cover x 472 to 535, and y 1 to 12 lies inside
    // the 14-line top row.
    for (int y = 1; y < 13; ++y)
      for (int x = 472; x < 536; ++x) red += page[y * 640 + x] == 12;
    return red;
  };
  f.vexo->PeriodicPass();
  EXPECT_EQ(corner(), std::string("TNC DOWN") + std::string(12, ' '));
  EXPECT_GT(red_in_corner(), 20);
  f.vexo->PeriodicPass();
  EXPECT_EQ(corner().substr(0, 8), "TNC DOWN") << "the next status refresh leaves it";
  testing::internal::CaptureStderr();
  // Listening on the same number makes the configured address reachable again.
  testing_support::Listener server(port);
  ASSERT_GE(server.fd, 0);
  // Moving the simulated clock on a minute lets a retry timed by it fall due without a real wait.
  f.clock->Advance(60);
  testing_support::Eventually([&] {
    f.machine->port(1).BytesWaiting();
    return f.machine->port(1).up();
  });
  testing::internal::GetCapturedStderr();
  f.vexo->PeriodicPass();
  EXPECT_EQ(corner().find("TNC DOWN"), std::string::npos) << corner();
}
