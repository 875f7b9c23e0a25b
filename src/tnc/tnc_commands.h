// Entry points of the TNC commands, terminals and paths that the key tables, the menus, the
// receive step and the periodic pass call.
#pragma once

#include <string>
#include <string_view>

#include "tnc/env.h"

namespace tnc {

// Q: offer to go back; on Q leave the TNC beaconing, send the restore file, save the state and
// end the program (throws platform::ProgramExit). Any other key returns to the station. When
// the save fails the user is asked whether to quit anyway: Y ends with status 1 and the
// failures on the terminal, any other key goes back to the station.
void Quit(Env& env);
// A stop asked for from outside (a signal): what Quit does once Q is pressed, without asking:
// the beacon at the interval an empty answer gives, the restore file, the save; then the end
// (status 0, or 1 with the failures on the terminal when the save failed).
void StopOnRequest(Env& env);
// Start-up, CONTROLS-BANDS and the set-up menus: bring the TNCs into converse mode with
// monitoring. Without a TNC nothing is sent and the top area says so.
void InitTncs(Env& env);
// OPERATIONS-COMM and a connect notice: talk to TNC 1. Entry key "G" switches the shared port
// to the GPS meanwhile; the message is shown first ("Entering CMD: mode...", "Entering HSP:
// mode..." or the "*** CONN" line).
void TncTerminal(Env& env, const std::string& entry_key, std::string_view message);
// OPERATIONS-COMM with any other answer: talk to the device on the second port.
void DeviceTerminal(Env& env);
// The prompt line says the station processes packets again; nothing is waited for.
void ResumeNotice(Env& env);
// U (after the UNPROTO help) and OPERATIONS-E: change the digipeater path.
void ChangePath(Env& env);
// OPERATIONS-D: digipeater path management.
void PathMenu(Env& env);
// Before a transmission: choose the path for it. With kOff the candidate is programmed into
// the TNC only when it differs from the path in use.
enum class RandomChoice { kOff, kOn };
void ChoosePath(Env& env, RandomChoice random);

}  // namespace tnc
