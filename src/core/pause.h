// The short pause that paces commands to the TNCs.
#pragma once

#include <string_view>

namespace core {

// How much a pause below 0.1 s is stretched for a TNC at this speed: "4800" 2, "2400" 4,
// "1200" and every text that sorts at or before it 8, any other speed 1.
int PauseFactor(std::string_view tnc_speed);

}  // namespace core
