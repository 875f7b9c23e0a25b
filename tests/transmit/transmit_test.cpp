// The speaking station on the simulated clock, with a stand-in TNC that notes every line it
// gets and when: the decaying schedules, the midnight re-arm, the rules that keep the station
// quiet when it should be, the XMT WHICH spacing, channel load, meteor scatter, link mode and
// the status refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic.h"
#include "lists/commands.h"
#include "maps/commands.h"
#include "stations/database.h"
#include "tnc/paths.h"
#include "tnc/receiver.h"
#include "tnc/tnc_fixture.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace {

using testing_support::TncFixture;

struct Heard {
  float time;
  std::string line;
};

// A station with an own position and status, on a TNC that answers "cmd:" and keeps what it
// got with the clock time it got it.
struct Station : TncFixture {
  Station() {
    front_end->answer = [this](const std::string& line) {
      std::string text = line;
      text.erase(0, text.find_first_not_of('\x03'));  // the Ctrl-C ahead of a command
      heard.push_back({vexo->Now(), text});
      return std::string("cmd:");
    };
    stations::Database& db = vexo->db();
    db.position_line(0).Assign("Q3TST     @221200z3918.00N/07636.00W-       On the air");
    db.status_line(0).Assign("Q3TST     221200 >221200zListening on 144.39");
    vexo->settings().digi_path = " VIA RELAY,WIDE";
    // The objects checked here are in the older layout.
    vexo->settings().on_air.layout = core::AirLayout::kOlder;
    vexo->scheduler().status_due_time = kNever;
    vexo->scheduler().position_due_time = kNever;
  }
  static constexpr float kNever = 1e9f;
  transmit::Env& tx() { return *vexo; }
  // Run the transmit tick every half second for `seconds`.
  void Run(float seconds) {
    // Counted in steps, not clock readings: the clock falls back at midnight.
    for (float t = 0; t < seconds; t += 0.5f) {
      clock->Advance(0.5);
      transmit::TransmitTick(*vexo);
    }
  }
  // Clock times of the lines the TNC got that begin with `start`.
  std::vector<float> TimesOf(const std::string& start) {
    std::vector<float> t;
    for (const Heard& h : heard)
      if (h.line.starts_with(start)) t.push_back(h.time);
    return t;
  }
  int Count(const std::string& start) { return int(TimesOf(start).size()); }
  int AddObject(const std::string& name, char kind) {
    stations::Database& db = vexo->db();
    const int row = db.AddStation(name);
    db.position_line(row).Assign(core::Pad(name, 10) + kind +
                                 "221200z3917.00N/07635.00W-       Event");
    db.object_interval(row) = 5;
    db.object_due_time(row) = vexo->Now();
    return row;
  }
  std::string ScreenRow(int row) { return machine->screen().GridRow(row); }
  std::vector<Heard> heard;
};

TEST(PositionReport, AFreshStationDecaysFromFourSecondsAndAChangeStartsOver) {
  Station st;
  st.vexo->scheduler().position_due_time = st.vexo->Now() + 2;
  std::vector<float> intervals;
  size_t sent = 0;
  for (int step = 0; step < 12000; ++step) {
    st.Run(0.5);
    if (size_t(st.Count("@")) != sent) {
      sent = st.Count("@");
      intervals.push_back(st.vexo->settings().position_interval_s);
    }
  }
  const std::vector<float> want = {10, 22, 46, 94, 190, 382, 766, 1200, 1200};
  ASSERT_GE(intervals.size(), want.size());
  EXPECT_EQ(std::vector<float>(intervals.begin(), intervals.begin() + 9), want);
  // What was heard keeps those gaps, to within the tick.
  const std::vector<float> t = st.TimesOf("@");
  for (size_t i = 1; i < 9; ++i) EXPECT_NEAR(t[i] - t[i - 1], want[i - 1], 1.0) << i;
  // A new comment: the next report goes at its time, and the one after it 10 s later.
  st.vexo->db().position_line(0).Set(stations::position::kComment, "Mobile now");
  const int before = st.Count("@");
  while (st.Count("@") == before) st.Run(0.5);
  EXPECT_EQ(st.vexo->settings().position_interval_s, 10);
  while (st.Count("@") == before + 1) st.Run(0.5);
  const std::vector<float> after = st.TimesOf("@");
  EXPECT_NEAR(after.back() - after[after.size() - 2], 10, 1.0);
}

TEST(ObjectScan, ObjectsDecayByOnePointSixPlusTwoInWholeSeconds) {
  Station st;
  const int row = st.AddObject("EVENT", '+');
  std::vector<int> intervals;
  for (int i = 0; i < 12; ++i) {
    const int before = st.Count("EVENT    *");
    while (st.Count("EVENT    *") == before) st.Run(0.5);
    intervals.push_back(st.vexo->db().object_interval(row));
  }
  EXPECT_EQ(intervals, (std::vector<int>{10, 18, 31, 52, 85, 138, 223, 359, 576, 924, 1200, 1200}));
  EXPECT_EQ(st.heard.back().line, "EVENT    *221200z3917.00N/07635.00W-       Event");
}

TEST(TransmitTick, MidnightReArmsEverySchedule) {
  Station st;
  st.clock->Set({.year = 2026, .month = 12, .day = 22, .hour = 23, .minute = 59, .second = 0});
  transmit::Scheduler& sched = st.vexo->scheduler();
  core::Settings& s = st.vexo->settings();
  s.status_interval_s = 1200;
  s.position_interval_s = 766;
  sched.status_due_time = st.vexo->Now() + 1200;  // past the end of the day
  sched.position_due_time = st.vexo->Now() + 766;
  const int row = st.AddObject("EVENT", '+');
  st.vexo->db().object_interval(row) = 924;
  st.vexo->db().object_due_time(row) = st.vexo->Now() + 924;
  sched.last_position_text = transmit::PositionText(st.tx());
  st.Run(30);  // transmit ticks up to 23:59:30, nothing due
  st.heard.clear();
  st.Run(61);  // across midnight
  EXPECT_FLOAT_EQ(sched.status_due_time, 1200);
  EXPECT_FLOAT_EQ(sched.position_due_time, 766);
  EXPECT_FLOAT_EQ(st.vexo->db().object_due_time(row), 924);
  // Everything then goes out within its interval of the new day.
  st.Run(1250);
  EXPECT_EQ(st.Count(">221200z"), 1);
  EXPECT_EQ(st.Count("@"), 1);
  EXPECT_EQ(st.Count("EVENT    *"), 1);
}

TEST(TransmitTick, QuietWhenTheXmtSwitchIsOffAndNoUnsetPositionEver) {
  Station st;
  st.vexo->settings().xmt = false;
  st.vexo->scheduler().status_due_time = st.vexo->Now();
  st.vexo->scheduler().position_due_time = st.vexo->Now();
  st.AddObject("EVENT", '+');
  st.Run(3600);
  EXPECT_TRUE(st.heard.empty());
  // Switched on with the own position unset (or blank): status and objects, never a position,
  // not even when forced.
  st.vexo->settings().xmt = true;
  st.vexo->db().position_line(0).Set(stations::position::kKindAndStamp.column, 26,
                                     "@221200z0000.00N/00000.00W");
  st.Run(60);
  st.vexo->state().last_command = "X";
  transmit::PositionReport(st.tx());
  st.vexo->db().position_line(0).Assign("Q3TST");
  st.vexo->state().last_command = "X";
  transmit::PositionReport(st.tx());
  EXPECT_EQ(st.Count("@"), 0);
  EXPECT_GT(st.Count(">221200z"), 0);
  EXPECT_GT(st.Count("EVENT    *"), 0);
  // The beacon the TNC keeps never carries the empty position either.
  for (const Heard& h : st.heard)
    if (h.line.starts_with("BT ")) {
      EXPECT_EQ(h.line.find("0000.00"), std::string::npos) << h.line;
    }
}

TEST(StatusReport, BringsTheTncUpToDateThenReports) {
  Station st;
  transmit::PositionReport(st.tx());  // not due: builds nothing
  st.vexo->state().last_command = "X";
  transmit::PositionReport(st.tx());  // the last position text, for the beacon
  st.vexo->state().last_command.clear();
  st.heard.clear();
  st.vexo->scheduler().status_due_time = st.vexo->Now();
  st.Run(1);
  std::vector<std::string> lines;
  for (const Heard& h : st.heard) lines.push_back(h.line);
  const std::vector<std::string> want = {
      "MYCALL Q3TST",           "D",    "BT !3918.00N/07636.00W-VEXO QRT @000000z",
      "UN VEXO VIA RELAY,WIDE", "conv", ">221200zListening on 144.39"};
  ASSERT_GE(lines.size(), want.size()) << ::testing::PrintToString(lines);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()), want);
  EXPECT_EQ(st.vexo->scheduler().last_sent_path, " VIA RELAY,WIDE");
}

TEST(XmtWhich, EightSecondsBetweenCommandsAndARefusalDoesNotCount) {
  Station st;
  transmit::Scheduler& sched = st.vexo->scheduler();
  sched.last_xmt_time = st.vexo->Now() - 5;
  st.Type({"keys S"});
  transmit::XmtWhichMenu(st.tx());
  EXPECT_NE(st.ScreenRow(st.vexo->display().text_rows).find("(Wait 3 secs)..."), std::string::npos);
  EXPECT_EQ(st.Count(">"), 0);
  EXPECT_FLOAT_EQ(sched.last_xmt_time, st.vexo->Now() - 5);
  st.clock->Advance(4);
  st.Type({"keys S"});
  transmit::XmtWhichMenu(st.tx());
  EXPECT_EQ(st.Count(">221200z"), 1);
  // Forced, without bringing the TNC up to date, and the spacing starts again.
  EXPECT_EQ(st.Count("MYCALL"), 0);
  EXPECT_FLOAT_EQ(sched.last_xmt_time, st.vexo->Now());
  st.Type({"keys P"});
  transmit::XmtWhichMenu(st.tx());
  EXPECT_EQ(st.Count("@"), 0);
}

TEST(ChannelLoad, FortyFivePacketsInFifteenSecondsShowSixHundredPercentInRed) {
  Station st;
  transmit::Scheduler& sched = st.vexo->scheduler();
  st.vexo->receiver().packet_counter = 45;
  sched.channel_load_time = st.vexo->Now() - 15;
  transmit::ChannelLoadSample(st.tx());
  const int rows = st.vexo->display().text_rows;
  EXPECT_EQ(st.ScreenRow(rows).substr(55, 24), " Channel Load is at 600%");
  EXPECT_EQ(st.machine->screen().Point(440, st.vexo->frame().positions().r1), 12);
  EXPECT_EQ(st.vexo->receiver().packet_counter, 0);
  EXPECT_FLOAT_EQ(sched.channel_load_time, st.vexo->Now());
}

TEST(MeteorScatter, DutyCycleSetsTheShareOfOwnSlotsAndTheBurstLength) {
  struct Case {
    int duty;
    double share_low, share_high;
    int burst;
  } cases[] = {{0, 0.25, 0.42, 8}, {99, 1.0, 1.0, 20}};
  for (const Case& c : cases) {
    Station st;
    st.vexo->state().meteor_scatter = true;
    st.vexo->scheduler().xmt_duty_cycle = c.duty;
    st.vexo->scheduler().transmit_sector = 2;
    const int kSlots = 600;
    int used = 0;
    for (int i = 0; i < kSlots; ++i) {
      st.clock->Set(
          {.year = 2026, .month = 12, .day = 22, .hour = 12, .minute = i % 60, .second = 16});
      st.vexo->Randomize(uint32_t(i) * 7919u + 1);
      const size_t before = st.heard.size();
      transmit::MeteorScatterSlot(st.tx());
      const size_t sent = st.heard.size() - before;
      if (sent) {
        ++used;
        EXPECT_EQ(int(sent), c.burst);
      }
    }
    const double share = double(used) / kSlots;
    EXPECT_GE(share, c.share_low) << c.duty;
    EXPECT_LE(share, c.share_high) << c.duty;
    // Another sector's slot is never used.
    st.clock->Set({.year = 2026, .month = 12, .day = 22, .hour = 12, .minute = 0, .second = 31});
    const size_t before = st.heard.size();
    for (int i = 0; i < 50; ++i) transmit::MeteorScatterSlot(st.tx());
    EXPECT_EQ(st.heard.size(), before);
  }
}

// Link mode: rows heard on port 2 go out as objects on TNC 1, all others to TNC 2.
struct LinkStation : Station {
  explicit LinkStation(int rows, int heard_on_two) {
    machine->OpenPort(2, "loop", "4800");
    for (int r = 1; r <= rows; ++r) {
      stations::Database& db = vexo->db();
      const int row = db.AddStation("ST" + std::to_string(r));
      db.position_line(row).Assign(core::Pad("ST" + std::to_string(r), 9) +
                                   (r == heard_on_two ? "2" : "1") + "!221200z3917.00N/07635.00W>");
    }
  }
  // The rows crosslinked by `steps` link steps: "1:ST4" on TNC 1, "2:ST5" to TNC 2.
  std::vector<std::string> Steps(int steps) {
    std::vector<std::string> out;
    for (int i = 0; i < steps; ++i) {
      const size_t on_one = heard.size();
      const size_t on_two = machine->port(2).sent().size();
      transmit::LinkStep(*vexo);
      std::string what;
      for (size_t j = on_one; j < heard.size(); ++j)
        if (heard[j].line.starts_with("ST")) what = "1:" + heard[j].line.substr(0, 3);
      const std::string two = machine->port(2).sent().substr(on_two);
      if (!two.empty()) what += "2:" + two.substr(0, 3);
      out.push_back(what);
    }
    return out;
  }
};

TEST(LinkStep, CursorWrapsAndTheOwnRowNeverCrosses) {
  LinkStation st(3, 0);
  st.vexo->scheduler().link_cursor = 3;
  EXPECT_EQ(st.Steps(4), (std::vector<std::string>{"2:ST1", "2:ST2", "2:ST3", "2:ST1"}));
  EXPECT_EQ(st.machine->port(2).sent().substr(0, 40), "ST1      *221200z3917.00N/07635.00W>\rST2");
  EXPECT_FLOAT_EQ(st.vexo->scheduler().link_time, st.vexo->Now());
  // No stations: nothing crosses, whatever the cursor says.
  LinkStation none(0, 0);
  none.vexo->scheduler().link_cursor = 0;
  EXPECT_EQ(none.Steps(2), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(none.vexo->scheduler().link_cursor, 1);
}

TEST(LinkStep, PacsatPrefersRowsHeardFromTheSatelliteAndNeedsTheUpSwitch) {
  LinkStation st(5, 4);
  st.vexo->settings().pacsat_mode = true;
  st.vexo->scheduler().link_cursor = 1;
  EXPECT_EQ(st.Steps(3), (std::vector<std::string>{"1:ST4", "2:ST5", "1:ST4"}));
  st.vexo->settings().up = false;
  st.vexo->scheduler().link_cursor = 1;
  EXPECT_EQ(st.Steps(1), std::vector<std::string>{""});
}

TEST(ModesMenu, LinkAsksItsPeriodAndPacsatTakesLinkAlong) {
  Station st;
  core::Settings& s = st.vexo->settings();
  s.link_mode = false;
  s.pacsat_mode = false;
  st.Type({"keys 30\\r"});
  transmit::ModesLink(st.tx());
  EXPECT_TRUE(s.link_mode);
  EXPECT_FLOAT_EQ(s.link_period_s, 30);
  transmit::ModesPacsat(st.tx());
  EXPECT_TRUE(s.pacsat_mode && s.link_mode);
  transmit::ModesLink(st.tx());
  EXPECT_FALSE(s.link_mode || s.pacsat_mode);
}

TEST(StatusRefresh, CountdownsClockAndTheOneShotPacket) {
  Station st;
  transmit::Scheduler& sched = st.vexo->scheduler();
  const float now = st.vexo->Now();
  sched.status_due_time = now + 125.5f;
  sched.position_due_time = now + 45.5f;
  sched.one_shot_repeat = 1;
  st.vexo->state().local_stamp = "221200 ";
  transmit::StatusRefresh(st.tx());
  transmit::StatusRefresh(st.tx());
  EXPECT_EQ(st.ScreenRow(1).substr(51, 27), "At 1200  ToGo:S2m P45      ");
  EXPECT_EQ(st.Count("?VEXO?"), 1);
  EXPECT_EQ(sched.one_shot_repeat, 0);
  // Without a TNC: the clock, no countdowns, no packet, the corner's frame erased.
  Station bare;
  bare.vexo->settings().tnc_present = false;
  bare.vexo->scheduler().one_shot_repeat = 1;
  bare.vexo->state().local_stamp = "221200 ";
  transmit::StatusRefresh(bare.tx());
  EXPECT_EQ(bare.ScreenRow(1).substr(51, 12), "At 1200     ");
  EXPECT_EQ(bare.vexo->scheduler().one_shot_repeat, 1);
  EXPECT_EQ(bare.machine->screen().Point(404, 0), 0);
}

// Without a TNC the corner is cleared: the map's drawing notice, printed across the clock and
// the corner, leaves no "ing  USA.MAP" beside the clock; with a TNC the countdowns cover it.
TEST(StatusRefresh, TheDrawingNoticeLeavesNothingInTheCorner) {
  for (const bool tnc : {false, true}) {
    SCOPED_TRACE(tnc);
    Station st;
    st.vexo->settings().tnc_present = tnc;
    st.vexo->state().local_stamp = "221200 ";
    maps::LoadMapList(*st.vexo);
    maps::DrawMap(*st.vexo);
    ASSERT_NE(st.ScreenRow(1).find("Drawing  "), std::string::npos) << st.ScreenRow(1);
    transmit::StatusRefresh(st.tx());
    const std::string corner = st.ScreenRow(1).substr(51);
    EXPECT_EQ(corner.find(".MAP"), std::string::npos) << corner;
    if (tnc)
      EXPECT_EQ(corner.substr(0, 14), "At 1200  ToGo:") << corner;
    else
      EXPECT_EQ(corner, "At 1200" + std::string(22, ' ')) << corner;
  }
}

// The mode summary ("Mode is set to  PACSAT") shows on the map, not over a list page's header.
TEST(StatusRefresh, TheModeSummaryLeavesAPageHeaderAlone) {
  Station st;
  st.vexo->settings().pacsat_mode = true;
  st.vexo->settings().link_mode = false;
  lists::ShowPage(*st.vexo, lists::Page::kPosits);
  const std::string header = st.ScreenRow(2);
  transmit::StatusRefresh(st.tx());
  EXPECT_EQ(st.ScreenRow(2), header);
  st.vexo->state().display_mode = core::DisplayMode::kMap;
  transmit::StatusRefresh(st.tx());
  EXPECT_NE(st.ScreenRow(2).find("Mode is set to  PACSAT"), std::string::npos) << st.ScreenRow(2);
}

TEST(StatusRefresh, DigipeatWarningOnceAfterAGatewayTransmission) {
  for (bool meteor : {false, true}) {
    Station st;
    st.vexo->tnc_paths().tnc_path = " VIA GATE,WIDE";
    st.vexo->state().meteor_scatter = meteor;
    const int rows = st.vexo->display().text_rows;
    auto warned = [&] {
      const bool seen = st.ScreenRow(rows).find("did not see a DIGIpeat") != std::string::npos;
      st.machine->screen().ClearText(rows, 1, 80);
      return seen;
    };
    transmit::Send(st.tx(), 2, "report");
    std::vector<bool> got;
    for (int i = 0; i < 6; ++i) {
      st.clock->Advance(5);
      transmit::StatusRefresh(st.tx());
      got.push_back(warned());
    }
    // Checked at 15 s; never again until the next transmission.
    const bool w = !meteor;
    EXPECT_EQ(got, (std::vector<bool>{false, false, w, false, false, false})) << meteor;
  }
}

}  // namespace

TEST(MeteorScatter, TheSetUpAsksTheDutyCycleAndTheSectorAndKeepsThemInRange) {
  Station st;
  transmit::Scheduler& sched = st.vexo->scheduler();
  st.Type({"keys 40\\r7\\r"});
  transmit::MeteorScatterSetUp(st.tx());
  EXPECT_EQ(sched.xmt_duty_cycle, 40);
  EXPECT_EQ(sched.transmit_sector, 4) << "a sector past NW is held to NW";
  st.Type({"keys \\r\\r"});
  transmit::MeteorScatterSetUp(st.tx());
  EXPECT_EQ(sched.xmt_duty_cycle, 40) << "an empty answer keeps the value";
  EXPECT_EQ(sched.transmit_sector, 4);
  st.Type({"keys 250\\r0\\r"});
  transmit::MeteorScatterSetUp(st.tx());
  EXPECT_EQ(sched.xmt_duty_cycle, 99);
  EXPECT_EQ(sched.transmit_sector, 1);
}
