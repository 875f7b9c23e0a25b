#include "features/commands.h"

#include "features/env.h"

namespace features {

bool WxMenu(Env&) { return false; }
void NextWeatherStation(Env&) {}
void SendCw(Env&, std::string_view) {}

}  // namespace features
