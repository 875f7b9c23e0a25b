// Talking to the TNC, or to the device on the second port, directly from the keyboard. The
// station is suspended meanwhile: no line is decoded and no report is sent.
#include "tnc/terminal.h"

#include <algorithm>

#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"
#include "tnc/command.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"

namespace tnc {

namespace {

constexpr double kKeySlice_s = 0.05;  // how long one look for a key waits
constexpr int kBlue = 1;              // EGA colour of the terminal's background
const platform::Key kEsc = "\x1b";

// An extended key carries its scan code in the second character, so IsExtended has to be tested
// before k[1] is read.
bool IsAltX(const platform::Key& k) {
  return platform::IsExtended(k) && uint8_t(k[1]) == platform::scan::AltLetter('X');
}
bool IsF8(const platform::Key& k) {
  return platform::IsExtended(k) && uint8_t(k[1]) == platform::scan::kF8;
}

// No key for this long ends a terminal: 240 s on VHF, 360 s on HF.
double InactivityLimit(const Env& env) {
  const double multiplier = env.settings().hf_mode ? 2 : 1;
  return 120 + 120 * multiplier;
}

}  // namespace

void ResumeNotice(Env& env) {
  std::string x = "X";
  float v = 0;
  env.frame().Prompt(x, v, "VEXO HAS RESUMED PROCESSING... Enter next VEXO command...");
}

TextConsole::TextConsole(platform::Screen& screen, int first_row, int last_row, int colour)
    : screen_(screen),
      first_row_(first_row),
      last_row_(last_row),
      colour_(colour),
      row_(first_row),
      lines_(size_t(last_row - first_row + 1)) {}

// The clamping keeps row_ a valid index into lines_, which Put uses unchecked.
void TextConsole::MoveTo(int row, int column) {
  row_ = std::clamp(row, first_row_, last_row_);
  column_ = std::clamp(column, 1, 80);
}

void TextConsole::NewLine() {
  column_ = 1;
  if (row_ < last_row_) {
    ++row_;
    return;
  }
  // On the last row the oldest stored line is dropped and the region redrawn from lines_. Rows
  // outside the region, such as a notice below it, stay in place.
  lines_.erase(lines_.begin());
  lines_.emplace_back();
  for (int r = first_row_; r <= last_row_; ++r) {
    screen_.ClearText(r, 1, 80);
    screen_.PrintAt(r, 1, lines_[size_t(r - first_row_)], colour_);
  }
}

void TextConsole::Put(char c) {
  // The wrap is put off until the next character, so a line of exactly 80 followed by CR LF does
  // not leave an empty row behind it.
  if (column_ > 80) NewLine();
  std::string& line = lines_[size_t(row_ - first_row_)];
  // Pads with blanks when the cursor stands beyond the end of the stored line, so that a redraw
  // puts the character in the same column.
  if (int(line.size()) < column_) line.resize(size_t(column_), ' ');
  line[size_t(column_ - 1)] = c;
  screen_.PrintAt(row_, column_, std::string_view(&c, 1), colour_);
  ++column_;
}

// Moves the cursor only: the character stays until overwritten, and column 1 does not lead back to
// the row above.
void TextConsole::Backspace() {
  if (column_ > 1) --column_;
}

// A line feed also returns to column 1, so LF alone and CR LF both start one new row, while CR
// alone lets the row be overwritten. Other control characters are dropped, and bytes from 128 up
// are printed.
void TextConsole::Print(std::string_view bytes) {
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\r') {
      column_ = 1;
    } else if (c == '\n') {
      NewLine();
    } else if (c == '\b') {
      Backspace();
    } else if (c == '\t') {
      Put(' ');
    } else if (u >= 32 && u != 127) {
      Put(c);
    }
  }
}

// The DTR line selects who has the shared port: low for the GPS, high for the TNC. Nothing happens
// without a shared-port mode or a TNC, so callers need not check.
void SwitchSharedPort(Env& env, SharedPortTo to) {
  if (env.settings().hsp_mode == 0 || !TncPresent(env)) return;
  platform::Channel& port = env.platform().port(1);
  if (to == SharedPortTo::kGps) {
    port.SetDtr(false);
    env.frame().Show(core::Region::kStatusCorner, " Toggling for NMEA...", 10);
    if (env.settings().tnc_type == core::TncType::kPico) Type(env, Tnc::k1, "\x05");
  } else {
    port.SetDtr(true);
    port.SetRts(true);
    env.frame().Show(core::Region::kStatusCorner, " HSP returned to TNC...", 12);
  }
}

void TncTerminal(Env& env, const std::string& entry_key, std::string_view message) {
  core::State& st = env.state();
  core::Display& dsp = env.display();
  core::ErrorHandler& errs = env.errors();
  core::Frame& frame = env.frame();
  platform::Platform& machine = env.platform();
  platform::Screen& screen = env.screen();
  errs.error_state = "TNCcomms";
  if (!TncPresent(env)) {
    frame.Show(core::Region::kTop, "No TNC attached: no terminal", 12);
    return;
  }
  env.errors().terminal_mode = true;
  const bool gps = entry_key == "G";
  SharedPortTo port_user = gps ? SharedPortTo::kGps : SharedPortTo::kTnc;
  SwitchSharedPort(env, port_user);

  const bool connected = core::Left(message, 8) == "*** CONN";
  if (connected) frame.Alert(core::AlertKind::kConnected);
  int first_row = 1;
  if (connected || core::Left(message, 8) == "Entering") {
    CtrlC(env, Tnc::k1);
    env.Pause(0.1);
    frame.ClearScreen();
    screen.PrintAt(1, 1, core::Left(message, 80), 15);
    first_row = 3;  // below the message and an empty line
    Command(env, Tnc::k1, "FLOW on");
    Command(env, Tnc::k1, "BK off");
    Command(env, Tnc::k1, "Echo ON");
    if (connected) {
      env.Pause(0.2);
      Command(env, Tnc::k1, "K");
    }
    frame.Show(core::Region::kBottom,
               "***  VEXO is suspended.   Hit F8 to toggle HSP.   To restore   VEXO, hit ESC  ***",
               7);
  }
  env.Pause(0.01);
  // Old answers go; the monitor lines among them are decoded after the terminal.
  env.receiver().DropAnswers();
  // White on blue while the terminal runs, in the 16-colour modes.
  const bool colours = dsp.screen_mode != platform::ScreenMode::kCga2;
  const int background = screen.palette(0);
  if (colours) screen.SetPalette(0, kBlue);
  TextConsole console(screen, first_row, dsp.text_rows - 1, 15);

  const double limit = InactivityLimit(env);
  double last_key = machine.Monotonic();
  bool hide_backslash = false;
  bool restore = true;
  for (;;) {
    // Keys are looked at on every round, so that a TNC that never stops talking cannot lock
    // the user out.
    // An adapter's answers come apart from its lines; the terminal shows both.
    if (const std::string answers = machine.port(1).ReadAnswers(); !answers.empty()) {
      if (!(hide_backslash && answers == "\\")) console.Print(answers);
    }
    if (machine.port(1).BytesWaiting() > 0) {
      const std::string bytes = machine.port(1).ReadAll();
      if (!(hide_backslash && bytes == "\\")) console.Print(bytes);
    }
    const platform::Key k = machine.WaitKey(kKeySlice_s);
    if (k.empty()) {
      if (machine.Monotonic() - last_key >= limit) break;
      continue;
    }
    last_key = machine.Monotonic();
    if (k == kEsc) break;
    if (IsAltX(k)) {
      restore = false;
      break;
    }
    if (IsF8(k)) {
      port_user = port_user == SharedPortTo::kGps ? SharedPortTo::kTnc : SharedPortTo::kGps;
      SwitchSharedPort(env, port_user);
      continue;
    }
    if (platform::IsExtended(k)) continue;  // other extended keys mean nothing to a TNC
    Type(env, Tnc::k1, k);
    if (k == "\b") {
      console.Backspace();
      hide_backslash = true;
    } else {
      hide_backslash = false;
    }
  }

  if (colours) screen.SetPalette(0, background);
  if (restore) {
    CtrlC(env, Tnc::k1);
    env.Pause(0.1);
    Command(env, Tnc::k1, "Echo OFF");
    Command(env, Tnc::k1, "FLOW off");
    Command(env, Tnc::k1, "MCON off");
    Command(env, Tnc::k1, "D");
    Command(env, Tnc::k1, "CONV");
  }
  env.errors().terminal_mode = false;
  frame.ClearScreen();
  st.display_mode = core::DisplayMode::kOther;
  ResumeNotice(env);
  if (gps || port_user == SharedPortTo::kGps) SwitchSharedPort(env, SharedPortTo::kTnc);
}

void DeviceTerminal(Env& env) {
  const core::Settings& s = env.settings();
  core::Display& dsp = env.display();
  core::Frame& frame = env.frame();
  platform::Platform& machine = env.platform();
  platform::Screen& screen = env.screen();
  const int bottom = dsp.text_rows;
  if (!s.gps_device && s.wx_device == 0 && !s.df_device) {
    screen.PrintAt(bottom - 3, 2, "COMM port not activated for that device...", 14);
    return;
  }
  frame.ClearScreen();
  screen.PrintAt(bottom, 41, "[ ***  Hit ESC to return to VEXO *** ]", 14);
  constexpr int kTypedWidth = 39;  // the typed line ends before the notice
  TextConsole console(screen, 1, bottom - 1, 15);
  platform::Channel& port = machine.port(2);  // read here; written only through Type
  int column = 1;
  double last_key = machine.Monotonic();
  const double limit = InactivityLimit(env);
  for (;;) {
    if (column == 1 && port.BytesWaiting() > 0) console.Print(port.ReadAll());
    const platform::Key k = machine.WaitKey(kKeySlice_s);
    if (k.empty()) {
      // The station is suspended while this runs; left alone it gives the station back.
      if (machine.Monotonic() - last_key >= limit) break;
      continue;
    }
    last_key = machine.Monotonic();
    if (k == kEsc) break;
    if (platform::IsExtended(k)) continue;
    Type(env, Tnc::k2, k);
    if (k == "\r") {
      Type(env, Tnc::k2, "\n");
      screen.ClearText(bottom, 1, kTypedWidth);
      console.MoveTo(bottom - 1, 1);
      column = 1;
      continue;
    }
    if (column > kTypedWidth) {
      screen.ClearText(bottom, 1, kTypedWidth);
      column = 1;
    }
    screen.PrintAt(bottom, column++, k, 15);
  }
  frame.ClearScreen();
  screen.PrintAt(bottom - 2, 2, "Enter next VEXO command...", 14);
}

}  // namespace tnc
