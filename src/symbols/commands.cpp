#include "symbols/commands.h"

#include "core/vexo.h"

namespace symbols {

void SymbolTableScreen(core::Vexo&) {}

}  // namespace symbols
