#include "features/commands.h"

#include "features/env.h"

namespace features {}  // namespace features
