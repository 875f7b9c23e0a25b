// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "gps/env.h"

namespace gps {

// Main loop, when the held-back own fix is more than 2.3 s old (the loop then clears the
// own position's pending_gps_time and fix_pending): make the pending row current, merge the pending
// position into it and show the row again.
void ApplyPendingPosition(Env& env);
// Start-up with a GPS configured: the own row's position columns 19..35 become the empty
// position until the first fix.
void StartWithGps(Env& env);

}  // namespace gps
