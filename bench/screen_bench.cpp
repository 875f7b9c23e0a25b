// Drawing speed of the screen: a page full of lines, filled symbol circles, a full text page
// printed again as it is and with every cell new, and a map-sized redraw (3000 segments and 200
// labels).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

using platform::Screen;

struct Segment {
  int x1, y1, x2, y2, colour;
};

// Lines anywhere on the page, some running off it, as a dense map draws them.
std::vector<Segment> PageLines(int count, int max_length) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(-40, Screen::kWidth + 40), y(-40, Screen::kMaxHeight + 40);
  std::uniform_int_distribution<int> step(-max_length, max_length), colour(1, 15);
  std::vector<Segment> lines;
  for (int i = 0; i < count; ++i) {
    int x1 = x(rng), y1 = y(rng);
    lines.push_back({x1, y1, x1 + step(rng), y1 + step(rng), colour(rng)});
  }
  return lines;
}

void BM_PageOf10000Lines(benchmark::State& state) {
  Screen screen;
  const auto lines = PageLines(10000, 640);
  for (auto _ : state) {
    for (const Segment& l : lines) screen.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_PageOf10000Lines)->Unit(benchmark::kMillisecond);

void BM_PageOf10000DashedLines(benchmark::State& state) {
  Screen screen;
  const auto lines = PageLines(10000, 640);
  for (auto _ : state) {
    for (const Segment& l : lines) screen.Line(l.x1, l.y1, l.x2, l.y2, l.colour, 4369);
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_PageOf10000DashedLines)->Unit(benchmark::kMillisecond);

// Symbol-sized circles, each filled as the symbols fill their bodies.
void BM_200FilledCircles(benchmark::State& state) {
  Screen screen;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> x(20, 620), y(20, 330), r(4, 12), colour(1, 15);
  struct Disc {
    int x, y, r, colour;
  };
  std::vector<Disc> discs;
  for (int i = 0; i < 200; ++i) discs.push_back({x(rng), y(rng), r(rng), colour(rng)});
  for (auto _ : state) {
    screen.Cls();
    for (const Disc& d : discs) {
      screen.Circle(d.x, d.y, d.r, d.colour, 0, 0, screen.DefaultAspect());
      screen.Paint(d.x, d.y, d.colour, d.colour);
    }
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(discs.size()));
}
BENCHMARK(BM_200FilledCircles)->Unit(benchmark::kMicrosecond);

void BM_Text80x25(benchmark::State& state) {
  Screen screen;
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(32 + (r * 80 + c) % 224);
    rows.push_back(row);
  }
  for (auto _ : state) {
    for (int r = 0; r < 25; ++r) screen.PrintAt(r + 1, 1, rows[r], 1 + r % 15);
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(BM_Text80x25)->Unit(benchmark::kMicrosecond);

// The same page, but every cell changes on every pass: two texts in turn, so that nothing can
// be left as it was (what remembering the cells costs when it saves nothing).
void BM_Text80x25EveryCellNew(benchmark::State& state) {
  Screen screen;
  std::vector<std::string> rows[2];
  for (int r = 0; r < 25; ++r) {
    for (int turn = 0; turn < 2; ++turn) {
      std::string row;
      for (int c = 0; c < 80; ++c) row += static_cast<char>(33 + (r * 80 + c + turn) % 200);
      rows[turn].push_back(row);
    }
  }
  int turn = 0;
  for (auto _ : state) {
    for (int r = 0; r < 25; ++r) screen.PrintAt(r + 1, 1, rows[turn][r], 1 + r % 15);
    turn ^= 1;
    benchmark::DoNotOptimize(screen.page(0));
  }
  state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(BM_Text80x25EveryCellNew)->Unit(benchmark::kMicrosecond);

// A map redraw: clear, about 3000 short segments, 200 eight-character labels.
void BM_MapRedraw(benchmark::State& state) {
  Screen screen;
  const auto lines = PageLines(3000, 30);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> row(2, 24), column(1, 73);
  struct Label {
    int row, column;
  };
  std::vector<Label> labels;
  for (int i = 0; i < 200; ++i) labels.push_back({row(rng), column(rng)});
  for (auto _ : state) {
    screen.Cls();
    for (const Segment& l : lines) screen.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
    for (const Label& l : labels) screen.PrintAt(l.row, l.column, "W1XYZ-15", 15);
    benchmark::DoNotOptimize(screen.page(0));
  }
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
