// Merge throughput of the station database: a full P-LIST of 94 stations, each report a small
// move, so that every merge runs the movement test, the store and the track memory (which
// fills and empties every 198 merges). Screen output is suppressed as during a replay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/vexo.h"
#include "core/basic.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "stations/database.h"

namespace {

std::string PositionLine(int station, int step) {
  std::string call = core::Pad("BM" + std::to_string(station), 9);
  int minutes = 100 + (step % 50) * 10;  // hundredths of a minute: moves 0.1 minute a step
  std::string lat = "4903." + std::to_string(minutes).substr(1) + "N";
  std::string s =
      call + " @221200z" + lat + "/07201.75W>000/000Bench comment " + std::to_string(station);
  return core::Pad(s, 80);
}

void BM_MergeFullList(benchmark::State& state) {
  auto machine = std::make_unique<platform::Platform>(
      std::make_unique<platform::HeadlessFrontEnd>(), std::make_unique<platform::SimClock>(),
      "/tmp", VEXO_SOURCE_DATA_DIR);
  app::Vexo vexo(*machine, core::Options());
  stations::Database& db = vexo.db();
  db.set_screen_output_suppressed(true);
  for (int i = 1; i <= stations::kMaxRows; ++i) db.AddStation("BM" + std::to_string(i));

  // Precomputed reports so that only the merge is timed.
  std::vector<std::string> lines;
  for (int step = 0; step < 50; ++step) {
    for (int i = 1; i <= stations::kMaxRows; ++i) lines.push_back(PositionLine(i, step));
  }
  size_t next = 0;
  for (auto _ : state) {
    const int row = int(next % stations::kMaxRows) + 1;
    db.MergePosition(row, lines[next]);
    if (++next == lines.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MergeFullList);

}  // namespace

BENCHMARK_MAIN();
