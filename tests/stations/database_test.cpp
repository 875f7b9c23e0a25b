// The station database's tables and operations, driven directly.
#include "stations/database.h"

#include <gtest/gtest.h>

#include <string>

#include "core/basic.h"
#include "stations/station_fixture.h"

namespace {

using stations::Database;
using stations::Line;
namespace position = stations::position;

// A position line as the decoder builds it.
std::string PosLine(std::string_view call, std::string_view lat = "4903.50N",
                    std::string_view lon = "07201.75W", char code = '>',
                    std::string_view comment = "", char kind = '@') {
  // Columns count from 1: call 1-9, kind 11, stamp 12-18, latitude 19-26, "/" 27, longitude 28-36,
  // symbol code 37, course and speed 38-44, comment 45-80. Tests that poke single columns rely on
  // this layout.
  std::string s = core::Pad(call, 9) + " " + kind + "221200z" + std::string(lat) + "/" +
                  std::string(lon) + code + "000/000" + std::string(comment);
  return core::Pad(s, 80);
}

std::string Call(int i) { return "ST" + std::to_string(i); }

// Googletest builds a new fixture for each test, so lists, settings and clock never carry over. db
// refers into f, which therefore has to be declared first.
class DatabaseTest : public ::testing::Test {
 protected:
  stations_test::StationFixture f;
  Database& db = f.db;

  // The clock strings must be filled before a test adds rows or ticks the hour, because stamps and
  // time marks are taken from them.
  void SetUp() override { f.ctx.RefreshClockStrings(); }

  // Row 0 is the station's own row. It is written directly, outside the count that AddStation
  // raises, so listed stations start at row 1.
  void SetOwnRow(std::string_view call) { db.position_line(0).Assign(PosLine(call)); }
  void AddStations(int n) {
    for (int i = 1; i <= n; ++i) db.AddStation(Call(i));
  }
  // Drops the blank padding of the nine call columns so the result compares equal to a short name.
  std::string CallAt(int row) {
    return std::string(core::RTrim(db.position_line(row).Get(position::kCall)));
  }
};

TEST_F(DatabaseTest, FindStationComparesAllNineColumns) {
  SetOwnRow("N0OWN");
  db.AddStation("NOCALL");
  EXPECT_EQ(db.FindStation("N0OWN"), 0);
  // A lookup also leaves its result in current_row: the row found, or -1 after a miss.
  EXPECT_EQ(db.current_row(), 0);
  EXPECT_EQ(db.FindStation("NOCALL"), 1);
  EXPECT_EQ(db.FindStation("NOCALL-1"), -1);
  EXPECT_EQ(db.current_row(), -1);
  EXPECT_EQ(db.FindStation("nocall"), -1);
}

TEST_F(DatabaseTest, NewRowHoldsTheTemplate) {
  int r = db.AddStation("N1ABC");
  EXPECT_EQ(r, 1);
  // The template has the same columns as a real report, with stars for the stamp and a zero place,
  // so the first real position differs from it.
  EXPECT_EQ(db.position_line(1).str(),
            core::Pad("N1ABC     @******/0000.00N/00000.00W/000/000", 80));
  EXPECT_EQ(db.object_due_time(1), 0);
  EXPECT_EQ(db.object_interval(1), 8);
}

TEST_F(DatabaseTest, FullListDropsItsOldestRow) {
  AddStations(94);
  // The odd interval on row 2 shows whether the schedule moves with its station: once ST1 is
  // dropped, ST2 and its 33 must both be on row 1.
  db.object_interval(2) = 33;
  EXPECT_EQ(db.station_count(), 94);
  int r = db.AddStation("NEW");
  EXPECT_EQ(r, 94);
  EXPECT_EQ(db.station_count(), 94);
  EXPECT_EQ(CallAt(1), "ST2");
  EXPECT_EQ(db.object_interval(1), 33);
  EXPECT_EQ(CallAt(93), "ST94");
  EXPECT_EQ(CallAt(94), "NEW");
  EXPECT_EQ(db.FindStation("ST1"), -1);
}

TEST_F(DatabaseTest, TrackedStationsSurviveEviction) {
  AddStations(94);
  // The flag 'T' protects a row from eviction. With rows 1 and 2 protected, ST3 goes, ST4 moves up
  // to row 3 and NEW takes row 94.
  db.position_line(1).SetAt(position::kFlag.column, 'T');
  db.position_line(2).SetAt(position::kFlag.column, 'T');
  db.AddStation("NEW");
  EXPECT_EQ(db.station_count(), 94);
  EXPECT_EQ(CallAt(1), "ST1");
  EXPECT_EQ(CallAt(2), "ST2");
  EXPECT_EQ(CallAt(3), "ST4");  // ST3 was the oldest untracked row
  EXPECT_EQ(CallAt(93), "ST94");
  EXPECT_EQ(CallAt(94), "NEW");
}

TEST_F(DatabaseTest, DeleteMovesRowsUpWithTheirSchedules) {
  AddStations(10);
  // Row 6 gets a schedule of its own, so that after row 5 is deleted the values can be seen to
  // arrive there with ST6.
  db.object_due_time(6) = 123.5f;
  db.object_interval(6) = 42;
  db.set_hooked_station(3);
  db.set_pending_row(8);
  db.set_alarm_row(9);
  db.DeleteStation(5);
  EXPECT_EQ(db.station_count(), 9);
  EXPECT_EQ(CallAt(5), "ST6");
  EXPECT_EQ(db.object_due_time(5), 123.5f);
  EXPECT_EQ(db.object_interval(5), 42);
  EXPECT_EQ(CallAt(9), "ST10");
  // The hook is cleared although row 3 lies above the deleted row and did not move. The pending
  // and alarm rows lie below it and are renumbered instead, 8 to 7 and 9 to 8.
  EXPECT_EQ(db.hooked_station(), -1);
  EXPECT_EQ(db.pending_row(), 7);
  EXPECT_EQ(db.alarm_row(), 8);  // still the same station

  db.set_alarm_row(1);
  db.DeleteStation(1);
  EXPECT_EQ(db.alarm_row(), -1);  // the alarm ends with its station
}

TEST_F(DatabaseTest, CorruptedPositionColumnsAreIgnored) {
  db.AddStation("N1ABC");
  Line before = db.position_line(1);
  std::string bad = PosLine("N1ABC");
  // One '&' among the position columns rejects the whole line, so neither the row nor the track
  // memory changes. The same character in the free comment text is accepted.
  bad[29] = '&';  // column 30, in the longitude
  db.MergePosition(1, bad);
  EXPECT_EQ(db.position_line(1), before);
  EXPECT_EQ(db.track_count(), 0);

  std::string fine = PosLine("N1ABC", "4903.50N", "07201.75W", '>', "wxdat&more");
  // Guards the setup: the comment starts in column 45, so its sixth character falls in column 50.
  ASSERT_EQ(fine[49], '&');  // column 50, in the comment
  db.MergePosition(1, fine);
  EXPECT_EQ(db.position_line(1).Get(position::kComment), core::Pad("wxdat&more", 36));
}

TEST_F(DatabaseTest, FirstMergeAlwaysMovesAndEntersTrackMemory) {
  db.AddStation("N1ABC");
  db.MergePosition(1, PosLine("N1ABC"));
  EXPECT_EQ(db.track_count(), 1);
  EXPECT_EQ(db.track_line(1), db.position_line(1));
  // A repeated report is no movement and adds no second track line; otherwise a parked station
  // would fill the memory.
  db.MergePosition(1, PosLine("N1ABC"));  // same report again
  EXPECT_EQ(db.track_count(), 1);
}

TEST_F(DatabaseTest, MergeStoresPortDigit) {
  AddStations(5);
  // The flag column takes the digit of the port last set, and every further merge rewrites it,
  // here from '2' to '1'.
  db.set_last_port(2);
  db.MergePosition(4, PosLine("ST4"));
  EXPECT_EQ(db.position_line(4).At(position::kFlag.column), '2');
  db.set_last_port(1);
  db.MergePosition(4, PosLine("ST4"));
  EXPECT_EQ(db.position_line(4).At(position::kFlag.column), '1');
  // FindStation gives -1 for an unknown call, so a merge into that row has to be refused, not used
  // as an index.
  const stations::MergeResult none = db.MergePosition(-1, PosLine("ST4"));  // no row
  EXPECT_FALSE(none.accepted);
}

TEST_F(DatabaseTest, MergeSaysWhatChanged) {
  AddStations(2);
  db.MergePosition(2, PosLine("ST2", "4000.00N", "07500.00W"));
  db.position_line(2).SetAt(position::kFlag.column, 'T');
  // Thirty minutes further north is half a degree: 40 + 30/60 = 40.5. West longitudes are
  // positive, so 07500.00W reads as 75.
  stations::MergeResult r = db.MergePosition(2, PosLine("ST2", "4030.00N", "07500.00W"));
  EXPECT_TRUE(r.accepted && r.moved && r.stored && r.tracked && r.has_place);
  EXPECT_EQ(r.row, 2);
  EXPECT_FLOAT_EQ(r.latitude, 40.5f);
  EXPECT_FLOAT_EQ(r.longitude, 75.0f);
  EXPECT_FALSE(r.alarm_raised || r.print);

  r = db.MergePosition(2, PosLine("ST2", "4030.00N", "07500.00W"));  // the same place again
  EXPECT_TRUE(r.accepted && r.stored);
  // A repeated place is still accepted and stored; only moved turns false.
  EXPECT_FALSE(r.moved);

  f.ctx.settings().print_selection = 64;  // positions
  db.set_radar_factor(1);
  // The own row needs its place first, as the alarm measures from it. ST1 then lies 10 minutes,
  // about 0.17 degree, to the north, which is inside the range at factor 1.
  db.MergePosition(0, PosLine("N0OWN", "4000.00N", "07500.00W"));
  r = db.MergePosition(1, PosLine("ST1", "4010.00N", "07500.00W"));
  EXPECT_TRUE(r.alarm_raised && r.print);

  std::string garbled = PosLine("ST1");
  garbled[29] = '%';
  EXPECT_FALSE(db.MergePosition(1, garbled).accepted);
}

TEST_F(DatabaseTest, FullTrackMemoryIsEmptiedBeforeTheNextRow) {
  db.AddStation("N1ABC");
  // Sets the count to the full mark directly instead of merging 198 reports; the next track line
  // must then go to row 1.
  db.set_track_count(198);
  db.MergePosition(1, PosLine("N1ABC"));
  EXPECT_EQ(db.track_count(), 1);
  EXPECT_EQ(db.track_line(1), db.position_line(1));
}

TEST_F(DatabaseTest, OwnUplinkedObjectsCanBeKeptAsKilled) {
  AddStations(4);
  // The kind '+' is what makes a row an own object on air. Row 2 lacks it, row 5 is past the four
  // stations, and row 1 is excluded in spite of it.
  db.position_line(3).SetAt(position::kKind.column, '+');
  db.position_line(1).SetAt(position::kKind.column, '+');
  db.object_interval(3) = 300;
  EXPECT_TRUE(db.OwnObjectOnAir(3));
  EXPECT_FALSE(db.OwnObjectOnAir(1)) << "row 1 goes without a question";
  EXPECT_FALSE(db.OwnObjectOnAir(2));
  EXPECT_FALSE(db.OwnObjectOnAir(5));
  // Killing keeps the row in the list: the kind becomes '_', the interval drops from 300 back to
  // the 8 of a new row, and the next sending is due at the given time. Removing the row takes a
  // separate DeleteStation.
  db.KillObject(3, 1234.5f);
  EXPECT_EQ(db.station_count(), 4);
  EXPECT_EQ(db.position_line(3).At(position::kKind.column), '_');
  EXPECT_EQ(db.object_interval(3), 8);
  EXPECT_EQ(db.object_due_time(3), 1234.5f);

  db.DeleteStation(3);
  EXPECT_EQ(db.station_count(), 3);
  EXPECT_EQ(CallAt(3), "ST4");
}

TEST_F(DatabaseTest, MasterSlaveModeKeepsOwnObjects) {
  db.AddStation("OBJ1");
  db.position_line(1).SetAt(position::kKind.column, '+');
  // While this station is master, an incoming '*' must not replace the '+' of an own object; with
  // neither role set, the same report takes the row over.
  f.ctx.settings().master_slave = core::MasterSlave::kMaster;
  db.MergePosition(1, PosLine("OBJ1", "3900.00N", "07600.00W", '>', "", '*'));
  EXPECT_EQ(db.position_line(1).At(position::kKind.column), '+');
  f.ctx.settings().master_slave = core::MasterSlave::kNeither;
  db.MergePosition(1, PosLine("OBJ1", "3900.00N", "07600.00W", '>', "", '*'));
  EXPECT_EQ(db.position_line(1).At(position::kKind.column), '*');
}

TEST_F(DatabaseTest, MovementByFilterSymbolAndDistance) {
  // 0.03 minute of latitude is about 61 yards or 182 feet: inside the 80 yards used with the
  // filter off, outside the 30 feet used with it on. 0.05 minute is about 101 yards and counts
  // either way. A changed comment counts for '_' only with weather logging on, but for 'W' without
  // it.
  struct Case {
    bool filter;
    char symbol;
    const char* lat;  // the base report is 4903.50N
    const char* comment;
    bool wx_logging;
    bool moved;
  } cases[] = {
      {true, '_', "4903.50N", "", false, true},   // weather: every report with the filter on
      {true, '\\', "4903.50N", "", false, true},  // direction finder likewise
      {true, '>', "4903.50N", "", false, false},
      {false, '_', "4903.50N", "", false, false},
      {false, '\\', "4903.50N", "", false, false},
      {false, '>', "4903.53N", "", false, false},  // 0.03 minute is inside 80 yards
      {false, '>', "4903.55N", "", false, true},
      {true, '>', "4903.53N", "", false, true},  // but outside 30 feet
      {false, '_', "4903.50N", "wind 5", false, false},
      {false, '_', "4903.50N", "wind 5", true, true},
      {false, 'W', "4903.50N", "wind 5", false, true},
  };
  for (const Case& c : cases) {
    // Clearing first puts the station back on row 1 with the blank template, so no case inherits
    // the place or comment of the one before.
    db.ClearLists();
    db.AddStation("N1ABC");
    f.ctx.state().position_filter = false;
    db.MergePosition(1, PosLine("N1ABC", "4903.50N", "07201.75W", c.symbol));
    // The filter and logging settings of the case apply from here on; the base report above was
    // merged with the filter off.
    f.ctx.state().position_filter = c.filter;
    f.ctx.settings().wx_logging = c.wx_logging;
    Line next(PosLine("N1ABC", c.lat, "07201.75W", c.symbol, c.comment));
    EXPECT_EQ(db.TestMovement(1, next) == stations::Movement::kMoved, c.moved)
        << "filter " << c.filter << " symbol " << c.symbol << " lat " << c.lat << " comment '"
        << c.comment << "' logging " << c.wx_logging;
  }
}

TEST_F(DatabaseTest, ProximityAlarm) {
  // 10/70 is about 0.143. ST1 at 4006.00N is 6/60 = 0.1 degree away and raises the alarm; ST2 at
  // 4012.00N is 0.2 degree away and does not.
  db.set_radar_factor(10.0f / 70.0f);
  db.position_line(0).Assign(PosLine("N0OWN"));
  db.MergePosition(0, PosLine("N0OWN", "4000.00N", "07500.00W"));
  AddStations(2);
  db.MergePosition(1, PosLine("ST1", "4006.00N", "07506.00W"));  // 0.1 degree each way
  EXPECT_EQ(db.position_line(1).At(position::kFlag.column), 'A');
  EXPECT_EQ(db.alarm_row(), 1);
  // Clears the alarm left by ST1, so that the -1 checked below can only mean that ST2 raised none.
  db.set_alarm_row(-1);
  db.MergePosition(2, PosLine("ST2", "4012.00N", "07512.00W"));  // 0.2 degree
  EXPECT_EQ(db.position_line(2).At(position::kFlag.column), '1');
  EXPECT_EQ(db.alarm_row(), -1);
}

TEST_F(DatabaseTest, StateFlagsOutliveTheStationsNextReport) {
  // Special, tracked and alarm (an emergency code or a weather alarm marks the row before its
  // report is merged) stay; anything else becomes the port the report came in on.
  struct Case {
    char before, after;
  } cases[] = {{'S', 'S'}, {'T', 'T'}, {'A', 'A'}, {' ', '1'}, {'%', '1'}, {'2', '1'}};
  AddStations(1);
  // All cases share one row and one place. Only the first merge moves the station, so the rest
  // show that the flag is set by the same rule when the report is a repeat.
  for (const auto& c : cases) {
    db.position_line(1).SetAt(position::kFlag.column, c.before);
    db.MergePosition(1, PosLine("ST1", "4012.00N", "07512.00W"));
    EXPECT_EQ(db.position_line(1).At(position::kFlag.column), c.after) << c.before;
  }
}

TEST_F(DatabaseTest, ParsePositionLine) {
  struct Case {
    const char* lat;
    const char* lon;
    // Minutes are divided by 60: 4903.50N is 49 + 3.5/60 = 49.058333. South and east come out
    // negative, and a small "s" counts as south too.
    float want_lat, want_lon;
  } cases[] = {{"4903.50N", "07201.75W", 49.058333f, 72.029167f},
               {"3330.00S", "15100.00E", -33.5f, -151.0f},
               {"3330.00s", "00030.00W", -33.5f, 0.5f}};
  for (const auto& c : cases) {
    Line l(PosLine("X", c.lat, c.lon, '_', "", '!'));
    stations::ParsedPosition p = stations::ParsePositionLine(l);
    EXPECT_NEAR(p.latitude, c.want_lat, 1e-4) << c.lat;
    EXPECT_NEAR(p.longitude, c.want_lon, 1e-4) << c.lon;
    EXPECT_EQ(p.kind, '!');
    EXPECT_EQ(p.symbol_table, '/');
    EXPECT_EQ(p.symbol_code, '_');
  }
}

// The place kept beside a row is always the one its text gives: after a merge, when the rows
// move, and when the text is written some other way (an edit, a backup loaded).
TEST_F(DatabaseTest, RowPlaceFollowsTheRowText) {
  for (const char* call : {"Q1ABC", "Q2ABC", "Q3ABC"}) db.AddStation(call);
  db.MergePosition(1, PosLine("Q1ABC", "4000.00N", "07500.00W"));
  db.MergePosition(2, PosLine("Q2ABC", "3330.00S", "15100.00E"));
  db.MergePosition(3, PosLine("Q3ABC", "4903.50N", "07201.75W"));
  EXPECT_FLOAT_EQ(db.place(2).latitude, -33.5f);
  // Rows 2 and 3 move up to 1 and 2, so each kept place must move with its text. The southern
  // latitude and eastern longitude of Q2ABC make a place left behind easy to tell.
  db.DeleteStation(1);
  for (int row = 1; row <= 2; ++row)
    EXPECT_TRUE(db.place(row) == stations::ReadRowPlace(db.position_line(row))) << row;
  EXPECT_FLOAT_EQ(db.place(1).longitude, -151.0f);
  // This write goes past MergePosition, so the kept place has to notice the changed text by
  // itself. latitude_number holds the digits as written, 1230, and latitude the degrees, 12 +
  // 30/60 = 12.5.
  db.position_line(1).Overwrite(position::kLatitude.column, "1230.00N");
  EXPECT_FLOAT_EQ(db.place(1).latitude, 12.5f);
  EXPECT_FLOAT_EQ(db.place(1).latitude_number, 1230.0f);
}

// Course and speed from the extension: only after "/", "@" or "1" ("1" adds 1000 to the speed),
// a field holding "%" reading as 0; the row's record follows its text.
TEST_F(DatabaseTest, RowMotionReadsTheExtension) {
  struct Case {
    const char* extension;
    float course, speed;
  } cases[] = {{"090/036", 90, 36}, {"090@036", 90, 36}, {"0901036", 90, 1036},
               {"090x036", 0, 0},   {"0%0/036", 0, 36},  {"PHG5132", 0, 0}};
  db.AddStation("Q1ABC");
  // One row is overwritten again and again, so a record left from the previous case would fail the
  // next. In "0%0/036" only the course is lost; the speed still reads 36.
  for (const Case& c : cases) {
    db.position_line(1).Overwrite(stations::kMotionText.column, c.extension);
    EXPECT_FLOAT_EQ(db.motion(1).course, c.course) << c.extension;
    EXPECT_FLOAT_EQ(db.motion(1).speed, c.speed) << c.extension;
  }
}

// A place handed in with the line counts only for the text it was read from: one read from
// another text changes nothing of what the merge decides.
TEST_F(DatabaseTest, MergeTakesAKnownPlaceOnlyForItsText) {
  db.set_radar_factor(10.0f / 70.0f);
  db.MergePosition(0, PosLine("Q0OWN", "4000.00N", "07500.00W"));
  db.AddStation("Q1ABC");
  const std::string far = PosLine("Q1ABC", "4500.00N", "07500.00W");
  stations::KnownPlace stale;
  // The stale place is exactly that of the own station and would raise the alarm if it were
  // believed. The line's own text puts the station 5 degrees away, so no alarm may follow.
  stale.Set("4000.00N/07500.00W", stations::RowPlace{4000, 7500, 40, 75});
  // TestMerge works out the decisions and StoreMerge writes them, the two halves of a merge taken
  // separately so that a known place can be handed in.
  stations::MergeResult r = db.TestMerge(1, far, &stale);
  db.StoreMerge(r);
  EXPECT_FALSE(r.alarm_raised);
  EXPECT_FLOAT_EQ(r.latitude, 45.0f);
  EXPECT_FLOAT_EQ(db.place(1).latitude, 45.0f);
}

// ---- L-LIST ----

TEST_F(DatabaseTest, NoteHeardWritesDigiLineAndCountsThisHour) {
  int s = db.NoteHeard("N1ABC", "N1ABC>VEXO,WIDE2-2:", "!4903.50N/07201.75W>").row;
  EXPECT_EQ(s, 1);
  // NoteHeard adds the row but does not put the packet text into it; the info columns keep "NEW"
  // until StoreLatestPacket fills them.
  EXPECT_EQ(db.status_line(1).Get(stations::status::kInfo), core::Pad("NEW", 63));
  // The "*" in column 1 marks a station heard direct, and the header follows from column 2.
  EXPECT_EQ(db.digi_line(1).Get(1, 20), "*N1ABC>VEXO,WIDE2-2:");
  // A count is kept as one character, 32 plus the number, so a blank is zero and "!" is one. The
  // cap of 95 gives 127, the last 7-bit code.
  EXPECT_EQ(db.heard_counts(1).At(1), char(32 + 1));

  // A shorter header through a digipeater wipes the older one; the direct mark stays.
  db.NoteHeard("N1ABC", "N1ABC>VEXO,RELAY*:", ">hi");
  EXPECT_EQ(db.digi_line(1).str(), core::Pad("*N1ABC>VEXO,RELAY*:", 80));
  EXPECT_EQ(db.heard_counts(1).At(1), char(32 + 2));

  // The 96th packet in an hour stays at 95.
  for (int i = 0; i < 94; ++i) db.NoteHeard("N1ABC", "N1ABC>VEXO:", ">x");
  // The two packets above and these 94 make 96, one more than a character can show.
  EXPECT_EQ(db.heard_counts(1).At(1), char(127));

  // A killed object adds no row for a new station, but counts for a known one.
  EXPECT_EQ(db.NoteHeard("N2NEW", "N2NEW>VEXO:", ";OBJECT  _221200z").row, -1);
  EXPECT_EQ(db.status_count(), 1);
}

TEST_F(DatabaseTest, ShortHeaderWipesALongerOneFromTheDigiLine) {
  // A short header after a long one leaves nothing of the long one behind.
  int row =
      db.NoteHeard("N9LONG", "N9LONG>VEXO,DIGI1,DIGI2,DIGI3,DIGI4,DIGI5,DIGI6,DIGI7*:", ">x").row;
  db.NoteHeard("N9LONG", "N9LONG>VEXO,DIGI1*:", ">x");
  // Column 1 stays blank because both headers came through a digipeater and the station was never
  // heard direct.
  EXPECT_EQ(db.digi_line(row).str(), core::Pad(" N9LONG>VEXO,DIGI1*:", 80));
}

TEST_F(DatabaseTest, NewStatusRowHoldsTheStampOfTheMinuteItWasAdded) {
  core::State& state = f.ctx.state();
  // The stamp is set by hand, with its trailing blank, so "NEW" begins in column 18. Changing it
  // between the adds shows that each row takes the stamp current when it is added.
  state.local_stamp = "221200 ";
  db.AddStatus("N1ABC");
  state.local_stamp = "221201 ";
  db.AddStatus("N2ABCDEFGHIJ");  // cut to its nine columns
  db.AddStatus("N3A");
  EXPECT_EQ(db.status_line(1).str(), core::Pad("N1ABC     221200 NEW", 80));
  EXPECT_EQ(db.status_line(2).str(), core::Pad("N2ABCDEFG 221201 NEW", 80));
  EXPECT_EQ(db.status_line(3).str(), core::Pad("N3A       221201 NEW", 80));
}

TEST_F(DatabaseTest, FullStatusListDropsItsOldestRow) {
  for (int i = 1; i <= 95; ++i) db.NoteHeard(Call(i), Call(i) + ">VEXO:", ">x");
  EXPECT_EQ(db.status_count(), 94);
  EXPECT_EQ(db.status_line(1).Get(1, 3), "ST2");
  EXPECT_EQ(db.status_line(94).Get(1, 4), "ST95");
  // The new row starts its count from zero: a count left from the row's former station would make
  // this 34, not 33.
  EXPECT_EQ(db.heard_counts(94).At(1), char(33));

  db.DeleteStatus(5);
  EXPECT_EQ(db.status_count(), 93);
  // After the eviction row n holds ST(n+1), so deleting row 5 removes ST6 and brings ST7 up.
  EXPECT_EQ(db.status_line(5).Get(1, 3), "ST7");
}

TEST_F(DatabaseTest, StoreLatestPacketReportsRepeats) {
  int s = db.AddStatus("N1ABC");
  EXPECT_FALSE(db.StoreLatestPacket(s, "N1ABC", ">On the air"));
  EXPECT_EQ(db.status_line(s).Get(stations::status::kInfo).substr(0, 11), ">On the air");
  EXPECT_TRUE(db.StoreLatestPacket(s, "N1ABC", ">On the air"));
  EXPECT_FALSE(db.StoreLatestPacket(s, "N1ABC", ">Off the air"));
  // With its 71 characters the text is longer than the 63 info columns. Comparing the full packet
  // with the cut one would never find a repeat.
  std::string long_text = ">" + std::string(70, 'x');
  EXPECT_FALSE(db.StoreLatestPacket(s, "N1ABC", long_text));
  EXPECT_TRUE(db.StoreLatestPacket(s, "N1ABC", long_text));  // what the row kept is compared
}

TEST_F(DatabaseTest, HourTickShiftsEveryCountOneHour) {
  int s = db.AddStatus("N1ABC");
  // Column 1 is the current hour and older hours lie to the right: 12 now, none an hour ago, 3 two
  // hours ago. The tick moves each one column right and leaves a blank in front.
  db.heard_counts(s).Assign(std::string(1, char(32 + 12)) + " " + char(32 + 3));
  db.query_counts().Assign(std::string(1, char(32 + 2)));
  db.HourTick();
  EXPECT_EQ(db.heard_counts(s).At(1), ' ');
  EXPECT_EQ(db.heard_counts(s).At(2), char(32 + 12));
  EXPECT_EQ(db.heard_counts(s).At(4), char(32 + 3));
  EXPECT_EQ(db.query_counts().At(2), char(32 + 2));
  EXPECT_EQ(db.hour_labels().At(1), char(32 + 12));  // the fixture starts at 12:00
  // The tick also notes the hour it ran in, so the same hour does not ask for another.
  EXPECT_FALSE(db.HourChanged());

  // A full line of 23 hours loses its last column in the shift and does not grow.
  std::string full(23, char(40));
  db.heard_counts(s).Assign(full);
  db.HourTick();
  EXPECT_EQ(db.heard_counts(s).str(), " " + std::string(22, char(40)));  // the oldest falls off
}

TEST_F(DatabaseTest, HourTickPutsTimeMarksIntoTheTrafficRing) {
  db.HourTick();
  EXPECT_EQ(db.traffic_row(), 1);
  EXPECT_EQ(core::RTrim(db.traffic_line(1).view()), "TIME * TICK:12-22-2026 12:00:00");
  db.HourTick();  // a mark after a mark and a blank row: advances
  EXPECT_EQ(db.traffic_row(), 2);
  db.HourTick();  // two marks in a row: the newest is overwritten
  EXPECT_EQ(db.traffic_row(), 2);
  db.set_traffic_row(23);
  // Row 23 gets a packet so that the mark goes on to a new row and does not overwrite an older
  // mark. The ring has 23 rows, so the next one is row 1.
  db.traffic_line(23).Assign("N1ABC>N2DEF:hello");
  db.HourTick();
  EXPECT_EQ(db.traffic_row(), 1);
}

TEST_F(DatabaseTest, FullAllListRequestsLogSaveOnlyForUnloggedLines) {
  for (int i = 1; i <= 94; ++i) db.AppendAll(Call(i) + "     221200 >status " + std::to_string(i));
  EXPECT_FALSE(db.log_save_requested());
  db.AppendAll("ST95      221200 >status 95");  // nothing logged yet
  EXPECT_TRUE(db.log_save_requested());
  EXPECT_EQ(db.all_count(), 94);
  EXPECT_EQ(db.all_line(1).Get(1, 3), "ST2");
  EXPECT_EQ(db.all_line(94).Get(1, 4), "ST95");

  db.clear_log_save_request();
  // The logged mark is now on row 10, while the next append drops row 1, which is older and
  // therefore already logged. No save is needed.
  db.last_logged() = db.all_line(10).str();
  db.AppendAll("ST96      221200 >status 96");
  EXPECT_FALSE(db.log_save_requested());
  EXPECT_EQ(db.all_line(1).Get(1, 3), "ST3");

  // The append drops row 1 and moves the logged line from row 2 up to row 1. One more would lose
  // it and the unlogged lines could no longer be told apart, so the save is asked for now.
  db.last_logged() = db.all_line(2).str();  // the line logged last is about to go
  db.AppendAll("ST97      221200 >status 97");
  EXPECT_TRUE(db.log_save_requested());
}

TEST_F(DatabaseTest, SortLatestLastPutsUnplacedStationsFirst) {
  AddStations(3);
  // Position stamps start in column 12, after the kind character; status stamps start in column
  // 11. The stamp begins with the day, so plain text order is time order within a month, and "*"
  // sorts before the digits.
  db.position_line(1).Overwrite(12, "221530");
  db.position_line(2).Overwrite(12, "220900");
  // row 3 keeps "******"
  db.object_interval(3) = 77;
  int a = db.AddStatus("LATE");
  int b = db.AddStatus("EARLY");
  db.status_line(a).Overwrite(11, "221500");
  db.status_line(b).Overwrite(11, "210800");
  // A count on the row that has to move shows that the sort carries the heard counts along with
  // the status text.
  db.heard_counts(b).Assign("!");
  db.SortStatusLatestLast();
  db.SortPositionsLatestLast();
  EXPECT_EQ(CallAt(1), "ST3");
  EXPECT_EQ(db.object_interval(1), 77);
  EXPECT_EQ(CallAt(2), "ST2");
  EXPECT_EQ(CallAt(3), "ST1");
  EXPECT_EQ(db.status_line(1).Get(1, 5), "EARLY");
  EXPECT_EQ(db.heard_counts(1).At(1), '!');
}

TEST_F(DatabaseTest, ClearListsKeepsOwnRowsAllRowsAndTracks) {
  SetOwnRow("N0OWN");
  db.status_line(0).Assign("own status");
  AddStations(3);
  db.MergePosition(1, PosLine("ST1"));
  db.AddStatus("N1ABC");
  db.AppendAll("N1ABC     221200 >hello");
  // The tick puts a time mark into the traffic ring, so there is something there for ClearLists to
  // remove.
  db.HourTick();
  db.ClearLists();
  EXPECT_EQ(db.station_count(), 0);
  EXPECT_EQ(db.status_count(), 0);
  EXPECT_EQ(db.all_count(), 0);
  EXPECT_EQ(db.traffic_row(), 0);
  EXPECT_EQ(core::RTrim(db.traffic_line(1).view()), "");
  EXPECT_EQ(core::RTrim(db.position_line(1).view()), "");
  EXPECT_EQ(CallAt(0), "N0OWN");
  EXPECT_EQ(db.status_line(0).Get(1, 3), "own");
  // The ALL list differs from the others: its count goes to zero, but the text of its rows stays
  // readable.
  EXPECT_EQ(db.all_line(1).Get(1, 5), "N1ABC");
  EXPECT_EQ(db.track_count(), 1);
}

}  // namespace
