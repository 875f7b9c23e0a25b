// Entry points of the TNC commands, terminals and paths that the key tables, the menus and the
// periodic pass call.
#pragma once

#include <string>
#include <string_view>

namespace core {
class Vexo;
}

namespace tnc {

// Q: restore the TNCs for unattended work and end the program (throws platform::ProgramExit).
[[noreturn]] void Quit(core::Vexo& vexo);
// CONTROLS-BANDS and the set-up menus: bring the TNCs into converse mode with monitoring again.
void InitTncs(core::Vexo& vexo);
// OPERATIONS-COMM: talk to TNC 1. Entry key "G" switches the shared port to the GPS meanwhile;
// the message is shown first ("Entering CMD: mode...", "Entering HSP: mode...").
void TncTerminal(core::Vexo& vexo, const std::string& entry_key, std::string_view message);
// OPERATIONS-COMM with any other answer: talk to the device on the second port.
void DeviceTerminal(core::Vexo& vexo);
// U (after the UNPROTO help) and OPERATIONS-E: change the digipeater path.
void ChangePath(core::Vexo& vexo);
// OPERATIONS-D: digipeater path management.
void PathMenu(core::Vexo& vexo);
// Before a transmission: choose the path for it. With kOff the candidate is programmed into
// the TNC only when it differs from the path in use.
enum class RandomChoice { kOff, kOn };
void ChoosePath(core::Vexo& vexo, RandomChoice random);

}  // namespace tnc
