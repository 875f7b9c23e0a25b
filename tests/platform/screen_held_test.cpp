// The screen's held drawing: drawn before anything else draws into or reads its rows, in the
// order it was held where two holders share rows, and left waiting elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

struct Recorder : platform::Screen::Holder {
  Recorder(std::string& log, std::string name, int x, int y)
      : log(log), name(std::move(name)), x(x), y(y) {}
  void DrawHeld(platform::Screen& screen) override {
    log += name;
    screen.FillBox(x, y, 9, y, colour);
  }
  std::string& log;
  std::string name;
  int x, y, colour = 0;
};

TEST(HeldDrawing, DrawnWhenItsRowsAreNeededAndInTheOrderItWasHeld) {
  platform::Screen screen;
  std::string log;
  Recorder a(log, "a", 0, 100), b(log, "b", 5, 100), c(log, "c", 0, 300);
  auto hold = [&](Recorder& r, int colour) {
    ASSERT_TRUE(screen.Hold(r, r.y, r.y));
    r.colour = colour;
  };
  hold(a, 1);
  hold(c, 3);
  screen.FillBox(0, 0, 639, 50, 5);  // other rows: nothing drawn
  EXPECT_EQ(log, "");
  hold(a, 2);  // a holds again: its own work is replaced
  EXPECT_EQ(log, "");
  hold(b, 4);  // b shares a's row, so a goes first
  EXPECT_EQ(log, "ac");
  EXPECT_EQ(screen.Point(5, 100), 4);  // b drawn over a when its row is read
  EXPECT_EQ(screen.Point(0, 100), 2);
  EXPECT_EQ(log, "acb");
  hold(c, 6);
  EXPECT_NE(screen.generation(), 0u);
  const uint64_t before = screen.generation();
  hold(c, 7);
  EXPECT_GT(screen.generation(), before);  // holding counts as a change for a window
  screen.DrawHeld();
  EXPECT_EQ(log, "acbc");
  EXPECT_EQ(screen.Point(9, 300), 7);
  screen.set_holding_allowed(false);
  EXPECT_FALSE(screen.Hold(a, 100, 100));
}

// Holders holding random rows again and again, and rows read in between, against the held
// work kept as a plain list: each hold looks at every other holder's rows, work sharing rows
// with a new hold is drawn first, and a read of any held row draws everything, in order.
TEST(HeldDrawing, DrawsWhenAndInTheOrderAPlainListOfHeldWorkWould) {
  struct Logger : platform::Screen::Holder {
    Logger(std::string& log, char name) : log(log), name(name) {}
    void DrawHeld(platform::Screen&) override { log += name; }
    std::string& log;
    char name;
  };
  struct Entry {
    int holder, y1, y2;
  };
  platform::Screen screen;
  std::string log, expected;
  std::vector<Logger> holders;
  for (char name : std::string("abcde")) holders.emplace_back(log, name);
  std::vector<Entry> held;
  const auto draw_all = [&] {
    for (const Entry& e : held) expected += holders[size_t(e.holder)].name;
    held.clear();
  };
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int step = 0; step < 50000; ++step) {
    // Mostly a few bands of rows, as the frame's lines hold them, now and then anywhere.
    const auto row = [&] { return pick(0, 9) == 0 ? pick(0, 349) : 300 + pick(0, 4) * 10; };
    if (pick(0, 7) != 0) {
      const int who = pick(0, int(holders.size()) - 1);
      int y1 = row(), y2 = pick(0, 2) ? y1 + pick(0, 13) : row();
      const uint64_t before = screen.generation();
      ASSERT_TRUE(screen.Hold(holders[size_t(who)], y1, y2));
      ASSERT_GT(screen.generation(), before);
      if (y1 > y2) std::swap(y1, y2);
      int mine = -1;
      for (size_t i = 0; i < held.size(); ++i) {
        if (held[i].holder == who) {
          mine = int(i);
        } else if (y2 >= held[i].y1 && y1 <= held[i].y2) {
          draw_all();
          mine = -1;
          break;
        }
      }
      if (mine < 0 && held.size() == 4) draw_all();
      if (mine < 0) {
        held.push_back({who, y1, y2});
      } else {
        held[size_t(mine)].y1 = std::min(held[size_t(mine)].y1, y1);
        held[size_t(mine)].y2 = std::max(held[size_t(mine)].y2, y2);
      }
    } else {
      // A read draws what is held when its row lies within the rows held together.
      const int y = row();
      screen.Point(0, y);
      int lo = 1 << 20, hi = -1;
      for (const Entry& e : held) lo = std::min(lo, e.y1), hi = std::max(hi, e.y2);
      if (!held.empty() && y >= lo && y <= hi) draw_all();
    }
    ASSERT_EQ(log, expected) << step;
  }
}

}  // namespace
