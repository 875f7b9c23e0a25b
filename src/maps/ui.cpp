#include "maps/ui.h"

#include "core/basic.h"
#include "core/frame.h"
#include "core/vexo.h"
#include "platform/exit.h"

namespace maps::ui {

int Rows(core::Vexo& vexo) { return vexo.state().text_rows; }
int CellHeight(core::Vexo& vexo) { return vexo.state().char_height; }
int Bottom(core::Vexo& vexo, int row) { return row * CellHeight(vexo) - 1; }

void ClearScreen(core::Vexo& vexo) { vexo.frame().ClearScreen(); }

void ShowTop(core::Vexo& vexo, std::string_view text, int colour) {
  vexo.frame().Show(core::Region::kTop, text, colour);
}

void ShowBottom(core::Vexo& vexo, std::string_view text, int colour) {
  vexo.frame().Show(core::Region::kBottom, text, colour);
}

void QuickHelp(core::Vexo& vexo) { vexo.frame().QuickHelp(); }

void PrintListing(core::Vexo& vexo, const std::vector<std::string>& names, int first_row) {
  auto& screen = vexo.screen();
  int row = first_row, col = 1;
  int last = Rows(vexo) - 3;
  for (const std::string& n : names) {
    if (row > last) break;
    screen.PrintAt(row, col, core::Pad(n, 13), TextColour(vexo));
    col += 13;
    if (col > 66) {
      col = 1;
      ++row;
    }
  }
}

std::string UtcStamp(core::Vexo& vexo) { return vexo.state().utc_stamp; }
float RadarFactor(core::Vexo& vexo) { return vexo.state().radar_factor; }
void LeaveDoze(core::Vexo& vexo) { vexo.frame().LeaveDoze(); }

std::string Prompt(core::Vexo& vexo, std::string_view prompt, float* value) {
  std::string answer;
  float v = value ? *value : 0;
  vexo.frame().Prompt(answer, v, prompt);
  if (value) *value = v;
  return answer;
}

char Menu(core::Vexo& vexo, std::string_view text) {
  std::string k = vexo.frame().Menu(text);
  return k.size() == 1 ? k[0] : 0;
}

void Beep(core::Vexo& vexo) { vexo.frame().Alert(1); }
void Pause(core::Vexo& vexo, double seconds) { vexo.Pause(seconds); }
void SetFileName(core::Vexo& vexo, std::string_view name) {
  vexo.state().current_file_name = std::string(name);
}

void Stop(core::Vexo&, const std::string& message) { throw platform::ProgramExit(1, message); }

std::string DisplayMode(core::Vexo& vexo) { return vexo.state().display_mode; }
void SetDisplayMode(core::Vexo& vexo, std::string_view mode) {
  vexo.state().display_mode = std::string(mode);
}
bool Metric(core::Vexo& vexo) { return vexo.settings().metric; }
bool Dozing(core::Vexo& vexo) { return vexo.state().doze; }

// The white background is attribute 0 shown white and attribute 15 (the text) dark grey.
int TextColour(core::Vexo&) { return 15; }
void ToggleBackground(core::Vexo& vexo) {
  auto& s = vexo.screen();
  bool white = s.palette(0) != 0;
  s.SetPalette(0, white ? 0 : 63);
  s.SetPalette(15, white ? 63 : 56);
}

}  // namespace maps::ui
