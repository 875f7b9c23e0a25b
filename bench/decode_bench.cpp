// Decoding throughput: lines per second through the receive loop's step (DoRcvPkt and the
// merges of what it decided),
// on the demo capture (data/demo/CAPTURE.TXT) or, without it, on a generated mix of the
// formats. In the first two screen output is suppressed and the station dozes, so that neither
// drawing nor alert tones are timed; the display-on case starts a whole station on the map page
// and times what a running window pays per line: the packet line, the switch line, the symbols.
// The counter "allocs/line" counts heap allocations per decoded line.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/receive.h"
#include "app/vexo.h"
#include "decode/decoder.h"
#include "new_station.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/session_script.h"
#include "stations/database.h"
#include "support/delivered_data.h"

namespace {

std::vector<std::string> GeneratedLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    std::string call = "BM" + std::to_string(i);
    std::string min = std::to_string(10 + i);
    lines.push_back(call + ">VEXO,RELAY*,WIDE:!4903." + min + "N/07201." + min + "W-Bench");
    lines.push_back(call + ">VEXO:@221200z4903." + min + "N/07201.75W>090/036/A=001234");
    lines.push_back(call + ">VEXO:>Status text number " + std::to_string(i % 3));
    lines.push_back(call + ">S32U6T:`d\x1dg(;T>/Commuting");
    lines.push_back(call + ">VEXO:;OBJ" + std::to_string(i % 5) +
                    "     *221200z4903.50N/07201.75W-");
    lines.push_back(call + ">VEXO:[FN31PR]");
    lines.push_back(call + ">WX:*40A80FFFF0012");
    lines.push_back(call + ">VEXO::NOCALL   :hello{5");
    // Compressed: a mobile with course and speed, an object, and one through a gateway.
    lines.push_back(call + ">VEXO:!/:Z,u;-!l>N5CMoving");
    lines.push_back(call + ">VEXO:;CMP" + std::to_string(i % 5) + "     *221200z/:Y:M;.@n;  C");
    lines.push_back(call + ">VEXO:}" + call + "-1>VEXO,TCPIP," + call + "*:=/:Wrs;,d@-Ay3");
  }
  return lines;
}

enum class Display { kOff, kOn };

void DecodeLines(benchmark::State& state, const std::vector<std::string>& lines,
                 Display display = Display::kOff) {
  char tmpl[] = "/tmp/vexo-decode-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  auto machine = std::make_unique<platform::Platform>(
      std::make_unique<platform::HeadlessFrontEnd>(), std::make_unique<platform::SimClock>(), dir,
      VEXO_SOURCE_DATA_DIR);
  core::Options options;
  options.port1 = "NONE";
  options.port2 = "NONE";
  app::Vexo vexo(*machine, options);
  if (display == Display::kOn) {
    // Past the start-up pages to the map, as a station that has just started.
    machine->set_script(
        std::make_unique<platform::SessionScript>(bench_support::NewStationScript()));
    vexo.StartUp();
  }
  vexo.settings().own_call = "OWN      ";
  vexo.db().position_line(0).Assign("OWN       @221200z3900.00N/07600.00W-");
  vexo.state().utc_stamp = "221200z";
  vexo.state().local_stamp = "221200 ";
  if (display == Display::kOff) {
    vexo.display().doze = true;
    vexo.db().set_screen_output_suppressed(true);
  }

  // The receive loop's own step: decode, apply what was decided, follow-on lines.
  auto receive = [&](const std::string& line) { app::ReceiveLine(vexo, 1, line, "Hrd:"); };
  // One pass first, so that every table holds what a running station holds.
  for (const auto& line : lines) receive(line);

  size_t next = 0;
  long allocations_before = bench_support::allocations.load();
  // With the display on, a frame is shown every kLinesPerFrame lines, as a busy feed fills the
  // window's frames.
  constexpr size_t kLinesPerFrame = 20;
  size_t shown = 0;
  for (auto _ : state) {
    receive(lines[next]);
    if (++next == lines.size()) next = 0;
    if (display == Display::kOn && ++shown == kLinesPerFrame) {
      machine->screen().DrawHeld();
      shown = 0;
    }
  }
  long allocations = bench_support::allocations.load() - allocations_before;
  state.SetItemsProcessed(state.iterations());
  state.counters["lines/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/line"] = double(allocations) / double(state.iterations());
  std::string cmd = "rm -rf '" + dir + "'";
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

void BM_DecodeDemoCapture(benchmark::State& state) {
  static const std::vector<std::string> lines = [] {
    auto demo = test_support::DemoCaptureLines();
    return demo.empty() ? GeneratedLines() : demo;
  }();
  DecodeLines(state, lines);
}
BENCHMARK(BM_DecodeDemoCapture);

void BM_DecodeGeneratedMix(benchmark::State& state) {
  static const std::vector<std::string> lines = GeneratedLines();
  DecodeLines(state, lines);
}
BENCHMARK(BM_DecodeGeneratedMix);

void BM_DecodeDemoCaptureDisplayOn(benchmark::State& state) {
  static const std::vector<std::string> lines = [] {
    auto demo = test_support::DemoCaptureLines();
    return demo.empty() ? GeneratedLines() : demo;
  }();
  DecodeLines(state, lines, Display::kOn);
}
BENCHMARK(BM_DecodeDemoCaptureDisplayOn);

}  // namespace

BENCHMARK_MAIN();
