/*
 * Supplies a DrawAllStations overload that takes a Vexo and draws nothing.
 */
#include "symbols/plot_commands.h"

#include "core/vexo.h"

namespace symbols {

void DrawAllStations(core::Vexo&) {}

}  // namespace symbols
