// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"
#include "symbols/env.h"

namespace symbols {

// HELP-S: the symbol-table screen.
void SymbolTableScreen(Env& env);

}  // namespace symbols
