// Idle load of a headless station: the program runs its main loop on the real clock for 30 s
// of wall time with nothing to do, and the processor time it used is reported as a share of
// one core (the goal is well under 1 %).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/vexo.h"
#include "new_station.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/session_script.h"

namespace {

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_IdleStation(benchmark::State& state) {
  const double seconds = double(state.range(0));
  char tmpl[] = "/tmp/vexo-idle-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (auto _ : state) {
    platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(),
                               std::make_unique<platform::SystemClock>(), dir,
                               VEXO_SOURCE_DATA_DIR);
    // Past the start-up pages, then idle on the map.
    machine.set_script(
        std::make_unique<platform::SessionScript>(bench_support::NewStationScript()));
    core::Options options;
    options.port1 = "NONE";
    options.port2 = "NONE";
    app::Vexo vexo(machine, options);
    // Start-up and the first map drawing are not idle time: measure from the first quiet pass.
    vexo.StartUp();
    for (int i = 0; i < 20; ++i) vexo.MainLoopPass();
    double cpu0 = CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() < seconds)
      vexo.MainLoopPass();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_share_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
  }
  std::string cmd = "rm -rf '" + dir + "'";
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

}  // namespace

BENCHMARK(BM_IdleStation)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
