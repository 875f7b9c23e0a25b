// Where printed lines go: the station's print output ("LPT1" spools to LPT1.TXT in the station
// directory; any other target is a file name). The platform is one; the station tables take it
// so that the ALL list can print what the print selection asks for without asking anyone above.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The print output's usual target.
inline constexpr const char* kPrinter = "LPT1";

class Printer {
 public:
  virtual ~Printer() = default;
  // Print one line on `target`. False (and error 25) when it cannot be written.
  virtual bool PrintLine(const std::string& target, std::string_view line) = 0;
};

}  // namespace platform
