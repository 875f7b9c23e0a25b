// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string_view>

namespace core {
class Vexo;
}

namespace features {

// W: the WX menu. True when the map is to be redrawn afterwards.
bool WxMenu(core::Vexo& vexo);
// N: the next weather station.
void NextWeatherStation(core::Vexo& vexo);
// F5: a fade point at the map cursor.
void FadePoint(core::Vexo& vexo);
// Send a text in Morse on the speaker (CONTROLS-CW Test and the traffic announcements).
void SendCw(core::Vexo& vexo, std::string_view text);

}  // namespace features
