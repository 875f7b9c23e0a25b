// The one handler for device and file errors. Platform operations report an error number here
// and return; the handler shows its few characters at row 1, column 52 and the work goes on,
// so that a busy station keeps running unattended. A missing second port and a bad file number
// stop the program; an error it does not know shows a diagnostic report with the choice to
// resume at the top of the main loop or to end. The breadcrumbs it shows (current file name,
// error state, key, general answer) and the last error number and count it leaves are in the
// run-time state.
#pragma once

#include <stdexcept>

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

  // Set while a terminal mode talks to a TNC: an overflow then only clears the error state.
  bool terminal_mode = false;

 private:
  void Report(const std::string& text);
  [[noreturn]] void Diagnostic(int number);

  Vexo& vexo_;
};

}  // namespace core
