// Cost of one periodic pass of a station whose P-LIST is full of its own objects, none of them
// due: the transmit tick scans every row, the status refresh draws its countdowns. The station
// runs headless on the simulated clock with no TNC, so only the scheduling is measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/vexo.h"
#include "core/basic.h"
#include "platform/headless.h"
#include "stations/database.h"
#include "transmit/scheduler.h"

namespace {

void BM_PeriodicPassFullOfOwnObjects(benchmark::State& state) {
  char tmpl[] = "/tmp/vexo-transmit-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  auto clock = std::make_unique<platform::SimClock>();
  platform::SimClock* sim = clock.get();
  platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(), std::move(clock), dir,
                             VEXO_SOURCE_DATA_DIR);
  app::Vexo vexo(machine, core::Options());
  stations::Database& db = vexo.db();
  db.set_screen_output_suppressed(true);
  db.position_line(0).Assign("Q3TST     @221200z3918.00N/07636.00W-");
  for (int i = 1; i <= stations::kMaxRows; ++i) {
    const std::string name = "OBJ" + std::to_string(i);
    const int row = db.AddStation(name);
    db.position_line(row).Assign(core::Pad(name, 10) + "+221200z3917.00N/07635.00W-Event");
    db.object_interval(row) = 1200;
    db.object_due_time(row) = vexo.Now() + 100000;
  }
  vexo.scheduler().status_due_time = vexo.Now() + 100000;
  vexo.scheduler().position_due_time = vexo.Now() + 100000;
  for (auto _ : state) {
    sim->Advance(5);
    vexo.PeriodicPass();
  }
  state.counters["objects"] = double(db.station_count());
  std::string cmd = "rm -rf '" + dir + "'";
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

}  // namespace

BENCHMARK(BM_PeriodicPassFullOfOwnObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
