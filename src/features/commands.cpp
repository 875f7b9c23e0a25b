#include "features/commands.h"

#include "core/vexo.h"

namespace features {

bool WxMenu(core::Vexo&) { return false; }
void NextWeatherStation(core::Vexo&) {}
void FadePoint(core::Vexo&) {}
void SendCw(core::Vexo&, std::string_view) {}

}  // namespace features
