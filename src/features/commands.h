// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string_view>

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

}  // namespace features
