// The error handler: a few characters at row 1, column 52, then the work goes on, stops, or asks.
#include "core/error_handler.h"

#include <gtest/gtest.h>

#include "platform/exit.h"
#include "platform/session_script.h"
#include "support/vexo_fixture.h"

using testing_support::VexoFixture;

namespace {

// Joins the fixture's machine to the handler: with errors() set as the error sink, a failure
// inside the platform layer arrives there without the test calling Raise itself.
struct HandlerFixture : VexoFixture {
  HandlerFixture() { machine->set_error_sink(&vexo->errors()); }
  // Index 51 is column 52, so on an 80-column row this returns the last 29 characters.
  std::string Report() { return machine->screen().GridRow(1).substr(51); }
  void Script(std::vector<std::string> lines) {
    machine->set_script(std::make_unique<platform::SessionScript>(std::move(lines)));
  }
};

}  // namespace

TEST(ErrorHandler, MissingFileShowsItsNameAndWorkGoesOn) {
  HandlerFixture f;
  // The name is set by hand before the read, since the error number alone doesn't say which file
  // failed.
  f.vexo->errors().current_file_name = "SYSTEM\\NOPE.SYS";
  EXPECT_FALSE(f.machine->files().ReadLines("SYSTEM\\NOPE.SYS").has_value());
  EXPECT_EQ(f.vexo->errors().last_error, 53);
  EXPECT_EQ(f.Report().substr(0, 24), "SYSTEM\\NOPE.SYS-NotFound");
  EXPECT_EQ(f.vexo->errors().error_count, 1);
  EXPECT_EQ(f.front_end->recorder().tones().size(), 2u);  // alert 3: two tones
}

TEST(ErrorHandler, ReportsThatContinue) {
  struct Case {
    int number;
    const char* report;
  } cases[] = {{57, "  I/O-glitch-"},
               {69, " Comm-buffer-overflow"},
               {25, " *DEVICE FAULT* "},
               {76, "ERROR! Check your VEXO SUBDIRECTORIES"}};
  for (const auto& c : cases) {
    HandlerFixture f;
    f.vexo->errors().Raise(c.number);
    // Columns 52 to 80 hold 29 characters, so the 37-character subdirectories text is compared as
    // "ERROR! Check your VEXO SUBDIR"; shorter reports are compared at their own length.
    std::string want = std::string(c.report).substr(0, 29);  // the row ends at column 80
    EXPECT_EQ(f.Report().substr(0, want.size()), want) << c.number;
    EXPECT_EQ(f.vexo->errors().last_error, c.number);
  }
}

TEST(ErrorHandler, OverflowInTerminalModeIsReportedAndClearsTheErrorState) {
  HandlerFixture f;
  f.vexo->errors().terminal_mode = true;
  f.vexo->errors().error_state = "TNCcomms";
  f.vexo->errors().Raise(69);
  EXPECT_EQ(f.vexo->errors().error_state, "");
  EXPECT_EQ(f.Report().substr(0, 21), " Comm-buffer-overflow");
}

TEST(ErrorHandler, BadFileNumberAndMissingSecondPortStop) {
  // Raise leaves by throwing here, so each number gets a new fixture.
  for (int number : {52, 68}) {
    HandlerFixture f;
    EXPECT_THROW(f.vexo->errors().Raise(number), platform::ProgramExit) << number;
  }
}

TEST(ErrorHandler, UnknownErrorResumesOnEnterAndEndsOnAnythingElse) {
  {
    HandlerFixture f;
    // The keys must be scripted before Raise, which waits for the answer inside the call.
    f.Script({"keys \\r"});
    f.vexo->errors().error_state = "In DoRcvPkt";
    EXPECT_THROW(f.vexo->errors().Raise(99), core::ResumeMainLoop);
    // Resuming resets the number to 0, whereas the reports that continue leave theirs in
    // last_error.
    EXPECT_EQ(f.vexo->errors().last_error, 0);
    std::string grid = f.machine->screen().GridUtf8();
    EXPECT_NE(grid.find("OOOPS! ERR number  99  Hit ENTER to resume or Q to Quit"),
              std::string::npos);
    EXPECT_NE(grid.find("ES$In DoRcvPkt"), std::string::npos);
    // "***" on the line below the error corner, the report in a red box from row 12 to 18.
    EXPECT_EQ(f.machine->screen().GridRow(2).substr(0, 4), "*** ");
    // Text rows are 14 pixels high: 11 * 14 = 154 is the top pixel line of row 12, and 18 * 14 =
    // 252 lies just under row 18.
    EXPECT_EQ(f.machine->screen().Point(0, 11 * 14), 12);
    EXPECT_EQ(f.machine->screen().Point(320, 18 * 14), 12);
  }
  {
    HandlerFixture f;
    f.Script({"keys Q\\r"});
    EXPECT_THROW(f.vexo->errors().Raise(99), platform::ProgramExit);
  }
}
