// What the map code needs from the screen frame and the shared run-time state, in one place:
// message areas, prompts and menus, the display mode, the breadcrumb for file errors and the
// text layout of the screen mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {
class Vexo;
}

namespace maps::ui {

int Rows(core::Vexo& vexo);             // text rows in use (25 or 43)
int CellHeight(core::Vexo& vexo);       // pixel height of a text row
int Bottom(core::Vexo& vexo, int row);  // bottom pixel row of a 1-based text row

void ClearScreen(core::Vexo& vexo);
// The message areas of the frame: text padded to the area, framed in a colour (0 erases).
void ShowTop(core::Vexo& vexo, std::string_view text, int colour);
void ShowBottom(core::Vexo& vexo, std::string_view text, int colour);
// The quick-help line of the map screen.
void QuickHelp(core::Vexo& vexo);
// A directory listing from a text row on.
void PrintListing(core::Vexo& vexo, const std::vector<std::string>& names, int first_row);
// The UTC time stamp DDHHMMz of the clock strings.
std::string UtcStamp(core::Vexo& vexo);
// The proximity radar factor (0 when off).
float RadarFactor(core::Vexo& vexo);
void LeaveDoze(core::Vexo& vexo);
// A one-line prompt; the answer upper-cased (empty when only Enter came). `value` takes the
// answer's number when the answer is not empty.
std::string Prompt(core::Vexo& vexo, std::string_view prompt, float* value = nullptr);
// A one-key menu on the bottom line; the key upper-cased, 0 when none came.
char Menu(core::Vexo& vexo, std::string_view text);
// Alert 1: one short tone.
void Beep(core::Vexo& vexo);
void Pause(core::Vexo& vexo, double seconds);
// The name shown by a file-error report.
void SetFileName(core::Vexo& vexo, std::string_view name);
// Stops the program with a message (the map data is missing).
[[noreturn]] void Stop(core::Vexo& vexo, const std::string& message);

std::string DisplayMode(core::Vexo& vexo);
void SetDisplayMode(core::Vexo& vexo, std::string_view mode);
bool Metric(core::Vexo& vexo);
bool Dozing(core::Vexo& vexo);
// The text colour of the frame (15, or 8 on the white background).
int TextColour(core::Vexo& vexo);
// MAP-CONFIG Background: white-on-black or grey-on-white.
void ToggleBackground(core::Vexo& vexo);

}  // namespace maps::ui
