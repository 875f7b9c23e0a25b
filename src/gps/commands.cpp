#include "gps/commands.h"

#include "core/vexo.h"

namespace gps {

void ApplyPendingPosition(core::Vexo&) {}
void StatusRefresh(core::Vexo&) {}
void StartWithGps(core::Vexo&) {}

}  // namespace gps
