#include "features/commands.h"

#include "features/env.h"

namespace features {

void FadePoint(Env&) {}

}  // namespace features
