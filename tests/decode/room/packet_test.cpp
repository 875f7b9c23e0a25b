// The decoder alone, from tables of lines and the packets they give: the verdict, the kind,
// the line to merge, and what the line asks of the rooms above (a message, a query, a GPS
// sentence, a connect notice, the own reports), none of which the decoder does itself.
#include <string>

#include "decode/room/decoder_room.h"

namespace {

using decode::MessageKind;
using decode::PacketKind;
using decode::QueryKind;
using decode_room::DecoderRoom;

TEST_F(DecoderRoom, PositionReportsGiveTheLineToMerge) {
  struct Case {
    const char* line;
    const char* tag;
    PacketKind kind;
    const char* decoded;  // the start of the line to merge
  } cases[] = {
      // A station's first text is also its new status ("New:"); an object's report is not.
      {"N1ABC>APRS,WIDE1-1:!4903.50N/07201.75W>Test", "New:", PacketKind::kProtocol,
       "N1ABC     !221200z4903.50N/07201.75W>Test"},
      {"N2DEF>APRS:@221230z4904.00N/07202.00W_180/010g015t045", "New:", PacketKind::kProtocol,
       "N2DEF     @221230z4904.00N/07202.00W_180/010g015t045"},
      {"N4OBJ>APRS:;OBJ1     *221200z4903.50N/07201.75W>obj", "Pos:", PacketKind::kProtocol,
       "OBJ1      *221200z4903.50N/07201.75W>obj"},
  };
  for (const Case& c : cases) {
    // Known positions, so that no row is added ("Add:").
    db.AddStation(std::string(c.decoded).substr(0, 9));
    const decode::Packet& p = Decode(c.line);
    EXPECT_EQ(p.tag, c.tag) << c.line;
    EXPECT_EQ(p.kind, c.kind) << c.line;
    ASSERT_TRUE(p.update) << c.line;
    EXPECT_EQ(p.row, db.FindStation(std::string(c.decoded).substr(0, 9))) << c.line;
    EXPECT_EQ(p.decoded.substr(0, std::string(c.decoded).size()), c.decoded) << c.line;
    EXPECT_EQ(p.reported_row, p.row) << c.line;
    EXPECT_EQ(p.message.kind, MessageKind::kNone) << c.line;
    EXPECT_EQ(p.query.kind, QueryKind::kNone) << c.line;
    EXPECT_FALSE(p.nmea) << c.line;
  }
}

TEST_F(DecoderRoom, NothingToMerge) {
  struct Case {
    const char* line;
    const char* tag;
  } cases[] = {
      {"NOCALL VEXO:!x", "No>:"},
      {"NOCALL>VEXO:ab", "Hdr?"},
      {"OWN>VEXO:!4903.50N/07201.75W-Test", "My:"},
  };
  for (const Case& c : cases) {
    const decode::Packet& p = Decode(c.line);
    EXPECT_EQ(p.tag, c.tag) << c.line;
    EXPECT_FALSE(p.update) << c.line;
    EXPECT_EQ(p.kind, PacketKind::kNone) << c.line;
  }
}

TEST_F(DecoderRoom, MessagesAndQueriesAreLeftToTheRoomsAbove) {
  struct Case {
    const char* line;
    MessageKind message;
    QueryKind query;
    const char* sender;
  } cases[] = {
      {"N2XYZ>APRS::OWN      :hello{12", MessageKind::kIncoming, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>APRS::OWN      :ack12", MessageKind::kAck, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>APRS::OWN      :rej12", MessageKind::kReject, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>APRS::BLN1     :net tonight", MessageKind::kBulletin, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>APRS::N3ABC    :see you{3", MessageKind::kTraffic, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>APRS::OWN      :?VEXOP", MessageKind::kNone, QueryKind::kStations, "N2XYZ    "},
      {"N2XYZ>APRS:?VEXO?", MessageKind::kNone, QueryKind::kStations, "N2XYZ    "},
  };
  for (const Case& c : cases) {
    const int messages_before = needs.stored;
    const decode::Packet& p = Decode(c.line);
    EXPECT_EQ(p.message.kind, c.message) << c.line;
    EXPECT_EQ(p.query.kind, c.query) << c.line;
    if (c.message != MessageKind::kNone) {
      EXPECT_EQ(p.message.sender, c.sender) << c.line;
    }
    if (c.query != QueryKind::kNone) {
      EXPECT_EQ(p.query.sender, c.sender) << c.line;
    }
    EXPECT_FALSE(p.update) << c.line;
    EXPECT_EQ(needs.stored, messages_before) << "the decoder stores nothing itself: " << c.line;
  }
  const decode::Packet& p = Decode("N2XYZ>APRS::OWN      :hello{12");
  EXPECT_EQ(p.message.row.substr(0, 16), "N2XYZ    :hello{");
  EXPECT_TRUE(p.message.answer);
  EXPECT_EQ(p.tag, "Msg:");
  EXPECT_EQ(Decode("N2XYZ>APRS::OWN      :ack12").message.id, "12");
}

TEST_F(DecoderRoom, GpsSentencesAndConnectNoticesAreHandedOn) {
  s.spm_device = true;
  const std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
  decode::Packet p = Decode(gga);
  EXPECT_TRUE(p.nmea);
  EXPECT_TRUE(p.own_sentence);
  EXPECT_EQ(p.nmea_colon, 0);
  EXPECT_EQ(p.nmea_name, "OWN      ");
  EXPECT_EQ(p.nmea_line, gga);

  s.spm_device = false;
  p = Decode("N5GPS>APRS:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  EXPECT_TRUE(p.nmea);
  EXPECT_FALSE(p.own_sentence);
  EXPECT_EQ(p.nmea_name, "N5GPS    ");
  EXPECT_EQ(p.nmea_line.substr(size_t(p.nmea_colon), 6), "$GPRMC");

  p = Decode("*** CONNECTED to N1ABC");
  EXPECT_EQ(p.connect_notice, "*** CONNECTED to N1ABC");
  EXPECT_FALSE(p.nmea);
}

}  // namespace
