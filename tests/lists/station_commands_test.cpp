// Working the station: the JUST filters and their listing, Find, Query, the CMDS toggles and
// delete, HOME's range windows, and the object editor's fields, each driven by typed keys.
#include "lists/station_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/basic.h"
#include "features/features.h"
#include "lists/commands.h"
#include "lists/pages.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "support/vexo_fixture.h"
#include "symbols/symbols.h"
#include "transmit/scheduler.h"

namespace {

using lists::Page;
using stations::Database;
using stations::Line;

// Fixture for the typed-key tests. Keys are queued with Type before the menu or prompt under test
// is called, since the call itself reads them. P-LIST row 0 is the own station, so the first Add
// in a test gives row 1.
class StationCommandsTest : public ::testing::Test {
 protected:
  // Must stay ahead of v and db: members are initialised in declaration order, and both references
  // reach into it.
  testing_support::VexoFixture f;
  app::Vexo& v = *f.vexo;
  Database& db = v.db();

  void SetUp() override {
    v.RefreshClockStrings();
    maps::LoadMapList(v);
    // Columns count from 1: call 1-9, flag 10, kind 11, time 12-18, latitude 19-26, symbol table
    // 27, longitude 28-36, symbol code 37, comment from 38. The column numbers in the tests below
    // rest on this layout.
    db.position_line(0).Assign("N0OWN     @221200z3900.00N/07700.00W-own station");
  }
  // The keys of the prompts and menus to come, in order.
  void Type(std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
      const std::string text(k);
      // A text ending in Enter is a typed answer and is split, so "50\r" becomes the three keys 5,
      // 0 and Enter. Anything else, a lone Enter included, goes in as a single key.
      if (text.size() > 1 && text.back() == '\r') {
        for (char c : text) f.machine->PushKey(std::string(1, c));
      } else {
        f.machine->PushKey(text);
      }
    }
  }
  // Padding the call to ten places leaves the flag in column 10 blank and puts the first character
  // of `info`, the kind, in column 11. Returns the new row.
  int Add(const std::string& call, const std::string& info) {
    const int r = db.AddStation(call);
    db.position_line(r).Assign(core::Pad(call, 10) + info);
    return r;
  }
  std::string Row(int r) { return v.screen().GridRow(r); }
  bool Shows(const std::string& text) {
    for (int r = 1; r <= v.screen().text_rows(); ++r)
      if (Row(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The POSITS page with the list cursor on P-LIST row `row`.
  void PositsCursorOn(int row) {
    // The page is shown before the cursor is placed, so that `top` is that of the window on
    // screen. Row `top` stands on text row 6: with top 0, row 5 is on text row 11.
    lists::ShowPage(v, Page::kPosits);
    lists::PlaceListCursor(v, Page::kPosits, row - db.pages().posits.top + 6);
  }
};

TEST(StationPieces, RowUnderCursorAndSavedObjectNames) {
  // Text row R's middle is at (R - 0.5) cells; list rows are screen rows 6..22.
  EXPECT_EQ(lists::RowUnderCursor(5.5f * 14, 0, 14), 0);
  // 9.5 cells is the middle of text row 10, the fifth list row; 4 rows below a window top of 16
  // gives 20.
  EXPECT_EQ(lists::RowUnderCursor(9.5f * 14, 16, 14), 20);
  EXPECT_EQ(lists::RowUnderCursor(4.5f * 14, 0, 14), -2);  // above the first list row
  EXPECT_EQ(lists::RowUnderCursor(23.5f * 14, 0, 14), -2);
  // The name is the last three characters of the call, without SSID and blanks, then the number,
  // padded to nine places: WX3ABC-9 gives ABC and 1.
  EXPECT_EQ(lists::OwnObjectName("WX3ABC-9 ", 1), "ABC1     ");
  EXPECT_EQ(lists::OwnObjectName("N0CALL   ", 1), "ALL1     ");
  EXPECT_EQ(lists::OwnObjectName("K1ABCDEFG", 12), "EFG12    ");
  float value = 0;
  // 350 + 15 = 365, which wraps to 5. The text result has three digits and the number comes back
  // through `value`.
  EXPECT_EQ(lists::TrueHeading("350M", 15, value), "005");
  EXPECT_EQ(value, 5);
}

TEST_F(StationCommandsTest, JustPrintToLptThenWeatherListsAndWritesTheWeatherStations) {
  Add("WX1", "@221200z3901.00N/07701.00W_090/005g010t050");
  Add("CAR1", "@221200z3902.00N/07702.00W>090/030");
  Add("WX2", "@221200z3903.00N/07703.00W_180/002g005t048");
  // P asks for the printout, the lone Enter answers the prompt that follows, and W picks the
  // weather filter. The output is read back from LPT1.TXT below.
  Type({"P", "\r", "W"});
  lists::JustMenu(v);
  EXPECT_TRUE(v.symbols().display_filter().on);
  EXPECT_EQ(v.symbols().display_filter().mode, "DoW");
  EXPECT_TRUE(db.pages().posits_just);
  EXPECT_EQ(Row(6).substr(0, 4), "WX1 ");
  // CAR1 lies between the two in the P-LIST, so WX2 on the very next row shows that the listing
  // closes up over rows the filter drops.
  EXPECT_EQ(Row(7).substr(0, 4), "WX2 ");
  EXPECT_EQ(core::RTrim(Row(8)), "");
  const auto printed = f.machine->files().ReadAll("LPT1.TXT");
  ASSERT_TRUE(printed.has_value());
  EXPECT_NE(printed->find("WX1       @221200z3901.00N/07701.00W_090/005g010t050"),
            std::string::npos);
  EXPECT_NE(printed->find("WX2"), std::string::npos);
  EXPECT_EQ(printed->find("CAR1"), std::string::npos);
  EXPECT_EQ(printed->find("t050 "), std::string::npos);  // no trailing blanks

  // JUST-A: the filter is off again and the map is drawn with every station.
  v.state().display_mode = core::DisplayMode::kMap;
  Type({"A"});
  lists::JustMenu(v);
  EXPECT_FALSE(v.symbols().display_filter().on);
  EXPECT_EQ(v.symbols().display_filter().mode, "");
  EXPECT_EQ(v.state().display_mode, core::DisplayMode::kMap);
}

TEST_F(StationCommandsTest, FindByCallTakesTheLastMatchAndByGridSquareMovesTheView) {
  // Rows 3 and 9 both begin with K4, so a search that stopped at the first match would give 3.
  for (int i = 1; i <= 9; ++i)
    Add(i == 3   ? "K4ABC"
        : i == 9 ? "K4XYZ"
                 : "W" + std::to_string(i),
        "@221200z3901.00N/07701.00W>");
  v.state().display_mode = core::DisplayMode::kPosits;
  int cursor = 0;
  Type({"K4\r"});
  EXPECT_EQ(lists::FindStationByText(v, cursor), lists::FindResult::kPosits);
  EXPECT_EQ(db.current_row(), 9);
  // The cursor comes back as row - top + 5, here 14, one less than the text row 15 on which row 9
  // stands.
  EXPECT_EQ(cursor, 9 - 0 + 5);

  Type({"Q9QQQ\r"});
  EXPECT_EQ(lists::FindStationByText(v, cursor), lists::FindResult::kNone);
  // A failed search must not leave row 9 from the search before as the current row.
  EXPECT_EQ(db.current_row(), -1);
  EXPECT_TRUE(Shows("STATION Q9QQQ NOT FOUND!"));

  maps::MapView& map = v.map_view();
  // A view well outside the square, at another range, so the checks below cannot pass unless the
  // view moves. FM19 spans 39 to 40 north and 76 to 78 west.
  map.SetView(30, 90, 32);
  Type({"[FM19\r"});
  EXPECT_EQ(lists::FindStationByText(v, cursor), lists::FindResult::kGrid);
  EXPECT_EQ(map.range(), 64);
  EXPECT_GE(map.centre_lat(), 39);
  EXPECT_LT(map.centre_lat(), 40);
  EXPECT_GT(map.centre_lon(), 76);  // west-positive
  EXPECT_LE(map.centre_lon(), 78);
}

// A number or a bare Enter at the first prompt asks an area around the map cursor, with longitude
// sent as negative west. A call leads to a second menu, where H wants one more call, sent in
// capitals, and Esc falls back to the plain query. The addressed call is padded to nine places.
TEST_F(StationCommandsTest, QueryAreaRadiusOrCallAndWhatItAsks) {
  struct Case {
    std::initializer_list<const char*> keys;
    std::string packet;
  };
  v.map_view().SetCursor(39.5f, 77.25f);
  const Case cases[] = {
      {{"50\r"}, "?VEXO? 39.5,-77.25 , 50"},
      {{"5\r"}, "?VEXO? 39.5,-77.25 , 5"},
      {{"\r"}, "?VEXO? 39.5,-77.25 , 64"},
      {{"W3XYZ\r", "H", "nocall\r"}, "W3XYZ    :?VEXOH NOCALL"},
      {{"W3XYZ\r", "S"}, "W3XYZ    :?VEXOS"},
      {{"W3XYZ\r", "\x1b"}, "W3XYZ    :?VEXO?"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the 1 checked below comes from this query and not from the one
    // before.
    v.scheduler().one_shot_repeat = 0;
    Type(c.keys);
    lists::SendQuery(v);
    EXPECT_EQ(v.scheduler().one_shot_packet, c.packet);
    EXPECT_EQ(v.scheduler().one_shot_repeat, 1);
  }
  // Counts are stored as the character 32 + n. All six cases count, area queries and addressed
  // ones alike.
  EXPECT_EQ(db.query_counts().At(1), char(32 + 6));
}

TEST_F(StationCommandsTest, CmdsTogglesDeleteAndUplink) {
  for (int i = 1; i <= 7; ++i) Add("ST" + std::to_string(i), "@221200z3901.00N/07701.00W>");
  // S twice restores the blank flag.
  PositsCursorOn(2);
  Type({"S"});
  // Works on the row under the list cursor, which stays put, so the second S reaches the same row
  // without placing the cursor again.
  lists::StationCommands(v);
  EXPECT_EQ(db.position_line(2).At(10), 'S');
  Type({"S"});
  lists::StationCommands(v);
  EXPECT_EQ(db.position_line(2).At(10), ' ');

  // Delete row 5: row 6 moves up with its own flag.
  db.position_line(6).SetAt(10, 'T');
  PositsCursorOn(5);
  Type({"D"});
  lists::StationCommands(v);
  EXPECT_EQ(db.station_count(), 6);
  EXPECT_EQ(db.position_line(5).Get(1, 10), "ST6      T");
  EXPECT_EQ(Row(11).substr(0, 10), "ST6      T");
  // After the delete the cursor rests on row 4, one above the removed row.
  EXPECT_EQ(lists::RowUnderCursor(db.pages().cursor_y, 0, v.screen().char_height()), 4);

  // UPlink on a "*" object with UP on: "+", interval 8, due now; again: "*".
  db.position_line(3).SetAt(11, '*');
  // Moves the clock off its starting value, so a due time equal to Now() must have been set by the
  // U key.
  f.clock->Advance(100);
  PositsCursorOn(3);
  Type({"U"});
  lists::StationCommands(v);
  EXPECT_EQ(db.position_line(3).At(11), '+');
  EXPECT_EQ(db.object_interval(3), 8);
  EXPECT_EQ(db.object_due_time(3), v.Now());
  Type({"U"});
  lists::StationCommands(v);
  EXPECT_EQ(db.position_line(3).At(11), '*');
}

TEST_F(StationCommandsTest, DeletingAnOwnUplinkedObjectAsksWhetherToKillIt) {
  for (int i = 1; i <= 4; ++i) Add("ST" + std::to_string(i), "@221200z3900.00N/07700.00W>");
  db.position_line(3).SetAt(stations::position::kKind.column, '+');
  // A long interval, so the 8 expected after the kill shows it was reset. A killed object keeps
  // its row with kind "_" and is due at once; answering n removes the row instead.
  db.object_interval(3) = 300;
  Type({"y"});
  lists::DeleteRow(v, 3);
  EXPECT_EQ(db.station_count(), 4);
  EXPECT_EQ(db.position_line(3).At(stations::position::kKind.column), '_');
  EXPECT_EQ(db.object_interval(3), 8);
  EXPECT_EQ(db.object_due_time(3), v.Now());

  db.position_line(3).SetAt(stations::position::kKind.column, '+');
  Type({"n"});
  lists::DeleteRow(v, 3);
  EXPECT_EQ(db.station_count(), 3);
  EXPECT_EQ(db.position_line(3).Get(1, 3), "ST4");

  db.position_line(1).SetAt(stations::position::kKind.column, '+');  // row 1: no question
  // No key is queued here, so a question would find no answer waiting.
  lists::DeleteRow(v, 1);
  EXPECT_EQ(db.station_count(), 2);
}

TEST_F(StationCommandsTest, TheHourTickCancelsABeamHeadingOlderThanThreeHours) {
  v.features().df.beam_heading_time = v.Now();
  f.clock->Advance(3600);
  v.RefreshClockStrings();
  lists::HourTickIfDue(v);
  EXPECT_EQ(db.position_line(0).Get(38, 7), "own sta") << "an hour-old heading stays";
  EXPECT_NE(v.features().df.beam_heading_time, 0);

  // With the first hour this makes 4 hours, 14400 seconds, past the limit of 10800.
  f.clock->Advance(3 * 3600);
  v.RefreshClockStrings();
  lists::HourTickIfDue(v);
  // The notice is exactly 35 characters long and replaces the comment from column 38.
  EXPECT_EQ(core::RTrim(db.position_line(0).Get(38, 35)), "Beam heading canceled after 3 hours");
  EXPECT_EQ(v.features().df.beam_heading_time, 0);
}

// The range is clamped to a window that depends on the symbol: q is held to 128 at the least and
// 512 at the most, while > goes up to 8 and down to 64. A range already inside, such as 256 for q,
// stays.
TEST_F(StationCommandsTest, HomeLimitsTheRangeToTheSymbolsWindow) {
  const int r = Add("REPTR", "@221200z3901.00N/07701.00Wq");
  const int c = Add("CAR", "@221200z3902.00N/07702.00W>");
  struct Case {
    int row;
    float before, after;
  } cases[] = {{r, 2048, 512}, {r, 16, 128}, {r, 256, 256}, {c, 2048, 64}, {c, 2, 8}};
  for (const Case& k : cases) {
    v.map_view().SetView(30, 80, k.before);
    lists::HomeOnStation(v, k.row);
    EXPECT_EQ(v.map_view().range(), k.after) << k.row << " at " << k.before;
  }
  // The last case homed on CAR, whose 3902.00N is 39 degrees and 2 minutes.
  EXPECT_FLOAT_EQ(v.map_view().centre_lat(), 39 + 2 / 60.0f);
}

// For "/>" the prompts after the first Enter are course, speed, comment, time and the closing Y.
// For "/l" the shape, filled or not, and colour come in place of course and speed. A field left
// with a bare Enter is not what its case checks.
TEST_F(StationCommandsTest, EditObjectWritesEachFieldWhereItBelongs) {
  struct Case {
    std::string name;
    std::string symbol;  // table and code of the row
    std::initializer_list<const char*> keys;
    std::string field;  // what the line holds from `column`
    int column;
  };
  // The box fields read as 9, 01, 12, 01 and 4, 01, /5, 01: a size code on each side of the
  // colour, whose tens digit takes the place of the slash. The blank closing "PHG5130 NET " covers
  // the last letter of the twelve characters of "/old comment", so no old text may be left behind.
  const Case cases[] = {
      {"course and speed", "/>", {"\r", "45\r", "5\r", "\r", "S\r", "Y"}, "045/005/", 38},
      {"filled box colour 12", "/l", {"\r", "B", "Y", "12\r", "\r", "S\r", "Y"}, "9011201", 38},
      {"box colour 5", "/l", {"\r", "B", "N", "\r", "\r", "S\r", "Y"}, "401/501", 38},
      {"phg comment", "/>", {"\r", "\r", "\r", "PHG5130 NET\r", "S\r", "Y"}, "PHG5130 NET ", 38},
      {"zulu time", "/>", {"\r", "\r", "\r", "\r", "121530z\r", "Y"}, "121530z", 12},
      {"clock time", "/>", {"\r", "\r", "\r", "\r", "1530\r", "Y"}, "001530z", 12},
  };
  // The cursor on the view centre: both size codes are INT(sqrt(1)) = 1.
  v.map_view().SetView(39, 77, 64);
  v.map_view().SetCursor(39, 77);
  for (const Case& c : cases) {
    Line line("OBJ1      +221200z3901.00N" + c.symbol.substr(0, 1) + "07701.00W" +
              c.symbol.substr(1) + "/old comment");
    Type(c.keys);
    EXPECT_EQ(lists::EditObject(v, line, 5), 'Y') << c.name;
    EXPECT_EQ(line.Get(c.column, int(c.field.size())), c.field) << c.name;
  }
}

}  // namespace

namespace {

// Both lines carry control characters and more text than a screen row holds. The control
// characters must come out as blanks, and the surplus must not spill beyond the block.
TEST_F(StationCommandsTest, PickOnTheMapHooksAndUnhooksAndTheBlockKeepsToItsRows) {
  v.state().display_mode = core::DisplayMode::kMap;
  v.map_view().SetView(39, 77, 64);
  v.map_view().ComputeScales();
  const int r = Add("HOSTILE", "@221200z3901.00N/07701.00W>\x07\x1b" + std::string(60, 'X'));
  db.status_line(db.AddStatus("HOSTILE"))
      .Assign("HOSTILE   221200 >\x1b\x07" + std::string(70, 'Y'));
  const std::string above = Row(v.screen().text_rows() - 4);
  // Exactly the station's 3901.00N and 07701.00W in degrees, west positive.
  v.map_view().SetCursor(39 + 1 / 60.0f, 77 + 1 / 60.0f);
  lists::PickAtCursor(v);
  EXPECT_EQ(db.hooked_station(), r);
  const int rows = v.screen().text_rows();
  EXPECT_EQ(Row(rows - 3).substr(0, 17), " Hooked HOSTILE  ");
  EXPECT_EQ(Row(rows - 2).substr(0, 45), " Pos:@221200z3901.00N/07701.00W>  XXXXXXXXXXX");
  EXPECT_EQ(Row(rows - 1).substr(0, 9), " Bcn:>  Y");
  EXPECT_EQ(Row(rows - 4), above);  // nothing above the block
  EXPECT_TRUE(Shows(" HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook"));

  lists::PickAtCursor(v);  // ENTER on the hooked station unhooks it
  EXPECT_EQ(db.hooked_station(), -1);
  v.map_view().SetCursor(45, 90);
  lists::PickAtCursor(v);
  EXPECT_TRUE(Shows("Nothing found..."));
}

}  // namespace

namespace {

// The own position typed at I M P: a text that is no position is asked again with the reason
// and never reaches the own row; Esc at any of the entry's prompts leaves the row as it was.
TEST_F(StationCommandsTest, OwnPositionEntryRefusesWhatIsNoPosition) {
  // A copy of the text, since the entry works on the row itself.
  const std::string before(db.position_line(0).view());
  struct Case {
    const char* name;
    std::initializer_list<const char*> keys;
    const char* reason;  // shown when the first answer is refused ("" when none is)
  } cases[] = {
      {"letters for the latitude", {"abc\r", "\r", "\x1b"}, "not degrees and minutes"},
      {"minutes of 60", {"3960.00N\r", "\r", "\x1b"}, "below 60"},
      {"beyond 180", {"\r", "18100.00W\r", "\x1b"}, "beyond 180"},
      {"Esc at the longitude", {"3918.40N\r", "\x1b"}, ""},
      {"Esc at the course of the edit", {"3918.40N\r", "07636.52W\r", "\r", "\x1b"}, ""},
  };
  // After a refusal the same prompt returns, and a bare Enter there takes the value already held.
  // In the first case "abc" is refused, Enter keeps the latitude and Esc leaves at the longitude.
  for (const Case& c : cases) {
    Type({"M", "P"});
    Type(c.keys);
    lists::InputsMenu(v);
    EXPECT_EQ(std::string(db.position_line(0).view()), before) << c.name;
    if (*c.reason) {
      EXPECT_TRUE(Shows(c.reason)) << c.name;
    }
    // Every queued key must have been read: a leftover one would answer the first prompt of the
    // next case.
    EXPECT_FALSE(f.machine->KeysQueued()) << c.name;
  }
  // A good one is taken.
  Type({"M", "P", "3918.40N\r", "07636.52W\r", "\r", "\r", "\r", "\r", "\r", "Y"});
  lists::InputsMenu(v);
  EXPECT_EQ(db.position_line(0).Get(19, 18), "3918.40N/07636.52W");
}

}  // namespace

namespace {

// Enter on a POSITS row shows the row's block at the bottom and moves the map cursor to the
// station; the page above the block stays as it was (no cursor readout, no cursor circle in its
// header and rows).
TEST_F(StationCommandsTest, TheHookedBlockOnAListPageLeavesThePageAlone) {
  v.screen().SetMode(platform::ScreenMode::kEga350);
  Add("Q3FAR", "!221200z3922.56N/07709.28W#far away");
  PositsCursorOn(1);
  const int rows = v.screen().text_rows(), h = v.screen().char_height();
  std::vector<std::string> before;
  for (int r = 1; r <= rows - 5; ++r) before.push_back(Row(r));
  // One byte per pixel, 640 to a line, for text rows 1 to rows - 5. The pixels are compared as
  // well as the text because a drawn circle need not alter the text grid.
  const std::vector<uint8_t> pixels(v.screen().page(0), v.screen().page(0) + 640 * (rows - 5) * h);
  lists::HookedInfo(v, 1);
  // 22.56 minutes / 60 = 0.376 degrees, added to 39.
  EXPECT_NEAR(v.map_view().cursor_lat(), 39.376, 1e-3) << "the cursor moved all the same";
  for (int r = 1; r <= rows - 5; ++r) EXPECT_EQ(Row(r), before[size_t(r - 1)]) << "row " << r;
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), v.screen().page(0)));
  EXPECT_NE(Row(rows - 3).find("Q3FAR"), std::string::npos);
}

}  // namespace
