// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"

namespace core {
class Vexo;
}

namespace symbols {

// HELP-S: the symbol-table screen.
void SymbolTableScreen(core::Vexo& vexo);

}  // namespace symbols
