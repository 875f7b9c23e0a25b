// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"
#include "features/env.h"

namespace features {

// W: the WX menu. True when the map is to be redrawn afterwards.
bool WxMenu(Env& env);
// N: the next weather station.
void NextWeatherStation(Env& env);
// F5: a fade point at the map cursor.
void FadePoint(Env& env);
// Send a text in Morse on the speaker (CONTROLS-CW Test and the traffic announcements).
void SendCw(Env& env, std::string_view text);

// INPUTS DF: a bearing or DFS report for the own station, merged into the own row.
void DfEntry(Env& env);
// INPUTS PwrHtGain: the own station's PHG text, merged into the own row.
void PhgEntry(Env& env);
// The bearing entry for a direction finder's line (own row or a DF object being edited).
void DfBearingEntry(Env& env, core::Line80& line);
// A heading or bearing answer as 3 digits true ("M" magnetic, "R" relative to the vehicle).
std::string HeadingConvert(Env& env, std::string_view answer);

}  // namespace features
