#include "gps/commands.h"

#include "gps/env.h"

namespace gps {}  // namespace gps
