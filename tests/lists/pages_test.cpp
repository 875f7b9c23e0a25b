// The list pages as they appear on the text grid: windows and paging, the heard-count columns,
// the row refresh and the ALL page of a hooked station.
#include "lists/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/merge.h"
#include "core/basic.h"
#include "lists/commands.h"
#include "platform/keys.h"
#include "support/vexo_fixture.h"

namespace {

using lists::Page;
using stations::Database;

std::string Call(int i) { return "ST" + std::to_string(i); }

class PagesTest : public ::testing::Test {
 protected:
  testing_support::VexoFixture f;
  Database& db = f.vexo->db();
  platform::Screen& screen = f.vexo->screen();

  void SetUp() override {
    f.vexo->RefreshClockStrings();
    db.position_line(0).Assign("N0OWN     @221200z4903.50N/07201.75W-own station");
  }
  std::string Row(int r) { return screen.GridRow(r); }
  std::string Trimmed(int r) { return std::string(core::RTrim(Row(r))); }
  bool Key(const platform::Key& k) { return lists::PageKey(*f.vexo, k); }
  std::vector<uint8_t> Pixels() {
    const uint8_t* p = screen.page(screen.active_page());
    return {p, p + platform::Screen::kWidth * screen.height()};
  }
  // Pixels that differ from `before`, outside the square the cursor centred at (x, y) covers.
  int ChangedBesideCursor(const std::vector<uint8_t>& before, int x, int y) {
    const std::vector<uint8_t> now = Pixels();
    int changed = 0;
    for (int j = 0; j < screen.height(); ++j)
      for (int i = 0; i < platform::Screen::kWidth; ++i)
        if (std::abs(i - x) > 4 || std::abs(j - y) > 4)
          changed +=
              now[j * platform::Screen::kWidth + i] != before[j * platform::Screen::kWidth + i];
    return changed;
  }
};

TEST_F(PagesTest, PositsWindowOfSeventeenStationsPagesBySixteen) {
  for (int i = 1; i <= 17; ++i) db.AddStation(Call(i));
  lists::ShowPage(*f.vexo, Page::kPosits);
  EXPECT_EQ(f.vexo->state().display_mode, core::DisplayMode::kPosits);
  EXPECT_EQ(Row(5).substr(70), "Pg 1 of 2 ");
  EXPECT_EQ(Row(6).substr(0, 9), "N0OWN    ");
  EXPECT_EQ(Row(22).substr(0, 9), "ST16     ");
  EXPECT_NE(Trimmed(23), "ST17");

  EXPECT_TRUE(Key("Q"));
  EXPECT_EQ(Row(5).substr(70), "Pg 2 of 2 ");
  EXPECT_EQ(Row(6).substr(0, 9), "ST16     ");  // row 16 shows on both pages
  EXPECT_EQ(Row(7).substr(0, 9), "ST17     ");
  EXPECT_EQ(Trimmed(8), "");

  EXPECT_TRUE(Key(platform::Extended(platform::scan::kPgUp)));
  EXPECT_EQ(db.pages().posits.top, 0);
  EXPECT_TRUE(Key("I"));  // before the first page: back to the first page
  EXPECT_EQ(db.pages().posits.top, 0);
  EXPECT_EQ(Row(6).substr(0, 9), "N0OWN    ");
  EXPECT_EQ(Row(5).substr(70), "Pg 1 of 2 ");

  EXPECT_NE(Row(24).find(" @ VEXO, / TNC, ! Fixed"), std::string::npos);
  EXPECT_NE(Row(25).find(" Move cursor down and hit ENTER for more options. "), std::string::npos);
  EXPECT_EQ(Row(25).substr(64, 15), " Track Mem 0 % ");
}

TEST_F(PagesTest, OnePageHasNoIndicatorAndOtherKeysPass) {
  db.AddStation("N1ABC");
  lists::ShowPage(*f.vexo, Page::kPosits);
  EXPECT_EQ(Trimmed(5),
            "---------B-------z--------T---------$--- --- -----------------------------------");
  EXPECT_FALSE(Key("X"));
  f.vexo->state().display_mode = core::DisplayMode::kMap;
  EXPECT_FALSE(Key("Q"));  // not on a list page: the key belongs to the dispatcher
}

TEST_F(PagesTest, HeardPageStartsWithQueriesOnlyOnTheFirstWindow) {
  for (int i = 1; i <= 20; ++i) db.AddStatus(Call(i));
  // 12 this hour, none the hour before, 3 two hours ago.
  db.heard_counts(1).Assign(std::string{char(32 + 12), ' ', char(32 + 3)});
  db.heard_counts(2).Assign(std::string(1, char(127)));  // saturated: 95
  lists::ShowPage(*f.vexo, Page::kLsh);
  EXPECT_EQ(Row(6).substr(0, 19), "QUERIES    .  .  . ");
  EXPECT_EQ(Row(7).substr(0, 19), "ST1       12  .  3 ");
  EXPECT_EQ(Row(8).substr(0, 13), "ST2       95 ");
  EXPECT_EQ(Row(22).substr(0, 4), "ST16");
  EXPECT_NE(Row(23).find("ID's this Hour: 0"), std::string::npos);

  EXPECT_TRUE(Key("Q"));
  EXPECT_EQ(Row(6).substr(0, 4), "ST16");
  EXPECT_EQ(Trimmed(10),
            "ST20       .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .");
}

TEST_F(PagesTest, CountFormatting) {
  stations::HeardCounts counts;
  counts.Assign(std::string{char(32 + 12), ' ', char(32 + 3), char(32 + 95)});
  EXPECT_EQ(lists::FormatCounts(counts).substr(0, 12), "12  .  3 95 ");
  EXPECT_EQ(lists::FormatCounts(counts).size(), 69u);
}

TEST_F(PagesTest, DigiPageShowsHeadersFromTheirArrow) {
  db.NoteHeard("N1ABC", "N1ABC>VEXO,WIDE2-2:", ">x");
  db.NoteHeard("N2DEF", "N2DEF>VEXO,RELAY*,WIDE:", ">x");
  lists::ShowPage(*f.vexo, Page::kLsd);
  EXPECT_EQ(Trimmed(7), "*N1ABC    >VEXO,WIDE2-2:");
  EXPECT_EQ(Trimmed(8), " N2DEF    >VEXO,RELAY*,WIDE:");
}

TEST_F(PagesTest, RefreshRowOnThePageOffTheWindowAndOnTheMap) {
  for (int i = 1; i <= 20; ++i) db.AddStation(Call(i));
  lists::ShowPage(*f.vexo, Page::kPosits);
  std::string before = screen.GridUtf8();

  // A row off the window changes nothing.
  db.set_current_row(18);
  stations::Line moved("ST18      @221230z4904.00N/07202.00W>000/000moved");
  lists::RefreshRow(*f.vexo, moved, lists::RowKind::kPos);
  EXPECT_EQ(screen.GridUtf8(), before);

  // A row in the window is reprinted in place.
  db.set_current_row(3);
  stations::Line three("ST3       @221230z4904.00N/07202.00W>000/000here");
  lists::RefreshRow(*f.vexo, three, lists::RowKind::kPos);
  EXPECT_EQ(Trimmed(9), "ST3       @221230z4904.00N/07202.00W>000/000here");

  // Window on the second page: a row above it does not land on the title or headers.
  EXPECT_TRUE(Key("Q"));
  before = screen.GridUtf8();
  lists::RefreshRow(*f.vexo, three, lists::RowKind::kPos);
  EXPECT_EQ(screen.GridUtf8(), before);

  // With the map shown the message line takes it.
  f.vexo->state().display_mode = core::DisplayMode::kMap;
  lists::RefreshRow(*f.vexo, moved, lists::RowKind::kPos);
  EXPECT_EQ(Row(24).substr(0, 9), " Pos:ST18");
  f.vexo->state().display_mode = core::DisplayMode::kView;
  lists::RefreshRow(*f.vexo, three, lists::RowKind::kPos);
  EXPECT_EQ(Row(24).substr(0, 9), " Pos:ST18");
}

TEST_F(PagesTest, AMergedPositionShowsOnTheMessageLineWhileTheMapIsShown) {
  int row = db.AddStation("ST1      ");
  f.vexo->state().display_mode = core::DisplayMode::kMap;
  app::MergeReport(*f.vexo, row, "ST1       @221230z4904.00N/07202.00W>000/000on the map");
  EXPECT_EQ(Row(24).substr(0, 9), " Pos:ST1 ");
}

TEST_F(PagesTest, RefreshRowOfTheOtherListLeavesAListPageAlone) {
  // A new status line while POSITS shows, or a new position while LSL shows: neither the page
  // nor the legend and frame rows below it change.
  for (int i = 1; i <= 3; ++i) db.AddStation(Call(i));
  db.AddStatus("ST1");
  db.set_current_row(1);
  db.set_current_status_row(1);
  stations::Line status("ST1       221230 >On the air");
  stations::Line pos("ST1       @221230z4904.00N/07202.00W>000/000moved");
  struct Case {
    Page page;
    const stations::Line& line;
    lists::RowKind kind;
  } cases[] = {{Page::kPosits, status, lists::RowKind::kBcn},
               {Page::kLsl, pos, lists::RowKind::kPos}};
  for (const Case& c : cases) {
    lists::ShowPage(*f.vexo, c.page);
    const std::string before = screen.GridUtf8();
    lists::RefreshRow(*f.vexo, c.line, c.kind);
    EXPECT_EQ(screen.GridUtf8(), before) << core::ToString(f.vexo->state().display_mode);
  }
}

TEST_F(PagesTest, AllPageOfAHookedStation) {
  db.AddStation("N1ABC");
  db.AppendAll("N1ABC     221200 >first");
  db.AppendAll("N2DEF     221201 >other");
  db.AppendAll("N1ABC     221202 >second");
  lists::ShowPage(*f.vexo, Page::kAll);
  EXPECT_EQ(Row(8).substr(0, 5), "N2DEF");  // the window starts at the unused row 0

  db.set_hooked_station(1);
  lists::ShowPage(*f.vexo, Page::kAll);
  EXPECT_NE(Row(2).find("ONLY FROM THE STATION N1ABC"), std::string::npos);
  EXPECT_EQ(Trimmed(6), "N1ABC     221200 >first");
  EXPECT_EQ(Trimmed(7), "N1ABC     221202 >second");
  EXPECT_EQ(Trimmed(8), "");
}

TEST_F(PagesTest, CursorPicksTheRowUnderIt) {
  for (int i = 1; i <= 3; ++i) db.AddStation(Call(i));
  lists::ShowPage(*f.vexo, Page::kPosits);
  const platform::Key down = platform::Extended(platform::scan::kDown);
  Key(down);  // first list row: own row 0
  Key(down);
  Key(down);
  EXPECT_TRUE(Key("G"));
  EXPECT_EQ(db.current_row(), 2);
  const int h = screen.char_height();
  EXPECT_EQ(screen.Point(75 + 4, int(7.5 * h)), 14);  // the cursor circle at row 8
}

TEST_F(PagesTest, RowCursorLeavesTheTextAsItWas) {
  // Rows of ones and dashes under the cursor columns of each page, and the ruler above them.
  for (int i = 1; i <= 4; ++i) {
    db.AddStation(Call(i));
    db.position_line(i).Assign(std::string(40, '1'));
    db.AddStatus(Call(i));
    db.status_line(i).Assign(std::string(40, '1'));
  }
  const platform::Key down = platform::Extended(platform::scan::kDown);
  const platform::Key up = platform::Extended(platform::scan::kUp);
  const int h = screen.char_height();
  const struct {
    Page page;
    int x;
  } cases[] = {{Page::kPosits, 75}, {Page::kLsl, 131}, {Page::kLsh, 76}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.page));
    lists::ShowPage(*f.vexo, c.page);
    const std::vector<uint8_t> clean = Pixels();
    for (int i = 0; i < 3; ++i) Key(down);
    for (int i = 0; i < 3; ++i) Key(up);  // back on the ruler row
    EXPECT_EQ(screen.Point(c.x + 4, int(4.5 * h)), 14);
    EXPECT_EQ(ChangedBesideCursor(clean, c.x, int(4.5 * h)), 0);
    Key(down);
    EXPECT_EQ(ChangedBesideCursor(clean, c.x, int(5.5 * h)), 0);
  }

  // A row printed again under the cursor still shows the cursor, and keeps its new text when
  // the cursor moves on.
  lists::ShowPage(*f.vexo, Page::kPosits);
  Key(down);
  Key(down);  // on row 1
  const stations::Line changed("ST1       @221230z4904.00N/07202.00W>000/000here");
  db.set_current_row(1);
  lists::RefreshRow(*f.vexo, changed, lists::RowKind::kPos);
  EXPECT_EQ(screen.Point(75 + 4, int(6.5 * h)), 14);
  Key(down);
  const std::vector<uint8_t> moved_on = Pixels();
  db.position_line(1) = changed;
  lists::ShowPage(*f.vexo, Page::kPosits);
  for (int i = 0; i < 3; ++i) Key(down);
  EXPECT_EQ(ChangedBesideCursor(moved_on, 75, int(7.5 * h)), 0);
}

}  // namespace
