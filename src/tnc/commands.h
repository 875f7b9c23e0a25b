// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"

namespace core {
class Vexo;
}

namespace tnc {

// Start-up: open the serial channels and initialise the TNCs. Channel 1 when a TNC is present;
// channel 2 when link mode is on. With link mode off the second channel stays closed (it
// answers no bytes, so the main loop's poll of it costs nothing), unless --port2 names a port
// for the run. Also schedules the first own reports and records the view as the home view.
void OpenPorts(core::Vexo& vexo);
// Main loop: read and decode every line channel 1 or 2 has to give, then fold what the decoder
// left into the station rows.
void Receive(core::Vexo& vexo, int channel);
// Decode one line as if channel `channel` had delivered it (the rest of Receive's steps).
void ReceiveLine(core::Vexo& vexo, int channel, std::string line);

}  // namespace tnc
