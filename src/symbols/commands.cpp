/*
 * Forwards the symbol-table command to ShowSymbolTables with the same Env.
 */
#include "symbols/commands.h"

#include "symbols/env.h"
#include "symbols/symbol_screen.h"

namespace symbols {

void SymbolTableScreen(Env& env) { ShowSymbolTables(env); }

}  // namespace symbols
