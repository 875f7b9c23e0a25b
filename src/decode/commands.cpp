#include "decode/commands.h"

#include "core/vexo.h"

namespace decode {

void ShowViewMode(core::Vexo&) {}
void RedrawViewColours(core::Vexo&) {}
void TelemetryPage(core::Vexo&) {}

}  // namespace decode
