// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "decode/env.h"
#include "platform/keys.h"

namespace decode {

// V: the VIEW page with its classification colours.
void ShowViewMode(Env& env);
// After a key on the VIEW page: redraw the view-mode colours.
void RedrawViewColours(Env& env);
// Alt-T: the telemetry page.
void TelemetryPage(Env& env);

}  // namespace decode
