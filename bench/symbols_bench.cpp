// Symbol drawing and station plotting, headless: every symbol of both tables drawn once per
// iteration, and a redraw of a full P-LIST of 94 moving stations with vectors and labels. The
// counter "allocs/draw" counts heap allocations per symbol drawn once the pictures are known.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "maps/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "stations/database.h"
#include "symbols/draw_symbol.h"
#include "symbols/pictures.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"

namespace {

std::unique_ptr<platform::Platform> Machine() {
  return std::make_unique<platform::Platform>(std::make_unique<platform::HeadlessFrontEnd>(),
                                              std::make_unique<platform::SimClock>(), "/tmp",
                                              VEXO_SOURCE_DATA_DIR);
}

// Both tables, codes 33..125, in a grid over the screen; overlay "3" where a code takes one.
// Walked: every picture's commands run each time; cached: as the station drawing draws them,
// through the symbols' cache of pictures.
void DrawEverySymbol(benchmark::State& state, bool cached) {
  auto machine = Machine();
  app::Vexo vexo(*machine, core::Options());
  vexo.symbols().LoadGlyphs();
  platform::Screen& screen = vexo.screen();
  const symbols::PictureInputs env = vexo.symbols().picture_inputs();
  auto draw_all = [&] {
    screen.Cls();
    int n = 0;
    for (int t = 0; t < 2; ++t) {
      for (int c = 33; c <= 125; ++c, ++n) {
        symbols::SymbolSpot spot;
        const char code = char(c);
        spot.table =
            t == 0 ? '/'
                   : (symbols::kOverlayableCodes.find(code) != std::string_view::npos ? '3' : '\\');
        spot.code = code;
        spot.x = 20 + (n % 14) * 44;
        spot.y = 16 + (n / 14) * 24;
        spot.colour = 14;
        spot.course_deg = 45;
        if (cached) {
          vexo.symbols().Draw(spot);
        } else {
          symbols::DrawSymbol(screen, env, spot);
        }
      }
    }
    benchmark::DoNotOptimize(screen.page(0));
  };
  draw_all();  // the cache learns its pictures
  const long allocations_before = bench_support::allocations.load();
  for (auto _ : state) draw_all();
  state.SetItemsProcessed(state.iterations() * 2 * 93);
  state.counters["allocs/draw"] = double(bench_support::allocations.load() - allocations_before) /
                                  double(state.iterations() * 2 * 93);
}
void BM_DrawEverySymbol(benchmark::State& state) { DrawEverySymbol(state, false); }
void BM_DrawEverySymbolCached(benchmark::State& state) { DrawEverySymbol(state, true); }
BENCHMARK(BM_DrawEverySymbol)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawEverySymbolCached)->Unit(benchmark::kMicrosecond);

// 94 stations spread over the view, cars, trucks, aircraft, houses and weather stations, all
// heard just now with a course and speed, so each gets its symbol, vector and label.
void BM_RedrawAllStations(benchmark::State& state) {
  auto machine = Machine();
  app::Vexo vexo(*machine, core::Options());
  vexo.symbols().LoadGlyphs();
  vexo.state().utc_stamp = "221200z";
  vexo.settings().dr = false;
  vexo.map_view().SetView(39.3f, 76.6f, 64);
  vexo.map_view().ComputeScales();
  stations::Database& db = vexo.db();
  const char codes[] = {'>', 'k', '^', '-', '_', 'j', 'v', '#', '[', 'u'};
  for (int i = 1; i <= stations::kMaxRows; ++i) {
    char lat[16], lon[16], ext[16];
    std::snprintf(lat, sizeof lat, "39%02d.%02dN", 2 + (i * 7) % 30, i % 100);
    std::snprintf(lon, sizeof lon, "076%02d.%02dW", 5 + (i * 13) % 55, (i * 3) % 100);
    std::snprintf(ext, sizeof ext, "%03d/%03d", 1 + (i * 37) % 359, 5 + i % 60);
    std::string line = core::Pad("BM" + std::to_string(i), 9) + " @221200z" + lat + "/" + lon +
                       codes[i % 10] + ext + "Bench station";
    db.set_station_count(i);
    db.position_line(i).Assign(line);
  }
  db.position_line(0).Assign("NOCALL    @221200z3918.00N/07636.00W-000/000Own station");
  platform::Screen& screen = vexo.screen();
  for (auto _ : state) {
    screen.Cls();
    symbols::DrawAllStations(vexo);
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * (stations::kMaxRows + 1));
}
BENCHMARK(BM_RedrawAllStations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
