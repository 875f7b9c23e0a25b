// The symbol-table screen: both symbol tables drawn side by side with their codes.
#pragma once

#include "symbols/env.h"

namespace symbols {

// Clears the screen and draws, for every code from 32 to 125, the primary picture and the
// alternate one (with overlay "3" where the code takes an overlay) in yellow, with the code
// beside them.
void ShowSymbolTables(Env& env);

}  // namespace symbols
