// The screen's held drawing: drawn before anything else draws into or reads its rows, in the
// order it was held where two holders share rows, and left waiting elsewhere.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
