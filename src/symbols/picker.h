// The symbol picker: a symbol chosen by the first letter of its name, with an overlay
// character for the shapes that carry one.
#pragma once

#include <string>
#include <string_view>

#include "symbols/env.h"

namespace symbols {

// Asks for the first letter of a symbol name, lists the names that start with it and lets the
// user pick one by number. Returns the chosen pair (table character + code), or `current`
// when the answer is empty.
std::string PickSymbol(Env& env, std::string_view current);

}  // namespace symbols
