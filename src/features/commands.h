// Entry points of this subsystem that the key tables, the main loop, start-up and the wiring
// call.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"
#include "features/env.h"

namespace features {

// W: the WX menu. True when the map is to be redrawn afterwards.
bool WxMenu(Env& env);
// N: the next weather station, its weather in the notice area; the row shown (-1 none, after
// the last one), whose block the station commands then show (lists::ShowNextWeatherStation).
int NextWeatherStation(Env& env);
// The decoded weather of a P-LIST row in the notice area (after N, after a manual entry, and
// when the row shown last gets a new report).
void ShowRowWeather(Env& env, int row);
// The weather label of a weather station drawn at (x, y) while a weather display mode is on;
// true when one was printed.
bool WeatherLabel(Env& env, int row, float x, float y, int colour);
// Periodic pass: a manual weather report older than 1800 s gives the own row its symbol back.
void ExpireManualWeather(Env& env);
// F5: a fade point at the map cursor.
void FadePoint(Env& env);

// Send a text in Morse on the speaker (CONTROLS-CW Test, grid squares and the traffic
// announcements). While CW is switched on the station waits for the text to sound, where a
// speaker plays it; a headless run records it and goes on.
void SendCw(Env& env, std::string_view text);
// A line was appended to the ALL list: with CW on, its sender and text are announced.
void AnnounceNewTraffic(Env& env);

// INPUTS DF: a bearing or DFS report for the own station, merged into the own row.
void DfEntry(Env& env);
// INPUTS PwrHtGain: the own station's PHG text, merged into the own row.
void PhgEntry(Env& env);
// The bearing entry for a direction finder's line (own row or a DF object being edited).
void DfBearingEntry(Env& env, core::Line80& line);
// A heading or bearing answer as 3 digits true ("M" magnetic, "R" relative to the vehicle).
std::string HeadingConvert(Env& env, std::string_view answer);

}  // namespace features
