// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <span>
#include <string_view>

#include "decode/env.h"
#include "platform/keys.h"

namespace decode {

// V: the VIEW page with its classification colours.
void ShowViewMode(Env& env);
// After a key on the VIEW page: redraw the view-mode colours.
void RedrawViewColours(Env& env);
// Alt-T: the telemetry page; the station's own outgoing message lines may define its channels
// too.
void TelemetryPage(Env& env, std::span<const std::string_view> own_lines);

}  // namespace decode
