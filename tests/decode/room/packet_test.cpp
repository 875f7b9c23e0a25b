// The decoder alone, from tables of lines and the packets they give: the verdict, the kind,
// the line to merge, and what the line asks of the rooms above (a message, a query, a GPS
// sentence, a connect notice, the own reports), none of which the decoder does itself.
#include <string>
#include <vector>

#include "decode/room/decoder_room.h"

namespace {

using decode::EffectKind;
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
      {"N1ABC>VEXO,WIDE1-1:!4903.50N/07201.75W>Test", "New:", PacketKind::kProtocol,
       "N1ABC     !221200z4903.50N/07201.75W>Test"},
      {"N2DEF>VEXO:@221230z4904.00N/07202.00W_180/010g015t045", "New:", PacketKind::kProtocol,
       "N2DEF     @221230z4904.00N/07202.00W_180/010g015t045"},
      {"N4OBJ>VEXO:;OBJ1     *221200z4903.50N/07201.75W>obj", "Pos:", PacketKind::kProtocol,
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
      {"N2XYZ>VEXO::OWN      :hello{12", MessageKind::kIncoming, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>VEXO::OWN      :ack12", MessageKind::kAck, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>VEXO::OWN      :rej12", MessageKind::kReject, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>VEXO::BLN1     :net tonight", MessageKind::kBulletin, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>VEXO::N3ABC    :see you{3", MessageKind::kTraffic, QueryKind::kNone, "N2XYZ    "},
      {"N2XYZ>VEXO::OWN      :?VEXOP", MessageKind::kNone, QueryKind::kStations, "N2XYZ    "},
      {"N2XYZ>VEXO:?VEXO?", MessageKind::kNone, QueryKind::kStations, "N2XYZ    "},
  };
  for (const Case& c : cases) {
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
    // The packet line is all the receive step is to do besides.
    ASSERT_EQ(p.effect_count, 1) << c.line;
    EXPECT_EQ(p.effects[0].kind, EffectKind::kPacketLine) << c.line;
    EXPECT_EQ(p.effects[0].text.view(), c.line);
  }
  const decode::Packet& p = Decode("N2XYZ>VEXO::OWN      :hello{12");
  EXPECT_EQ(p.message.row.substr(0, 16), "N2XYZ    :hello{");
  EXPECT_TRUE(p.message.answer);
  EXPECT_EQ(p.tag, "Msg:");
  EXPECT_EQ(Decode("N2XYZ>VEXO::OWN      :ack12").message.id, "12");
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
  p = Decode("N5GPS>VEXO:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  EXPECT_TRUE(p.nmea);
  EXPECT_FALSE(p.own_sentence);
  EXPECT_EQ(p.nmea_name, "N5GPS    ");
  EXPECT_EQ(p.nmea_line.substr(size_t(p.nmea_colon), 6), "$GPRMC");

  p = Decode("*** CONNECTED to N1ABC");
  EXPECT_EQ(p.connect_notice, "*** CONNECTED to N1ABC");
  EXPECT_FALSE(p.nmea);
}

// What the rooms above are to do along the way comes back as a list in the decoding's order;
// the tables stay as they were (the ALL list above all, whose order the list keeps).
TEST_F(DecoderRoom, EffectsComeBackInTheOrderMet) {
  s.other_filter = false;
  struct Case {
    const char* line;
    std::vector<EffectKind> effects;
  } cases[] = {
      // A new status: its ALL line, two alerts, its row shown again.
      {"N1ABC>VEXO:>on the air",
       {EffectKind::kPacketLine, EffectKind::kAppendAll, EffectKind::kAlert, EffectKind::kAlert,
        EffectKind::kRefreshStatus}},
      // A frame addressed to this station directly is stored before its status is tracked.
      {"N2XYZ>OWN:>hello there",
       {EffectKind::kPacketLine, EffectKind::kStoreDirect, EffectKind::kAppendAll,
        EffectKind::kAlert, EffectKind::kAlert, EffectKind::kRefreshStatus}},
      {"N3PNG>VEXO:Ping! anyone", {EffectKind::kPacketLine, EffectKind::kAlert}},
  };
  for (const Case& c : cases) {
    const int all_before = db.all_count();
    const decode::Packet& p = Decode(c.line);
    std::vector<EffectKind> kinds;
    for (int i = 0; i < p.effect_count; ++i) kinds.push_back(p.effects[i].kind);
    EXPECT_EQ(kinds, c.effects) << c.line;
    EXPECT_EQ(db.all_count(), all_before) << c.line;
  }
  const decode::Packet& p = Decode("N2XYZ>OWN:>hello again");
  ASSERT_GE(p.effect_count, 2);
  EXPECT_EQ(p.effects[1].text.view().substr(0, 16), "N2XYZ    >hello ");
  EXPECT_EQ(p.effects[1].sender.view(), "N2XYZ    ");
}

// An ARNAV frame stops where its further records are to be read, and goes on with the line
// they rebuilt.
TEST_F(DecoderRoom, ArnavBlockWaitsForItsRecords) {
  s.arnav = true;
  const decode::Packet& p = Decode(
      "N1NAV>VEXO:\x02"
      "A N 39 17 12");
  ASSERT_EQ(p.arnav, decode::ArnavStep::kFrame);
  EXPECT_EQ(p.arnav_line.substr(size_t(p.arnav_colon), 2),
            "\x02"
            "A");
  EXPECT_FALSE(p.update);
  dec.ResumeArnav("N1NAV>VEXO:@221200z3917.12N/07636.00W'000/000/ARNAV data", "N1WPT>VEXO:!x");
  EXPECT_EQ(p.arnav, decode::ArnavStep::kNone);
  EXPECT_TRUE(p.update);
  EXPECT_EQ(p.follow_on, "N1WPT>VEXO:!x");
}

}  // namespace
