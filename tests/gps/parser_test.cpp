// The NMEA parser through the receive step: the own receiver's fixes (pending until their VTG,
// RMC at once), relayed sentences, the sentence choice, LORAN, current receivers' talkers,
// refused sentences, the time lock of the program clock, altitude, and the shared port.
#include "gps/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "decode/decode_fixture.h"
#include "gps/commands.h"
#include "gps/nmea.h"
#include "gps/own_position.h"
#include "tnc/terminal.h"

namespace {

constexpr std::string_view kGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
constexpr std::string_view kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
const std::string kOwnRow = "OWN       @221200z3900.00N/07600.00W-";

// A sentence with its real checksum, as a receiver sends it.
std::string Framed(std::string_view body) {
  std::string s = gps::FrameSentence(body);
  return s.substr(0, s.size() - 2);
}

class GpsParser : public decode_test::DecodeFixture {
 protected:
  GpsParser() { s.spm_device = true; }
  std::string Own() { return db.position_line(0).str(); }
  std::string Pending() { return own().pending_position.str(); }
  gps::OwnPosition& own() { return vexo.own_position(); }
  std::string ScreenAt(int row, int column, int width) {
    return vexo.screen().GridRow(row).substr(size_t(column - 1), size_t(width));
  }
};

TEST_F(GpsParser, OwnGgaIsHeldBackUntilItsVtg) {
  Rx(kGga);
  EXPECT_EQ(Tag(), "GGA:");
  EXPECT_EQ(db.pending_row(), 0);
  EXPECT_NE(own().pending_gps_time, 0);
  EXPECT_EQ(Pending().substr(0, 71),
            "OWN       @221235z4807.03N/01131.00E-GGA/NUL/VEXO/good GGA FIX/A=001789");
  EXPECT_EQ(Own().substr(0, kOwnRow.size()), kOwnRow) << "nothing merged before the VTG";
  EXPECT_FLOAT_EQ(own().altitude_ft, 545.4f * 3.2804f);

  f.clock->Advance(1.0);
  Rx(kVtg);
  EXPECT_EQ(Tag(), "LN2:");
  EXPECT_EQ(Own().substr(10, 61), "@221235z4807.03N/01131.00E-054/005/VEXO/good GGA FIX/A=001789");
  EXPECT_EQ(db.pending_row(), -1);
  EXPECT_EQ(own().pending_gps_time, 0);
  EXPECT_FALSE(own().fix_pending);
}

TEST_F(GpsParser, LateVtgLeavesThePendingFixToTheMainLoop) {
  Rx(kGga);
  f.clock->Advance(2.25);
  Rx(kVtg);
  EXPECT_EQ(db.pending_row(), 0) << "a VTG 2.2 s or more after its fix does not complete it";
  EXPECT_EQ(Pending().substr(37, 7), "GGA/NUL");
  f.clock->Advance(0.2);
  vexo.MainLoopPass();
  EXPECT_EQ(Own().substr(10, 27), "@221235z4807.03N/01131.00E-");
  EXPECT_EQ(own().pending_gps_time, 0);
}

TEST_F(GpsParser, SentenceChoiceAppliesToTheOwnReceiverOnly) {
  s.gps_sentences = -7;  // RMC only
  Rx(kGga);
  EXPECT_EQ(db.pending_row(), -1);
  EXPECT_EQ(Own().substr(0, kOwnRow.size()), kOwnRow);
  // The same sentence relayed in a frame is another station's and is used.
  Rx("N0CALL-5>GPS:" + std::string(kGga));
  const int row = db.FindStation("N0CALL-5 ");
  ASSERT_GT(row, 0);
  EXPECT_EQ(db.pending_row(), row);
  EXPECT_EQ(Pending().substr(0, 62),
            "N0CALL-5  /221235z4807.03N/01131.00EYGGA/NUL/raw*/good GGA FIX");

  s.gps_sentences = 7;  // GGA only: an own RMC is ignored, a relayed one merged
  own().fix_pending = false;
  const std::string rmc = Framed("GPRMC,123600,A,4808.000,N,01132.000,E,022.4,084.4,230394,,");
  Rx(rmc);
  EXPECT_EQ(Own().substr(0, kOwnRow.size()), kOwnRow);
  Rx("N0CALL-7>GPS:" + rmc);
  EXPECT_EQ(Row("N0CALL-7").substr(10, 52), "/221236z4808.00N/01132.00E'084/022/raw*/good RMC Fix");
}

TEST_F(GpsParser, RmcIsMergedAtOnceAndStatusVIsAnOldFix) {
  Rx(Framed("GPRMC,123600,A,4808.000,N,01132.000,E,022.4,084.4,230394,,"));
  EXPECT_EQ(Own().substr(10, 52), "@221236z4808.00N/01132.00E-084/022/VEXO/good RMC Fix");
  EXPECT_FLOAT_EQ(vexo.db().own_heading(), 84.4f) << "moving faster than 2 knots";
  EXPECT_EQ(ScreenAt(4, 2, 12), "084 @ 25 MPH");

  Rx(Framed("GPRMC,123700,V,4809.000,N,01133.000,E,,,230394,,"));
  EXPECT_EQ(Own().substr(10, 51), "@221237z4809.00N/01133.00E-NUL/NUL/VEXO/old RMC fix");
}

TEST_F(GpsParser, LoranGllGivesItsOwnNoteAndTag) {
  Rx(Framed("LCGLL,4001.74,N,07409.43,W"));
  EXPECT_EQ(Tag(), "LOR:");
  EXPECT_EQ(Pending().substr(10, 52), "@221200z4001.74N/07409.43W-GLL/NUL/VEXO/Last LOR fix");
}

TEST_F(GpsParser, CurrentReceiversTalkersReadAsGp) {
  const char* talkers[] = {"GN", "GL", "GA", "GB", "BD"};
  for (const char* talker : talkers) {
    SCOPED_TRACE(talker);
    db.position_line(0).Assign(kOwnRow);
    own() = gps::OwnPosition();
    db.set_pending_row(-1);
    Rx(Framed(std::string(talker) + "RMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,"));
    EXPECT_EQ(Own().substr(10, 27), "@221235z4807.03N/01131.00E-");
    db.position_line(0).Assign(kOwnRow);
    Rx(Framed(std::string(talker) + "GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(db.pending_row(), 0);
    EXPECT_EQ(Pending().substr(10, 27), "@221235z4807.03N/01131.00E-");
  }
}

TEST_F(GpsParser, SentencesThatFailTheirChecksNeverMoveTheOwnStation) {
  const std::string bad[] = {
      // a checksum present and wrong
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48",
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*00",
      // times, hemispheres and ranges that cannot be
      "$GPRMC,999999,A,4807.038,N,01131.000,E,022.4,084.4,230394,,",
      "$GPRMC,123519,A,4807.038,X,01131.000,E,022.4,084.4,230394,,",
      "$GPRMC,123519,A,9107.038,N,01131.000,E,022.4,084.4,230394,,",
      "$GPRMC,123519,A,4807.038,N,18131.000,E,022.4,084.4,230394,,",
      "$GPGGA,123519,,,,,0,00,,,M,,M,,",
      "$GPRMC,123519,A,48\xb7"
      "7.038,N,01131.000,E,022.4,084.4,230394,,",
      "$GPRMC,123519,A,4807.038,N,01131.000,E," + std::string(130, '9'),
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    own() = gps::OwnPosition();
    Rx(line);
    f.clock->Advance(3);
    vexo.MainLoopPass();
    // The position and symbol stay (the periodic pass may refresh the time stamp).
    EXPECT_EQ(Own().substr(18, 19), kOwnRow.substr(18, 19));
    EXPECT_EQ(db.pending_row(), -1);
  }
  own() = gps::OwnPosition();
  Rx(bad[0]);
  EXPECT_EQ(Tag(), "Chk?");
  EXPECT_EQ(own().refused, 1);
  // A GGA without a position says so on the top line.
  Rx("$GPGGA,123519,,,,,0,00,,,M,,M,,");
  EXPECT_EQ(ScreenAt(1, 13, 14), "BAD NMEA L/L: ");
}

TEST_F(GpsParser, AltitudeFromPgrmzGoesIntoTheRow) {
  Rx(Framed("PGRMZ,1234,f,3"));
  EXPECT_EQ(Own().substr(62, 9), "/A=001234");
  EXPECT_FLOAT_EQ(own().altitude_ft, 1234);
  Rx(Framed("PGRMZ,100,M,3"));
  EXPECT_EQ(Own().substr(62, 9), "/A=000328");
}

// The time lock sets the program clock's minutes and seconds; the machine's clock is never set.
TEST(GpsTimeLock, OnlyMinutesAndSecondsOfTheProgramClock) {
  struct Case {
    int hour, minute, second;  // the program clock before
    const char* gps_time;
    int want_hour, want_minute, want_second;
  } cases[] = {
      {12, 20, 0, "083519", 12, 35, 19},  // a UTC hour of another zone: the hour stays
      {12, 59, 50, "230010", 13, 0, 10},  // across the hour's end the nearest time is taken
      {13, 0, 5, "005955", 12, 59, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gps_time);
    testing_support::VexoFixture f(core::Options(), platform::DateTime{.year = 2026,
                                                                       .month = 12,
                                                                       .day = 22,
                                                                       .hour = c.hour,
                                                                       .minute = c.minute,
                                                                       .second = double(c.second)});
    app::Vexo& vexo = *f.vexo;
    vexo.settings().spm_device = true;
    vexo.settings().own_call = "OWN      ";
    vexo.db().position_line(0).Assign(kOwnRow);
    vexo.own_position().time_lock_request = true;
    app::ReceiveLine(
        vexo, 1, Framed("GPRMC," + std::string(c.gps_time) + ",A,4807.038,N,01131.000,E,0,0,,,"),
        "Hrd:");
    const platform::DateTime now = vexo.platform().clock().Now();
    EXPECT_EQ(now.hour, c.want_hour);
    EXPECT_EQ(now.minute, c.want_minute);
    EXPECT_EQ(int(now.second), c.want_second);
    EXPECT_FALSE(vexo.own_position().time_lock_request);
    EXPECT_EQ(vexo.screen().GridRow(1).substr(12, 29), "* PC now locked to GPS mins *");
  }
}

TEST_F(GpsParser, RelayedFramesNeverSetTheClock) {
  own().time_lock_request = true;
  Rx("N0CALL>GPS:" + Framed("GPRMC,124500,A,4807.038,N,01131.000,E,0,0,,,"));
  EXPECT_EQ(vexo.platform().clock().offset_s(), 0);
  EXPECT_TRUE(own().time_lock_request);
}

// The shared port: the GPS is selected by clearing DTR, the TNC by setting DTR and RTS.
class SharedPort : public GpsParser {
 protected:
  SharedPort() {
    s.hsp_mode = -1;
    s.tnc_present = true;
    vexo.platform().OpenPort(1, "loop", "9600");
  }
  platform::Channel& port() { return vexo.platform().port(1); }
};

TEST_F(SharedPort, PicoGetsOneCtrlEAndTheTncSwitchIsRepeatable) {
  s.tnc_type = core::TncType::kPico;
  tnc::SwitchSharedPort(vexo, tnc::SharedPortTo::kGps);
  EXPECT_FALSE(port().dtr());
  EXPECT_EQ(std::count(port().sent().begin(), port().sent().end(), '\x05'), 1);
  tnc::SwitchSharedPort(vexo, tnc::SharedPortTo::kTnc);
  tnc::SwitchSharedPort(vexo, tnc::SharedPortTo::kTnc);
  EXPECT_TRUE(port().dtr());
  EXPECT_TRUE(port().rts());
  EXPECT_EQ(std::count(port().sent().begin(), port().sent().end(), '\x05'), 1);
}

TEST_F(SharedPort, ACompleteFixHandsThePortBackToTheTnc) {
  tnc::SwitchSharedPort(vexo, tnc::SharedPortTo::kGps);
  Rx(kGga);
  EXPECT_FALSE(port().dtr()) << "a GGA alone is not complete";
  Rx(kVtg);
  EXPECT_TRUE(port().dtr());
  EXPECT_TRUE(port().rts());
}

}  // namespace

// A GPS on its own second port: its lines reach the parser through the main loop as the own
// receiver's, and the pending fix is merged with its VTG.
TEST_F(GpsParser, AGpsOnTheSecondPortMovesTheOwnStation) {
  s.spm_device = false;
  s.gps_device = true;
  s.pacsat_mode = true;  // a GPS there is never read as KISS frames
  platform::Channel& gps = vexo.platform().OpenPort(2, "loop", "4800");
  gps.Feed(std::string(kGga) + "\r\n" + std::string(kVtg) + "\r\n");
  for (int i = 0; i < 4; ++i) vexo.MainLoopPass();
  EXPECT_EQ(Own().substr(10, 34), "@221235z4807.03N/01131.00E-054/005");
}
