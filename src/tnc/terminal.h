// The pieces of the terminal modes: a text console that prints what a device says on the
// graphics screen, and the switch of a shared GPS/TNC port.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "tnc/env.h"

namespace tnc {

// Prints received bytes from a top row down to a last row, wrapping at column 80 and scrolling
// the rows up when the last one is full. Carriage return goes to column 1, line feed to the
// next row, Backspace one column back; other control characters are not shown.
class TextConsole {
 public:
  TextConsole(platform::Screen& screen, int first_row, int last_row, int colour);
  void MoveTo(int row, int column);
  void Print(std::string_view bytes);
  void Backspace();
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  void NewLine();
  void Put(char c);
  platform::Screen& screen_;
  int first_row_, last_row_, colour_;
  int row_, column_ = 1;
  std::vector<std::string> lines_;  // what each row shows, for scrolling
};

enum class SharedPortTo { kGps, kTnc };
// The shared GPS/TNC port's device: the modem lines of the TNC port select it. Only a station
// configured for a shared port switches; any other TNC's lines are left alone.
void SwitchSharedPort(Env& env, SharedPortTo to);

}  // namespace tnc
