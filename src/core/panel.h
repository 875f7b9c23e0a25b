// The texts of the two status rows at the foot of the screen: the switch line with the
// transmit, logging and filter switches, and the control panel with the devices, speeds,
// filters and paths. Pure functions of the settings and state, so that the frame only prints.
#pragma once

#include <string>

#include "core/settings.h"
#include "core/state.h"

namespace core {

std::string SwitchLineText(const Settings& settings, const State& state);
std::string ControlPanelText(const Settings& settings, const State& state);

}  // namespace core
