#include "gps/commands.h"

#include "gps/env.h"

namespace gps {

void ApplyPendingPosition(Env&) {}
void StartWithGps(Env&) {}

}  // namespace gps
