// libFuzzer target: any bytes arriving on channel 1 or 2 as TNC text, taken by the receiver
// (line ends, the 1 s limit) and decoded by the receive loop, under every mode the first two
// bytes select.
#include "decode_driver.h"
#include "fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode_fuzz::FeedPort(decode_fuzz::Station(), data, size, decode_fuzz::Framing::kText);
  return 0;
}
