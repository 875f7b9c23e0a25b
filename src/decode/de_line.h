// The short "VEXO DE" line that some stations print instead of a monitor line: the call in
// characters 9-14, the SSID in 15, then a position written with punctuation in place of the
// hemisphere letters. It is rewritten into an ordinary monitor line before the header is read.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

// True when the line is one of them.
inline bool IsDeLine(std::string_view line) { return line.substr(0, 8) == "VEXO DE "; }

void ConvertDeLine(std::string_view line, LineText& out);

}  // namespace decode
