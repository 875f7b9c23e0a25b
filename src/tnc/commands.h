// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"

namespace core {
class Vexo;
}

namespace tnc {

// Start-up: open the serial channels (and initialise the TNCs).
void OpenPorts(core::Vexo& vexo);
// Main loop: read and decode every waiting line of channel 1 or 2.
void Receive(core::Vexo& vexo, int channel);

}  // namespace tnc
