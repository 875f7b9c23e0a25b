// The gateway's rules and tables per line: the demo capture (data/demo/CAPTURE.TXT) as heard on
// the radio, and the same stations as a network server sends them (with a message now and then
// for a station heard nearby), through gateway::Gateway with both directions on. The counter
// "allocs/line" counts heap allocations per line; the tables are sized once, so it stays 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "gateway/gateway.h"
#include "support/delivered_data.h"

namespace {

// The capture's lines as the server would send them: its q construct after the path, and every
// tenth line a message for the station heard in the line before.
std::vector<std::string> ServerLines(const std::vector<std::string>& heard) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < heard.size(); ++i) {
    const std::string& line = heard[i];
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    lines.push_back(line.substr(0, colon) + ",qAR,Q5GW" + line.substr(colon));
    if (i % 10 == 9) {
      std::string to = line.substr(0, line.find('>'));
      to.resize(9, ' ');
      lines.push_back("Q7NET>VEXO,TCPIP*,qAC,T2SRV::" + to + ":bench{" + std::to_string(i));
    }
  }
  return lines;
}

void BM_GatewayLines(benchmark::State& state) {
  const std::vector<std::string> heard = test_support::DemoCaptureLines();
  if (heard.empty()) {
    state.SkipWithError("the demo capture is missing");
    return;
  }
  const std::vector<std::string> served = ServerLines(heard);
  gateway::Gateway gate;
  gate.settings().on = gate.settings().to_radio = true;
  double now = 0;
  long lines = 0;
  const long allocations_before = bench_support::allocations.load();
  for (auto _ : state) {
    for (size_t i = 0; i < heard.size(); ++i) {
      now += 0.5;
      benchmark::DoNotOptimize(gate.FromRadio(heard[i], "QX1VEX", now, gateway::Source::kHeardNow,
                                              gateway::Outlet::kOpen));
      if (i < served.size())
        benchmark::DoNotOptimize(gate.FromFeed(served[i], "QX1VEX", now, gateway::Outlet::kOpen));
    }
    lines += long(heard.size() + std::min(heard.size(), served.size()));
  }
  state.SetItemsProcessed(lines);
  state.counters["allocs/line"] =
      lines ? double(bench_support::allocations.load() - allocations_before) / double(lines) : 0;
}
BENCHMARK(BM_GatewayLines);

}  // namespace

BENCHMARK_MAIN();
