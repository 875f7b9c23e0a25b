// The one way the program ends: Quit, the errors that stop the station, the end of a session
// script. Only main() catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ProgramExit : public std::runtime_error {
 public:
  ProgramExit(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace platform
