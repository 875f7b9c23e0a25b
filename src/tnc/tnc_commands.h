// Entry points of the TNC commands, terminals and paths that the key tables, the menus and the
// periodic pass call.
#pragma once

#include <string>
#include <string_view>

#include "tnc/env.h"

namespace tnc {

// Q: restore the TNCs for unattended work and end the program (throws platform::ProgramExit).
[[noreturn]] void Quit(Env& env);
// CONTROLS-BANDS and the set-up menus: bring the TNCs into converse mode with monitoring again.
void InitTncs(Env& env);
// OPERATIONS-COMM: talk to TNC 1. Entry key "G" switches the shared port to the GPS meanwhile;
// the message is shown first ("Entering CMD: mode...", "Entering HSP: mode...").
void TncTerminal(Env& env, const std::string& entry_key, std::string_view message);
// OPERATIONS-COMM with any other answer: talk to the device on the second port.
void DeviceTerminal(Env& env);
// U (after the UNPROTO help) and OPERATIONS-E: change the digipeater path.
void ChangePath(Env& env);
// OPERATIONS-D: digipeater path management.
void PathMenu(Env& env);
// Before a transmission: choose the path for it. With kOff the candidate is programmed into
// the TNC only when it differs from the path in use.
enum class RandomChoice { kOff, kOn };
void ChoosePath(Env& env, RandomChoice random);

}  // namespace tnc
