// Drawing once per frame: the lines that every received packet shows again (the switch line,
// the packet line) are held until a frame shows them, and a frame shows exactly what drawing
// every line at once would have shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/receive.h"
#include "app/vexo.h"
#include "core/frame.h"
#include "platform/session_script.h"
#include "support/delivered_data.h"
#include "support/vexo_fixture.h"

namespace {

using testing_support::VexoFixture;

struct Station {
  explicit Station(bool holding) {
    f.InstallTestConfiguration();
    f.machine->set_script(
        std::make_unique<platform::SessionScript>(std::vector<std::string>{"keys \\r\\r\\r"}));
    f.vexo->StartUp();
    f.machine->screen().set_holding_allowed(holding);
  }
  VexoFixture f;
};

// Where two screens first differ in what a frame shows (both pages' pixels), or -1.
long FirstDifference(const platform::Screen& a, const platform::Screen& b) {
  constexpr size_t kBytes = size_t(platform::Screen::kWidth) * platform::Screen::kMaxHeight;
  for (int page = 0; page < 2; ++page) {
    const uint8_t *pa = a.page(page), *pb = b.page(page);
    for (size_t i = 0; i < kBytes; ++i)
      if (pa[i] != pb[i]) return long(page * kBytes + i);
  }
  return -1;
}

TEST(HeldDrawing, AFrameShowsWhatDrawingEveryLineWouldHaveShown) {
  const std::vector<std::string> capture = test_support::DemoCaptureLines();
  ASSERT_GT(capture.size(), 40u);
  Station held(true), direct(false);
  int line = 0, frames = 0;
  // Frames after 1, 2, 3, ... lines, so that a frame follows runs of every length; halfway the
  // frame goes to 43 rows, where the switch line's box and the packet line's share a pixel row.
  for (int run = 1; line < 3 * int(capture.size()); ++run) {
    for (int i = 0; i < run % 7 + 1; ++i, ++line) {
      for (Station* s : {&held, &direct}) {
        app::Vexo& vexo = *s->f.vexo;
        app::ReceiveLine(vexo, 1, capture[size_t(line) % capture.size()], "Hrd:");
      }
    }
    if (run == 8) {
      for (Station* s : {&held, &direct}) s->f.vexo->frame().ToggleRows();
    }
    const platform::Screen &a = held.f.machine->screen(), &b = direct.f.machine->screen();
    ASSERT_EQ(a.GridUtf8(), b.GridUtf8()) << "after line " << line;
    ASSERT_EQ(FirstDifference(a, b), -1) << "after line " << line;
    ++frames;
  }
  EXPECT_GT(frames, 20);
  // The feed showed something on both lines.
  const platform::Screen& screen = held.f.machine->screen();
  EXPECT_NE(screen.GridRow(screen.text_rows() - 1).find("Pos:"), std::string::npos);
  EXPECT_NE(screen.GridRow(screen.text_rows()), std::string(80, ' '));
}

TEST(HeldDrawing, LinesHeldWhenTheProgramEndsAreDrawnOnTheScreenThatStays) {
  const std::vector<std::string> capture = test_support::DemoCaptureLines();
  ASSERT_FALSE(capture.empty());
  Station held(true);
  app::ReceiveLine(*held.f.vexo, 1, capture.front(), "Hrd:");
  held.f.vexo.reset();
  const platform::Screen& screen = held.f.machine->screen();
  EXPECT_NE(screen.GridRow(screen.text_rows() - 1).find("Pos:"), std::string::npos);
}

}  // namespace
