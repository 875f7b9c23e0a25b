// What the map code needs from the screen frame and the shared run-time state, in one place:
// message areas, prompts and menus, the display mode, the breadcrumb for file errors and the
// text layout of the screen mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "maps/env.h"

namespace maps::ui {

int Rows(Env& env);             // text rows in use (25 or 43)
int CellHeight(Env& env);       // pixel height of a text row
int Bottom(Env& env, int row);  // bottom pixel row of a 1-based text row

void ClearScreen(Env& env);
// The message areas of the frame: text padded to the area, framed in a colour (0 erases).
void ShowTop(Env& env, std::string_view text, int colour);
void ShowBottom(Env& env, std::string_view text, int colour);
// The quick-help line of the map screen.
void QuickHelp(Env& env);
// A directory listing from a text row on.
void PrintListing(Env& env, const std::vector<std::string>& names, int first_row);
// The UTC time stamp DDHHMMz of the clock strings.
std::string UtcStamp(Env& env);
// The proximity radar factor (0 when off).
float RadarFactor(Env& env);
void LeaveDoze(Env& env);
// A one-line prompt; the answer upper-cased (empty when only Enter came). `value` takes the
// answer's number when the answer is not empty.
std::string Prompt(Env& env, std::string_view prompt, float* value = nullptr);
// A one-key menu on the bottom line; the key upper-cased, 0 when none came.
char Menu(Env& env, std::string_view text);
// Alert 1: one short tone.
void Beep(Env& env);
void Pause(Env& env, double seconds);
// The name shown by a file-error report.
void SetFileName(Env& env, std::string_view name);
// Stops the program with a message (the map data is missing).
[[noreturn]] void Stop(Env& env, const std::string& message);

core::DisplayMode DisplayMode(Env& env);
void SetDisplayMode(Env& env, core::DisplayMode mode);
bool Metric(Env& env);
bool Dozing(Env& env);
// The text colour of the frame (15, or 8 on the white background).
int TextColour(Env& env);
// MAP-CONFIG Background: white-on-black or grey-on-white.
void ToggleBackground(Env& env);

}  // namespace maps::ui
