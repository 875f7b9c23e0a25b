#include "symbols/commands.h"

#include "core/vexo.h"
#include "symbols/symbol_screen.h"

namespace symbols {

void SymbolTableScreen(core::Vexo& vexo) { ShowSymbolTables(vexo); }

}  // namespace symbols
