// libFuzzer target: any bytes as received lines, under every decoder mode the first two bytes
// select. AddressSanitizer and UndefinedBehaviorSanitizer watch every row and buffer.
#include "decode_driver.h"
#include "fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode_fuzz::Feed(decode_fuzz::Station(), data, size);
  return 0;
}
