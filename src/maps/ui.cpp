/*
 * Passes the map code's requests on to the frame, screen, database, settings and error handler
 * that Env holds. It keeps no state of its own, so each call sees the present values.
 */
#include "maps/ui.h"

#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"
#include "maps/env.h"
#include "platform/exit.h"
#include "stations/database.h"

namespace maps::ui {

int Rows(Env& env) { return env.display().text_rows; }
int CellHeight(Env& env) { return env.display().char_height; }
// Pixel rows count from 0: with 14-pixel cells, text row 1 ends at 13 and row 3 at 41.
int Bottom(Env& env, int row) { return row * CellHeight(env) - 1; }

void ClearScreen(Env& env) { env.frame().ClearScreen(); }

void ShowTop(Env& env, std::string_view text, int colour) {
  env.frame().Show(core::Region::kTop, text, colour);
}

void ShowBottom(Env& env, std::string_view text, int colour) {
  env.frame().Show(core::Region::kBottom, text, colour);
}

void QuickHelp(Env& env) { env.frame().QuickHelp(); }

void PrintListing(Env& env, const std::vector<std::string>& names, int first_row) {
  auto& screen = env.screen();
  int row = first_row, col = 1;
  int last = Rows(env) - 3;
  for (const std::string& n : names) {
    if (row > last) break;
    screen.PrintAt(row, col, core::Pad(n, 13), TextColour(env));
    col += 13;
    // Names start at columns 1, 14, 27, 40, 53 and 66, six to a row. Names that do not fit above
    // the last three text rows are left out.
    if (col > 66) {
      col = 1;
      ++row;
    }
  }
}

std::string UtcStamp(Env& env) { return env.state().utc_stamp; }
float RadarFactor(Env& env) { return env.db().radar_factor(); }
void LeaveDoze(Env& env) { env.frame().LeaveDoze(); }

std::string Prompt(Env& env, std::string_view prompt, float* value) {
  std::string answer;
  // The frame's prompt needs a number to work on even when the caller passes no value.
  float v = value ? *value : 0;
  env.frame().Prompt(answer, v, prompt);
  if (value) *value = v;
  return answer;
}

char Menu(Env& env, std::string_view text) {
  std::string k = env.frame().Menu(text);
  // An answer that is not exactly one character counts as no key.
  return k.size() == 1 ? k[0] : 0;
}

void Beep(Env& env) { env.frame().Alert(core::AlertKind::kBeep); }
void Pause(Env& env, double seconds) { env.Pause(seconds); }
void SetFileName(Env& env, std::string_view name) {
  env.errors().current_file_name = std::string(name);
}

void Stop(Env&, const std::string& message) { throw platform::ProgramExit(1, message); }

core::DisplayMode DisplayMode(Env& env) { return env.state().display_mode; }
void SetDisplayMode(Env& env, core::DisplayMode mode) { env.state().display_mode = mode; }
bool Metric(Env& env) { return env.settings().metric; }
bool Dozing(Env& env) { return env.display().doze; }

// The white background is attribute 0 shown white and attribute 15 (the text) dark grey.
int TextColour(Env&) { return 15; }
void ToggleBackground(Env& env) {
  auto& s = env.screen();
  // The present state is read from palette entry 0, not from a flag. Both entries change together,
  // so the text keeps its contrast with the background.
  bool white = s.palette(0) != 0;
  s.SetPalette(0, white ? 0 : 63);
  s.SetPalette(15, white ? 63 : 56);
}

}  // namespace maps::ui
