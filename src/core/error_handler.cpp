/*
 * Reports a numbered run-time error in a corner of the screen, sounds the error alert for some
 * numbers, and decides how the run goes on. Raise either returns, so that its caller carries on,
 * or leaves by an exception. ProgramExit carries an exit code and a message; numbers without a
 * case of their own go to Diagnostic, which asks the operator and then throws in either case.
 */
#include "core/error_handler.h"

#include "core/basic.h"
#include "core/frame.h"
#include "platform/exit.h"

namespace core {

namespace {
constexpr int kReportRow = 1;
constexpr int kReportColumn = 52;
constexpr int kErrorColour = 12;
constexpr int kTextColour = 15;
}  // namespace

void ErrorHandler::Report(const std::string& text) {
  ctx_.screen().PrintAt(kReportRow, kReportColumn, text, kErrorColour);
}

void ErrorHandler::Raise(int number) {
  namespace err = platform::err;
  // Recorded before the switch because several cases throw; after a plain return last_error still
  // holds the number.
  last_error = number;
  ++error_count;
  auto alert3 = [this] { ctx_.frame().Alert(AlertKind::kError); };
  switch (number) {
    case err::kDeviceIo:
      // The channel itself retries (reopens the device or reconnects with back-off).
      Report("  I/O-glitch-");
      return;
    case err::kCommOverflow:
      if (!ctx_.settings().gps_device) Report(" Comm-buffer-overflow");
      if (terminal_mode) error_state = {};
      return;
    case err::kDeviceUnavailable:
      Report("Error!  NO SECOND COMM PORT");
      throw platform::ProgramExit(1, "vexo: Error!  NO SECOND COMM PORT");
    case err::kDeviceTimeout:
    case err::kDeviceFault:
    case 26:
    case err::kOutOfPaper:
      Report(" *DEVICE FAULT* ");
      alert3();
      return;
    case err::kFileNotFound:
      Report(current_file_name + "-NotFound");
      alert3();
      return;
    case err::kBadFileNumber:
      Report(current_file_name + "-Bad#");
      alert3();
      throw platform::ProgramExit(1, "vexo: " + current_file_name + "-Bad#");
    case err::kBadFileName:
      Report(current_file_name + "-BadName");
      alert3();
      return;
    case err::kPastEnd:
      alert3();
      return;
    case err::kPathNotFound:
      Report("ERROR! Check your VEXO SUBDIRECTORIES");
      alert3();
      return;
    case err::kSyntax:
      Report("SYNTAX-error");
      alert3();
      // Diagnostic leaves by an exception on both of its ways out, so control does not run on into
      // the default case.
      Diagnostic(number);
    default:
      Diagnostic(number);
  }
}

void ErrorHandler::Diagnostic(int number) {
  auto& screen = ctx_.screen();
  int h = screen.char_height();
  // The report starts on the line below the error corner of row 1.
  screen.PrintAt(2, 1, "***", kTextColour);
  screen.FillBox(0, 11 * h, 639, 18 * h, kErrorColour);
  std::string text;
  if (number == platform::err::kOutOfMemory) {
    text = "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...";
  } else {
    // Without a row source both numbers show as -1. NumText puts the blank before a non-negative
    // number, so rows 3 and 7 read "LM,PM: 3 7".
    int status_row = rows_ ? rows_->current_status_row() : -1;
    int row = rows_ ? rows_->current_row() : -1;
    text = "LM,PM:" + NumText(status_row) + NumText(row) + " A$:" + key + " C$: ES$";
    text += error_state;
  }
  screen.PrintAt(13, 1, text, kTextColour);
  screen.PrintAt(15, 1,
                 "OOOPS! ERR number " + NumText(number) + "  Hit ENTER to resume or Q to Quit",
                 kTextColour);
  std::string answer = ctx_.platform().InputLine(16, 1, kTextColour);
  if (!answer.empty())
    throw platform::ProgramExit(1, "vexo: ended after error " + NumTextTrim(number));
  // Cleared before the throw, since nothing after it runs; error_count keeps its total.
  ctx_.errors().last_error = 0;
  throw ResumeMainLoop();
}

}  // namespace core
