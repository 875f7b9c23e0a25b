// The one handler for device and file errors. Platform operations report an error number here
// and return; the handler shows its few characters at row 1, column 52 and the work goes on,
// so that a busy station keeps running unattended. A missing second port and a bad file number
// stop the program; an error it does not know shows a diagnostic report with the choice to
// resume at the top of the main loop or to end.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/errors.h"

namespace core {

class Vexo;

// Thrown by the diagnostic report when the user chooses to resume; the main loop catches it
// and starts its next pass with the screen as it was left.
class ResumeMainLoop : public std::runtime_error {
 public:
  ResumeMainLoop() : std::runtime_error("resume at the top of the main loop") {}
};

class ErrorHandler : public platform::ErrorSink {
 public:
  explicit ErrorHandler(Vexo& vexo) : vexo_(vexo) {}

  // Handle one error as its number says.
  void Raise(int number) override;

  int last_error() const { return last_error_; }
  void clear_last_error() { last_error_ = 0; }
  int error_count() const { return error_count_; }

  // The file name in use, shown by file-error reports; the main loop and long routines also
  // leave breadcrumbs in it ("COMM", "back in rcv", ...).
  std::string current_file;
  // A breadcrumb of the routine at work, shown after "ES$" in the diagnostic report.
  std::string error_state;
  // Set while a terminal mode talks to a TNC: an overflow then only clears the error state.
  bool terminal_mode = false;
  // Set when a GPS device is configured: overflows are then not reported.
  bool gps_configured = false;
  // The general answer text of several prompts, shown after "C$:".
  std::string general_answer;
  // The key being dispatched, shown after "A$:".
  std::string current_key;

 private:
  void Report(const std::string& text);
  void Alert3();
  [[noreturn]] void Diagnostic(int number);

  Vexo& vexo_;
  int last_error_ = 0;
  int error_count_ = 0;
};

}  // namespace core
