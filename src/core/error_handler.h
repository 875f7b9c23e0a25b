// The one handler for device and file errors. Platform operations report an error number here
// and return; the handler shows its few characters at row 1, column 52 and the work goes on,
// so that a busy station keeps running unattended. A missing second port and a bad file number
// stop the program; an error it does not know shows a diagnostic report with the choice to
// resume at the top of the main loop or to end. The breadcrumbs it shows (current file name,
// error state, key, general answer) and the last error number and count it leaves are in the
// run-time state.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/context.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace core {

// Thrown by the diagnostic report when the user chooses to resume; the main loop catches it
// and starts its next pass with the screen as it was left.
class ResumeMainLoop : public std::runtime_error {
 public:
  ResumeMainLoop() : std::runtime_error("resume at the top of the main loop") {}
};

// What the diagnostic report shows of the station tables: the rows being worked on. The station
// database answers it; the program shell introduces the two.
class RowBreadcrumbs {
 public:
  virtual ~RowBreadcrumbs() = default;
  virtual int current_row() const = 0;
  virtual int current_status_row() const = 0;
};

class ErrorHandler : public platform::ErrorSink {
 public:
  explicit ErrorHandler(Context ctx) : ctx_(ctx) {}
  // The error state may point into the handler's own text.
  ErrorHandler(const ErrorHandler&) = delete;
  ErrorHandler& operator=(const ErrorHandler&) = delete;

  // Where the diagnostic report reads the current rows (none: both show as -1).
  void set_breadcrumbs(const RowBreadcrumbs* rows) { rows_ = rows; }

  // Handle one error as its number says.
  void Raise(int number) override;

  // Set while a terminal mode talks to a TNC: an overflow then only clears the error state.
  bool terminal_mode = false;

  // ---- breadcrumbs: what the report names when an error strikes ----
  platform::Key key;              // the key being dispatched
  std::string current_file_name;  // shown by file-error reports; also the loop's breadcrumbs
  // Where a long routine was when an error struck: the routine's name, set (from a literal) as
  // it starts and ends, for every line received; a text made at run time is kept by
  // set_error_state_text.
  std::string_view error_state;
  void set_error_state_text(std::string text) {
    error_state_text_ = std::move(text);
    error_state = error_state_text_;
  }
  // What an error left: its number (0 once handled) and how many struck this run.
  int last_error = 0;
  int error_count = 0;

 private:
  void Report(const std::string& text);
  [[noreturn]] void Diagnostic(int number);

  Context ctx_;
  const RowBreadcrumbs* rows_ = nullptr;
  std::string error_state_text_;
};

}  // namespace core
