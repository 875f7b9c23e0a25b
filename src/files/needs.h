// What the station's files need from the program shell above them.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"

namespace files {

class Needs {
 public:
  virtual ~Needs() = default;

  // The program shell: one pass of the periodic tasks (after a replay).
  virtual void PeriodicPass() = 0;
  // The program shell: FILE-DOS, the user's command interpreter.
  virtual void CommandShell() = 0;
  // SETUP NETgate: the gateway between the radio and the network, which the program shell runs.
  virtual void GatewayMenu() = 0;
};

}  // namespace files
