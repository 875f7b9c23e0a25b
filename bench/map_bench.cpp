// Full map redraws, headless: the map is chosen (already in its slot), the screen cleared, the
// lines, borders and labels drawn and the readouts and cursor put on. The most detailed shipped
// maps (1413 units per degree) and the world map, whose 3000 points fill a slot.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/vexo.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

struct Station {
  Station()
      : machine(std::make_unique<platform::Platform>(std::make_unique<platform::HeadlessFrontEnd>(),
                                                     std::make_unique<platform::SimClock>(), "/tmp",
                                                     VEXO_SOURCE_DATA_DIR)),
        vexo(*machine, core::Options()) {
    maps::LoadMapList(vexo);
  }
  std::unique_ptr<platform::Platform> machine;
  app::Vexo vexo;
};

void Redraws(benchmark::State& state, float lat, float lon, float range, const char* map) {
  Station s;
  maps::MapView& view = s.vexo.map_view();
  view.SetView(lat, lon, range);
  view.Redraw();  // loads the map into its slot
  const maps::MapSlot* slot = view.files().current();
  if (!slot || slot->name.rfind(map, 0) != 0) {
    state.SkipWithError((std::string(map) + " not chosen").c_str());
    return;
  }
  for (auto _ : state) {
    view.SetView(lat, lon, range);
    view.Redraw();
  }
  int lit = 0;
  const uint8_t* page = s.vexo.screen().page(0);
  for (int i = 0; i < platform::Screen::kWidth * s.vexo.screen().height(); ++i) lit += page[i] != 0;
  state.counters["lit_pixels"] = lit;
  state.counters["points"] = slot->point_count;
  state.counters["labels"] = slot->label_count;
}

void BM_RedrawWashington8(benchmark::State& state) { Redraws(state, 38.9f, 77.03f, 8, "WASHDC16"); }
void BM_RedrawPhiladelphia8(benchmark::State& state) {
  Redraws(state, 39.95f, 75.16f, 8, "PHILAD16");
}
void BM_RedrawWorld8192(benchmark::State& state) { Redraws(state, 39, 96, 8192, "WORLD"); }
void BM_RedrawUsa1024(benchmark::State& state) { Redraws(state, 39, 96, 1024, "USA"); }

BENCHMARK(BM_RedrawWashington8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawPhiladelphia8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawWorld8192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawUsa1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
