// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"

namespace core {
class Vexo;
}

namespace decode {

// V: the VIEW page with its classification colours.
void ShowViewMode(core::Vexo& vexo);
// After a key on the VIEW page: redraw the view-mode colours.
void RedrawViewColours(core::Vexo& vexo);
// Alt-T: the telemetry page.
void TelemetryPage(core::Vexo& vexo);

}  // namespace decode
