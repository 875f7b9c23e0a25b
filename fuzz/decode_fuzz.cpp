// libFuzzer target: any bytes as received lines, under every decoder mode the first two bytes
// select. AddressSanitizer and UndefinedBehaviorSanitizer watch every row and buffer.
#include <cstdlib>
#include <memory>
#include <string>

#include "decode_driver.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

app::Vexo& Station() {
  // One station for the whole run; Feed resets what the decoder depends on.
  static char dir_template[] = "/tmp/vexo-fuzz-XXXXXX";
  static const char* dir = mkdtemp(dir_template);
  static platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(),
                                    std::make_unique<platform::SimClock>(), dir ? dir : "/tmp",
                                    VEXO_SOURCE_DATA_DIR);
  static app::Vexo vexo(machine, core::Options());
  return vexo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode_fuzz::Feed(Station(), data, size);
  return 0;
}
