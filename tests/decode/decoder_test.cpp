// DoRcvPkt end to end: line preparation, header verdicts and filters, the dispatch table,
// bookkeeping, objects and items, messages and status tracking.
#include <gtest/gtest.h>

#include "decode/decode_fixture.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
#include "transmit/scheduler.h"

using decode_test::DecodeFixture;

namespace {

constexpr const char* kPos = "!4903.50N/07201.75W-Test";

}  // namespace

TEST_F(DecodeFixture, WhatCannotBeAStationIsRefusedCountedAndNotKept) {
  struct Case {
    std::string line;
    const char* tag;
  } cases[] = {
      {"Q1\x01"
       "AB>VEXO:" +
           std::string(kPos),
       "Src?"},
      {"Q1\xe9"
       "AB>VEXO:" +
           std::string(kPos),
       "Src?"},
      {"Q1AB-123>VEXO:" + std::string(kPos), "Src?"},
      {"Q1AB->VEXO:" + std::string(kPos), "Src?"},
      {"Q2AB>VEXO:!9999.99N/99999.99W-Nowhere", "Pos?"},
      {"Q3AB>VEXO:!4960.00N/07201.75W-Minutes", "Pos?"},
      {"Q4AB>VEXO:!4903.50N/18030.00W-Past the date line", "Pos?"},
      {"Q5AB>VEXO:!49x3.50N/07201.75W-Not a number", "Pos?"},
      {"Q6AB>VEXO:!9000.00N/18000.00E-The pole", ""},
      {"Q7AB-WX>VEXO:!49  .  N/072  .  W-Ambiguous", ""},
  };
  const long before = dec.refused_count();
  int refused = 0;
  for (const Case& c : cases) {
    Rx(c.line);
    const std::string call = c.line.substr(0, c.line.find('>'));
    if (*c.tag) {
      EXPECT_EQ(Tag(), c.tag) << c.line;
      ++refused;
      EXPECT_EQ(Row(call), "") << c.line;
    } else {
      EXPECT_NE(Row(call), "") << c.line;
    }
  }
  EXPECT_EQ(dec.refused_count() - before, refused);
  EXPECT_EQ(db.station_count(), 2);
}

TEST_F(DecodeFixture, ARowAddedLastGivesTheVerdict) {
  const std::string object = "N4OBJ>VEXO:;OBJ1     *221200z4903.50N/07201.75W>obj";
  Rx(object);
  EXPECT_EQ(Tag(), "Add:") << "a new object's row";
  Rx(object);
  EXPECT_EQ(Tag(), "Pos:");
  Rx("N2XYZ>VEXO::OWN      :hello{12");
  EXPECT_EQ(Tag(), "Add:") << "a new message in the ALL list";
  Rx("N2XYZ>VEXO::OWN      :hello{12");
  EXPECT_EQ(Tag().substr(0, 8), "DUPE[1] ") << "its repeat";
}

TEST_F(DecodeFixture, PingAlertsAtMostEveryTenSeconds) {
  const double kAlert5 = 2500;  // a tone only alert 5 has
  Rx("NOCALL>VEXO:Ping! are you there");
  EXPECT_EQ(Tones(kAlert5), 1);
  f.clock->Advance(5);
  Rx("NOCALL>VEXO:Ping! are you there");
  EXPECT_EQ(Tones(kAlert5), 1);
  EXPECT_EQ(Tag(), "New:");  // the second one is decoded as a status text
  f.clock->Advance(11);
  Rx("NOCALL>VEXO:Ping! are you there");
  EXPECT_EQ(Tones(kAlert5), 2);
}

TEST_F(DecodeFixture, WhatALineAsksOfTheOwnReports) {
  transmit::Scheduler& sched = vexo.scheduler();
  const float now = vexo.Now();
  // The own frame heard back through the space digipeater: both reports slow to the longest
  // interval and wait that long.
  s.space_mode = true;
  sched.status_due_time = sched.position_due_time = 0;
  Rx(std::string("OWN>VEXO,ARISS*:") + kPos);
  EXPECT_EQ(Tag(), "My:");
  EXPECT_EQ(s.status_interval_s, s.max_interval_s);
  EXPECT_EQ(s.position_interval_s, s.max_interval_s);
  EXPECT_EQ(sched.status_due_time, now + s.max_interval_s);
  EXPECT_EQ(sched.position_due_time, now + s.max_interval_s);
  EXPECT_EQ(sched.space_lock_time, now);
  s.space_mode = false;

  // A frame of the space digipeater the path names.
  st.autospace = true;
  s.digi_path = " VIA ARISS";
  Rx(std::string("ARISS>VEXO:") + kPos);
  EXPECT_EQ(sched.space_digi_heard_time, now);
  st.autospace = false;

  // "?WX?" to a weather station: its position report within 30 s.
  db.position_line(0).SetAt(stations::position::kSymbolCode.column, '_');
  sched.position_due_time = 0;
  Rx("NOCALL>VEXO:?WX?");
  EXPECT_GE(sched.position_due_time, now);
  EXPECT_LE(sched.position_due_time, now + 30);

  // The game keeps the opponent's move number.
  st.game_mode = true;
  Rx("NOCALL>GAME:" + std::string(33, '.') + "0042");
  EXPECT_EQ(st.his_move, 42);
}

TEST_F(DecodeFixture, DgpsCorrectionsGoToTheOwnReceiverWhenAsked) {
  const std::string line = "NOCALL>DGPS:abcdefghijklmnopqrstuvwxyz";
  s.gps_device = true;
  s.dgps = false;
  Rx(line);
  EXPECT_EQ(f.machine->port(2).sent(), "");
  s.dgps = true;
  Rx(line);
  EXPECT_EQ(f.machine->port(2).sent(), "abcdefghijklmnopqrstuvwxyz\r");
}

TEST_F(DecodeFixture, NetMinimiseNeedsHourDayAndCheckValue) {
  // The simulated clock stands at the 22nd, 12:00. Positions 12-14 and 25-27 multiply to the
  // check value (391 * 517).
  auto command = [](const char* a, const char* hour, const char* b, const char* day) {
    return std::string("NOCALL>VEXO:!VEXOM>....") + a + "...." + hour + "...." + b + "...." + day;
  };
  std::string good = command("391", "12", "517", "22");
  std::string wrong_day = command("391", "12", "517", "23");
  std::string wrong_hour = command("391", "13", "517", "22");
  std::string wrong_product = command("391", "12", "518", "22");
  s.xmt = true;
  Rx(wrong_day);
  Rx(wrong_hour);
  Rx(wrong_product);
  EXPECT_TRUE(s.xmt);
  f.vexo->settings().net_minimise_check = 0;  // switched off
  Rx(good);
  EXPECT_TRUE(s.xmt);
  f.vexo->settings().net_minimise_check = core::Settings().net_minimise_check;
  Rx(good);
  EXPECT_FALSE(s.xmt);
  EXPECT_NE(st.net_minimized_time, 0);
}

TEST_F(DecodeFixture, BookkeepingOfHeardFrames) {
  Rx("NOCALL>VEXO,RELAY*,WIDE:>first");
  int r = db.FindStatus("NOCALL   ");
  ASSERT_GT(r, 0);
  EXPECT_EQ(db.digi_line(r).Get(1, 26), " NOCALL>VEXO,RELAY*,WIDE: ");
  EXPECT_EQ(db.heard_counts(r).At(1), '!');  // one packet: code 32 + 1
  Rx("NOCALL>VEXO:>second");
  EXPECT_EQ(db.digi_line(r).Get(1, 14), "*NOCALL>VEXO: ");
  EXPECT_EQ(db.heard_counts(r).At(1), '"');
  Rx("NOCALL>VEXO,RELAY*:>third");
  EXPECT_EQ(db.digi_line(r).At(1), '*');  // once heard direct, it stays
}

TEST_F(DecodeFixture, ItemsAndObjects) {
  Rx("NOCALL>VEXO:)AID!4903.50N/07201.75W-");
  EXPECT_EQ(Decoded().substr(0, 37), "AID       *221200z4903.50N/07201.75W-");
  EXPECT_EQ(Decoded().substr(74, 6), "<CALL>");
  EXPECT_EQ(Row("AID").substr(0, 9), "AID      ");

  Rx("NOCALL-9>VEXO:;OBJNAME  *092345z4903.50N/07201.75W-");
  EXPECT_EQ(Decoded().substr(0, 18), "OBJNAME   *092345z");
  EXPECT_EQ(Decoded().substr(74, 6), "<LL-9>");

  // Killed: dropped when the object is unknown, merged with the killed kind when it is known.
  Rx("NOCALL>VEXO:;GONE     _221200z4903.50N/07201.75W-");
  EXPECT_EQ(Tag(), "Kld:");
  EXPECT_EQ(Row("GONE"), "");
  Rx("NOCALL>VEXO:;OBJNAME  _092345z4903.50N/07201.75W-");
  EXPECT_EQ(Row("OBJNAME").substr(10, 1), "-");
  Rx("NOCALL>VEXO:GONE2    _092345z4903.50N/07201.75W-");  // the old layout
  EXPECT_EQ(Tag(), "Kld:");
}

TEST_F(DecodeFixture, BothMessageLayoutsReachTheMessageEntry) {
  for (const char* line : {"AB1CD>VEXO::NOCALL   :hello{5", "AB1CD>VEXO:NOCALL   :hello{5",
                           "AB1CD>VEXO:NOCALL-12:hello"}) {
    Rx(line);
    EXPECT_EQ(Tag(), "Msg:") << line;
    EXPECT_FALSE(Updated()) << line;
  }
}

TEST_F(DecodeFixture, StatusTextsNewAndRepeated) {
  Rx("NOCALL>VEXO:>Net at eight");
  EXPECT_EQ(Tag(), "New:");
  EXPECT_EQ(Status("NOCALL").substr(10, 20), "221200 >Net at eight");
  int all = db.all_count();
  EXPECT_EQ(db.all_line(all).Get(18, 13), ">Net at eight");
  Rx("NOCALL>VEXO:>Net at eight");
  EXPECT_EQ(Tag(), "BCN:");
  EXPECT_EQ(db.all_count(), all);
  Rx("NOCALL>VEXO:>Net at nine");
  EXPECT_EQ(Tag(), "New:");
  EXPECT_EQ(db.all_count(), all + 1);
}

TEST_F(DecodeFixture, IdFramesCountAndStop) {
  Rx("NOCALL>VEXO:>hello");  // a known station
  int before = db.id_count();
  Rx("NOCALL>ID:NOCALL/R RELAY/D");
  EXPECT_EQ(Tag(), "ID: ");
  EXPECT_EQ(db.id_count(), before + 1);
}

TEST_F(DecodeFixture, ViewModeColoursAndPacketLine) {
  const int rows = vexo.display().text_rows, h = vexo.display().char_height;
  auto box_colour = [&] { return vexo.screen().Point(320, h * (rows - 3)); };
  Rx("NOCALL>VEXO:>known");  // an ID frame of a station just added is still recorded
  st.display_mode = core::DisplayMode::kView;
  struct Case {
    const char* line;
    int colour;
  } cases[] = {
      {"NOCALL>ID:NOCALL/R", 6},
      {"NOCALL>VEXO:?VEXO?", 4},
      {"NOCALL>VEXO::AB1CD    :hi there", 5},
      {"NOCALL>VEXO:$GPRMC,121500,A,3917.123,N,07636.456,W,0,0,221226,,*6A", 3},
      {"NOCALL>VEXO:>a plain status", 0},
  };
  for (auto& c : cases) {
    Rx(c.line);
    EXPECT_EQ(box_colour(), c.colour) << c.line;
    EXPECT_EQ(vexo.screen().GridRow(rows - 1).substr(1, 10), std::string(c.line).substr(0, 10));
  }
  s.hf_gate = true;
  Rx("NOCALL>VEXO,GATE:>via a gate");
  EXPECT_EQ(Tag(), "GFL*");
  EXPECT_EQ(vexo.screen().Point(100, h * (rows - 3)), 12);

  // Outside VIEW mode the packet line shows the line from column 6 and the tag from column 2;
  // the Junk filter hides control characters.
  st.display_mode = core::DisplayMode::kMap;
  s.hf_gate = false;
  Rx("NOCALL>VEXO:>shown on the packet line");
  std::string bottom = vexo.screen().GridRow(rows);
  EXPECT_EQ(bottom.substr(1, 4), "New:");
  EXPECT_EQ(bottom.substr(5, 20), "NOCALL>VEXO:>shown o");
  s.junk_filter = true;
  Rx("NOCALL>VEXO:>bell\a here");
  EXPECT_EQ(vexo.screen().GridRow(rows).substr(5, 20), "Embedded Ctrl-Chars.");
}

TEST_F(DecodeFixture, LinesThatAreNotFrames) {
  s.spm_device = true;
  s.arnav = true;
  Rx("\x02"
     "A N 39 17 40\x03");
  EXPECT_EQ(Tag().substr(0, 14), "ARN:OWN       ");
  // The navigator's parser has rebuilt the information field as a position report.
  EXPECT_EQ(dec.line().view().substr(0, 16), "OWN      >VEXO:@");
  EXPECT_TRUE(dec.line().view().ends_with("/ARNAV data"));
  EXPECT_EQ(db.current_row(), 0);
  EXPECT_TRUE(Updated());
  // A block after the ETX of the one before, behind junk.
  Rx("x\x03\x02"
     "A N 39 17 40\x03");
  EXPECT_EQ(Tag().substr(0, 7), "ARN:OWN");
  EXPECT_EQ(dec.line().view().substr(0, 16), "OWN      >VEXO:@");

  s.arnav = false;
  s.df_type = core::DfUnit::kDfJr;
  Rx("%123 5");
  EXPECT_TRUE(Updated());
  EXPECT_EQ(db.current_row(), 0);

  db.AddStation("NOCALL");
  db.set_pending_row(db.current_row());
  Rx("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");  // no fix pending: an own sentence
  EXPECT_EQ(db.current_row(), 0);
  f.vexo->own_position().pending_gps_time = 1;  // a fix waits for its VTG
  Rx("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
  EXPECT_EQ(Tag(), "LN2:");
  EXPECT_EQ(db.current_row(), db.pending_row());
}

TEST_F(DecodeFixture, HostileLinesEndWithAVerdict) {
  static const char kNulAndHigh[] =
      "NOCALL>VEXO:!49\0"
      "3.50N/0\xff\x80"
      "1.75W-";
  std::string nul_and_high(kNulAndHigh, sizeof kNulAndHigh - 1);
  const std::string lines[] = {
      std::string(400, '\x01'),
      "NOCALL>VEXO:" + std::string(200, '\x7f'),
      nul_and_high,
      "NOCALL>VEXO:!4903.50 /07201.75 -",    // no hemispheres
      "NOCALL>VEXO:@092345z4903.5",          // cut short
      "NOCALL>\x01\x7f\xff:,~:`abcdefghij",  // any characters as a compressed destination
      "NOCALL>A:`",
      "NOCALL>VEXO:)",
      "NOCALL>VEXO:)!",
      "NOCALL>VEXO:;",
      "NOCALL>VEXO::",
      "NOCALL>VEXO:[",
      "NOCALL>VEXO:]x[",
      "NOCALL>VEXO:$ULT",
      "NOCALL>VEXO:!!",
      "VEXO DE ",
      "VEXO DE NOCALL9/",
      std::string(1, '\0'),
      "",
  };
  for (int mode = 0; mode < 4; ++mode) {
    s.other_filter = mode & 1;
    st.display_mode = (mode & 2) ? core::DisplayMode::kView : core::DisplayMode::kMap;
    s.space_mode = mode == 3;
    for (const auto& line : lines) {
      Rx(line);
      EXPECT_FALSE(Tag().empty());
      if (Updated()) {
        EXPECT_LE(db.current_row(), db.station_count());
      }
    }
  }
  for (int r = 1; r <= vexo.screen().text_rows(); ++r) {
    EXPECT_EQ(vexo.screen().GridRow(r).size(), 80u);
  }
}
