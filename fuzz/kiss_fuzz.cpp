// libFuzzer target: any bytes arriving on the second port of a satellite ground station, taken
// by the KISS deframer, rewritten as monitor lines and decoded by the receive loop, under every
// mode the first two bytes select.
#include "decode_driver.h"
#include "fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode_fuzz::FeedPort(decode_fuzz::Station(), data, size, decode_fuzz::Framing::kKiss);
  return 0;
}
