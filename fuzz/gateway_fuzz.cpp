// libFuzzer target: lines from the radio and from the network server through the gateway's
// rules and tables. Each line of the input is one line; its first byte says where it came from
// (even: the radio, odd: the server) and how far the clock moves before it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gateway/gateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static gateway::Gateway* gate = [] {
    auto* g = new gateway::Gateway();
    g->settings().on = g->settings().to_radio = true;
    return g;
  }();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  double now = 0;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.empty()) continue;
    const unsigned char how = static_cast<unsigned char>(line[0]);
    line.remove_prefix(1);
    now += how >> 1;
    if (how & 1) {
      gate->FromFeed(line, "QX1VEX", now, gateway::Outlet::kOpen);
    } else {
      gate->FromRadio(line, "QX1VEX", now, gateway::Source::kHeardNow, gateway::Outlet::kOpen);
    }
  }
  return 0;
}
