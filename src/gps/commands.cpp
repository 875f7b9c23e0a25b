#include "gps/commands.h"

#include "gps/env.h"

namespace gps {

void StatusRefresh(Env&) {}

}  // namespace gps
