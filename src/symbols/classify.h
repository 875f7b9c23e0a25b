// The symbol classes the display filters select by.
#pragma once

#include <string_view>

namespace symbols {

bool IsDigipeaterClass(char table, char code);
bool IsPrimaryMobile(char table, char code);
bool IsAlternateMobile(char table, char code);
bool IsWeatherClass(char table, char code);

// Whether the display filter `mode` shows a symbol; `colour` is the colour station plotting
// chose for it (8 = aged).
bool ClassifySymbol(char table, char code, std::string_view mode, int colour);

}  // namespace symbols
