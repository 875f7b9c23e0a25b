// The screen frame: alerts under quiet and doze, menus and their 30 s wait, prompts, and the
// row positions in 25 and 43 rows.
#include "core/frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/vexo.h"
#include "lists/commands.h"
#include "platform/exit.h"
#include "platform/font.h"
#include "platform/session_script.h"
#include "support/vexo_fixture.h"

using core::AlertKind;
using core::Region;
using testing_support::VexoFixture;

namespace {

std::vector<double> Frequencies(VexoFixture& f) {
  std::vector<double> out;
  for (const auto& t : f.front_end->recorder().tones()) out.push_back(t.frequency_hz);
  return out;
}

}  // namespace

TEST(Alert, QuietLeavesOnlyTheShortToneAndDozeSilencesAll) {
  VexoFixture f;
  core::Frame& frame = f.vexo->frame();
  frame.Alert(AlertKind::kError);
  EXPECT_EQ(Frequencies(f), (std::vector<double>{800, 400}));

  f.front_end->recorder().clear();
  f.vexo->settings().quiet = true;
  frame.Alert(AlertKind::kError);
  EXPECT_TRUE(Frequencies(f).empty());
  frame.Alert(AlertKind::kBeep);
  ASSERT_EQ(f.front_end->recorder().tones().size(), 1u);
  EXPECT_EQ(f.front_end->recorder().tones()[0].frequency_hz, 700);
  EXPECT_EQ(f.front_end->recorder().tones()[0].ticks, 0.3);

  f.front_end->recorder().clear();
  f.vexo->settings().quiet = false;
  f.vexo->display().doze = true;
  frame.Alert(AlertKind::kBeep);
  frame.Alert(AlertKind::kAlarm);
  EXPECT_TRUE(Frequencies(f).empty());
}

TEST(Alert, RepeatedKindsAndTheWaitsOfTheAlarm) {
  VexoFixture f;
  f.vexo->frame().Alert(AlertKind::kSpaceDigipeat);
  EXPECT_EQ(f.front_end->recorder().tones().size(), 10u);
  f.front_end->recorder().clear();
  f.vexo->frame().Alert(AlertKind::kAlarm);
  EXPECT_EQ(Frequencies(f), std::vector<double>(8, 2000));
  // The silent waits between the alarm's tones are part of the queued sequence: it sounds as
  // long as ever, eight tones of a tick each followed by 0.1 s.
  const auto& tones = f.front_end->recorder().tones();
  const std::vector<platform::Tone> sequence(tones.begin(), tones.end());
  for (const platform::Tone& t : sequence) {
    EXPECT_EQ(t.ticks, 1);
    EXPECT_EQ(t.rest_s, 0.1);
  }
  EXPECT_NEAR(platform::SequenceSeconds(sequence), 8 * (1 / 18.2 + 0.1), 1e-9);
}

TEST(Alert, TheProgramDoesNotWaitForTheTones) {
  // Alerts are queued to the speaker and the program goes on: no time passes for them,
  // headless or on the simulated clock.
  VexoFixture f;
  const double t0 = f.machine->Monotonic();
  f.vexo->frame().Alert(AlertKind::kAlarm);
  f.vexo->frame().Alert(AlertKind::kSpaceDigipeat);
  f.vexo->frame().Alert(AlertKind::kConnected);
  EXPECT_EQ(f.front_end->recorder().tones().size(), 8u + 10u + 9u);
  EXPECT_EQ(f.machine->Monotonic(), t0);
}

TEST(Alert, AHeadlessRunKeepsOnlyARecentHistoryOfTones) {
  // Some 100 000 tones, as the alarm station rings on every periodic pass of a long run.
  VexoFixture f;
  for (int i = 0; i < 12500; ++i) f.vexo->frame().Alert(AlertKind::kAlarm);
  EXPECT_LE(f.front_end->recorder().tones().size(), 8192u);
  EXPECT_GE(f.front_end->recorder().tones().size(), 8u);
  EXPECT_EQ(f.front_end->recorder().tones().back().frequency_hz, 2000);
}

TEST(Menu, LeftThirtySecondsReturnsNoKeyAndClearsTheBottomLine) {
  VexoFixture f;
  double t0 = f.machine->Monotonic();
  EXPECT_EQ(f.vexo->frame().Menu("CONTROLS:  Bands>"), "");
  EXPECT_NEAR(f.machine->Monotonic() - t0, 30, 0.1);
  EXPECT_EQ(f.machine->screen().GridRow(25), std::string(80, ' '));
}

TEST(Menu, KeysAreUpperCasedEnterIsNoneAndWeatherBytesAreDropped) {
  VexoFixture f;
  f.machine->PushKey("f");
  EXPECT_EQ(f.vexo->frame().Menu("H"), "F");
  EXPECT_EQ(f.vexo->state().last_command, "F");
  f.machine->PushKey("\r");
  EXPECT_EQ(f.vexo->frame().Menu("H"), "");

  f.vexo->settings().wx_device = -1;
  platform::Channel& wx = f.machine->OpenPort(2, "loop", "2400");
  wx.Feed("!!0000005B02D6");
  f.machine->PushKey("x");
  EXPECT_EQ(f.vexo->frame().Menu("H"), "X");
  EXPECT_EQ(wx.BytesWaiting(), 0u);
}

TEST(Menu, ShowsItsTextInTheYellowBox) {
  VexoFixture f;
  f.machine->set_script(
      std::make_unique<platform::SessionScript>(std::vector<std::string>{"screen /dev/null"}));
  // The menu text is on the bottom line while the key is awaited; a script that has nothing more
  // to give ends the run there.
  EXPECT_THROW(f.vexo->frame().Menu("H"), platform::ProgramExit);
  EXPECT_EQ(f.machine->screen().GridRow(25).substr(0, 32), " Hit any key to continue... ? _ ");
  EXPECT_EQ(f.machine->screen().Point(0, 24 * 14), 14);
}

TEST(Prompt, AnswerXOnlyShowsAndEnterKeepsTheValue) {
  VexoFixture f;
  core::Frame& frame = f.vexo->frame();
  std::string answer = "X";
  float value = 7;
  frame.Prompt(answer, value, "Working...");
  EXPECT_EQ(f.machine->screen().GridRow(23).substr(0, 12), " Working... ");
  EXPECT_EQ(f.machine->screen().Point(0, 22 * 14 - 1), 14);  // the yellow box

  f.machine->PushKey("\r");
  answer.clear();
  frame.Prompt(answer, value, "Speed in WPM");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(value, 7);

  for (const char* k : {"2", "0", "w", "\r"}) f.machine->PushKey(k);
  frame.Prompt(answer, value, "Speed in WPM");
  EXPECT_EQ(answer, "20W");
  EXPECT_EQ(value, 20);
  EXPECT_EQ(f.machine->screen().GridRow(23), std::string(80, ' '));
  EXPECT_EQ(f.machine->screen().Point(0, 22 * 14 - 1), 0);
}

TEST(Frame, RowPositionsIn25And43Rows) {
  VexoFixture f;
  core::Frame& frame = f.vexo->frame();
  auto bottom = core::LayoutOf(Region::kBottom, frame.positions());
  EXPECT_EQ(bottom.row, 25);
  EXPECT_EQ(bottom.rect.y1, 336);
  EXPECT_EQ(bottom.rect.y2, 349);

  f.vexo->display().max_text_rows = 43;
  frame.ToggleRows();
  EXPECT_EQ(f.vexo->display().text_rows, 43);
  EXPECT_EQ(f.vexo->display().char_height, 8);
  auto sw = core::LayoutOf(Region::kSwitch, frame.positions());
  bottom = core::LayoutOf(Region::kBottom, frame.positions());
  auto prompt = core::LayoutOf(Region::kPrompt, frame.positions());
  EXPECT_EQ(sw.row, 42);
  EXPECT_EQ(bottom.row, 43);
  EXPECT_EQ(prompt.row, 41);
  EXPECT_EQ(sw.rect.y1, 41 * 8);
  EXPECT_EQ(sw.rect.y2, 42 * 8);      // under the text, on the bottom line's top side
  EXPECT_EQ(bottom.rect.y2, 43 * 8);  // under the last text row
  EXPECT_EQ(prompt.rect.y1, 40 * 8 - 1);
  EXPECT_NE(f.machine->screen().GridRow(15).find("HIGH RESOLUTION 43 LINE MODE."),
            std::string::npos);

  frame.ToggleRows();
  EXPECT_EQ(f.vexo->display().text_rows, 25);
  EXPECT_EQ(core::LayoutOf(Region::kSwitch, frame.positions()).row, 24);
  EXPECT_NE(f.machine->screen().GridRow(15).find("LOW res 25 line mode."), std::string::npos);

  // Without 43 rows on offer F7 changes nothing.
  f.vexo->display().max_text_rows = 25;
  frame.ToggleRows();
  EXPECT_EQ(f.vexo->display().text_rows, 25);
}

// In 43 rows the 8-pixel font draws descenders on a cell's bottom pixel row: no region's box
// may draw over it.
TEST(Frame, BoxesIn43RowsLeaveTheTextsBottomPixelRow) {
  VexoFixture f;
  core::Frame& frame = f.vexo->frame();
  platform::Screen& screen = f.machine->screen();
  f.vexo->display().max_text_rows = 43;
  frame.ToggleRows();
  ASSERT_EQ(f.vexo->display().text_rows, 43);
  const int h = screen.char_height();
  for (Region region : {Region::kTop, Region::kStatusCorner, Region::kUpperRight, Region::kSwitch,
                        Region::kBottom}) {
    SCOPED_TRACE(int(region));
    screen.Cls();
    frame.Show(region, "gjpqy,_ gjpqy,_ gjpqy,_ gjpqy,_ gjpqy,_ gjpqy,_ gjpqy,_", 12);
    const core::RegionLayout l = core::LayoutOf(region, frame.positions());
    const int y = l.row * h - 1;
    int wrong = 0;
    for (int x = l.rect.x1 + 1; x < l.rect.x2; ++x) {
      const uint8_t code = uint8_t(screen.GridChar(l.row, x / 8 + 1));
      const bool ink = platform::Glyph(h, code)[h - 1] & (0x80 >> (x % 8));
      wrong += screen.Point(x, y) != (ink ? 12 : 0);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(screen.Point(l.rect.x1, y), 12);  // the sides still run down past it
  }
}

TEST(Frame, DozeSilencesTheTopAreaAndSwitchLineButNotTheBottomLine) {
  VexoFixture f;
  core::Frame& frame = f.vexo->frame();
  frame.EnterDoze();
  frame.Show(Region::kTop, "NEW BULLETIN! CK B-PAGE", 13);
  frame.DrawSwitchLine();
  frame.Show(Region::kBottom, "bottom", 12);
  EXPECT_EQ(f.machine->screen().GridRow(1), std::string(80, ' '));
  EXPECT_EQ(f.machine->screen().GridRow(24), std::string(80, ' '));
  EXPECT_EQ(f.machine->screen().GridRow(25).substr(0, 6), "bottom");
  frame.ClearScreen();
  EXPECT_FALSE(f.vexo->display().doze);
  EXPECT_EQ(f.machine->screen().mode(), platform::ScreenMode::kEga350);
}

// A region shown again prints only what changed, yet the page must be what showing the new
// text once gives: on a clean page, after a drawing over the region, and in each region's shape.
TEST(Region, ShowingAgainLeavesThePageAsOneShowingWould) {
  struct ShowCase {
    core::Region region;
    bool draw_between;
  };
  const ShowCase cases[] = {
      {core::Region::kSwitch, false}, {core::Region::kSwitch, true},
      {core::Region::kTop, false},    {core::Region::kTop, true},
      {core::Region::kBottom, false}, {core::Region::kUpperRight, false},
  };
  const char* first = " Pos:W1ABC-9  >  4903.50N/07201.75W  \xDB\xDB";
  const char* second = " Pos:W1ABD-9  >  4903.51N/07201.75W  \xDB ";
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(int(c.region) * 2 + c.draw_between);
    VexoFixture once, twice;
    auto between = [&](VexoFixture& f) {
      if (c.draw_between) f.machine->screen().Line(0, 0, 639, 349, 9);
    };
    between(once);
    once.vexo->frame().Show(c.region, second, 10);
    twice.vexo->frame().Show(c.region, first, 10);
    between(twice);
    twice.vexo->frame().Show(c.region, second, 10);
    twice.vexo->frame().Show(c.region, second, 10);
    const platform::Screen& a = once.machine->screen();
    const platform::Screen& b = twice.machine->screen();
    EXPECT_TRUE(std::equal(a.page(0), a.page(0) + 640 * 350, b.page(0)));
    EXPECT_EQ(a.GridUtf8(), b.GridUtf8());
  }
}

// The top notices on a list page: the text inside the page's header frame, no rectangle across
// it, and nothing left of the frame's top side erased when the notice or the corner is cleared.
TEST(Region, TopNoticesLeaveAPageHeaderFrameWhole) {
  VexoFixture f;
  f.vexo->settings().tnc_present = false;
  lists::ShowPage(*f.vexo, lists::Page::kPosits);
  const platform::Screen& screen = f.machine->screen();
  const int h = screen.char_height();
  const std::vector<uint8_t> before(screen.page(0), screen.page(0) + 640 * 350);
  core::Frame& frame = f.vexo->frame();
  frame.Show(Region::kTop, "NEW BULLETIN! CK B-PAGE", 13);
  frame.Show(Region::kUpperRight, " Mode is set to  PACSAT  ", 14);
  EXPECT_EQ(screen.GridRow(1).substr(12, 23), "NEW BULLETIN! CK B-PAGE");
  // Pixels changed outside the cells the texts are printed in (row 1 columns 12-50 and 60-79,
  // row 2 from column 54).
  auto crossing = [&] {
    int changed = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool text_cell = (y < h && ((x >= 88 && x < 400) || (x >= 472 && x < 632))) ||
                               (y >= h && y < 2 * h && x >= 424);
        if (!text_cell) changed += screen.Point(x, y) != before[size_t(y * 640 + x)];
      }
    return changed;
  };
  EXPECT_EQ(crossing(), 0);
  frame.Show(Region::kTop, "", 0);
  frame.Show(Region::kStatusCorner, "", 0);
  EXPECT_EQ(crossing(), 0);
}
