// The one station a fuzz target runs on: a headless platform on a simulated clock in a scratch
// station directory, with the source tree's data, prepared once; the drivers reset what decoding
// depends on before every input.
#pragma once

#include <cstdlib>
#include <memory>

#include "app/vexo.h"
#include "decode_driver.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace decode_fuzz {

inline app::Vexo& Station() {
  static char dir_template[] = "/tmp/vexo-fuzz-XXXXXX";
  static const char* dir = mkdtemp(dir_template);
  static platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(),
                                    std::make_unique<platform::SimClock>(), dir ? dir : "/tmp",
                                    VEXO_SOURCE_DATA_DIR);
  static app::Vexo vexo(machine, core::Options());
  static const bool prepared = (Prepare(vexo), true);
  (void)prepared;
  return vexo;
}

}  // namespace decode_fuzz
