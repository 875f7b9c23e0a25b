// Messages through the receive step: what is stored, what is answered (the answers wait in the
// store's outbox), traffic between others, bulletins, queries, entry and hostile input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "decode/decode_fixture.h"
#include "messages/commands.h"
#include "messages/store.h"
#include "transmit/scheduler.h"

namespace {

using decode_test::DecodeFixture;

class MessagesTest : public DecodeFixture {
 protected:
  messages::Store& store = vexo.message_store();

  std::string Answers() {
    std::string out;
    for (int i = 0; i < store.outbox().size(); ++i) out += store.outbox().at(i).text.str() + "|";
    return out;
  }
  void AddOut(const std::string& text) {
    ASSERT_TRUE(store.OpenOutgoing());
    store.outgoing(store.outgoing_count()).text.assign(text);
  }
  std::string Out(int i) { return store.outgoing(i).text.str(); }
  void Type(const std::string& keys) {
    for (char c : keys) f.machine->PushKey(platform::Key(1, c));
  }
  std::string ScreenRow(int row) { return vexo.screen().GridRow(row); }
};

TEST_F(MessagesTest, MessagesToThisStationAreStoredAndAnswered) {
  struct Case {
    const char* line;
    const char* answers;
  } cases[] = {
      // The answer goes back in the layout the message came in.
      {"AB1CD>VEXO::OWN      :hello{5", ":AB1CD    :ack5|"},
      {"AB1CD>VEXO:OWN      :old layout{6", "AB1CD    :ack6|"},
      {"AB1CD>VEXO::OWN      :no id", ":AB1CD    :ack|"},
      {"AB1CD>VEXO::OWN      :hello{:", ""},  // stored, never answered
      {"AB1CD>VEXO::OWN      :five{12345", ":AB1CD    :ack12345|"},
      {"AB1CD>VEXO::OWN      :reply-ack{AB}9", ":AB1CD    :ackAB|"},
      {"AB1CD>VEXO::OWN      :bad id{1-2", ":AB1CD    :ack|"},
  };
  int stored = 0;
  for (const Case& c : cases) {
    store.outbox().Clear();
    Rx(c.line);
    EXPECT_EQ(Answers(), c.answers) << c.line;
    EXPECT_EQ(store.incoming_count(), ++stored) << c.line;
  }
  EXPECT_EQ(store.incoming(4), "AB1CD    :hello{:");
  // The ALL list line: sender, stamp, the field without its id.
  EXPECT_EQ(db.all_line(db.all_count()).Get(1, 28), "AB1CD     221200 :bad id{1-2");
  // A slave answers nothing.
  s.master_slave = core::MasterSlave::kSlave;
  store.outbox().Clear();
  Rx("AB1CD>VEXO::OWN      :slave{7");
  EXPECT_EQ(Answers(), "");
}

TEST_F(MessagesTest, AcknowledgementsMarkOnlyTheMatchingLine) {
  AddOut("To NOCALL   :first{5");
  AddOut("To NOCALL   :second{6");
  AddOut("To NOCALL   :third{7");
  AddOut("To K4ABC    :other{1");
  for (const char* wrong : {"OTHER>VEXO::OWN      :ack5", "NOCALL>VEXO::OWN      :ack55",
                            "NOCALL>VEXO::OWN      :ack"}) {
    Rx(wrong);
    EXPECT_EQ(Out(1), "To NOCALL   :first{5") << wrong;
  }
  Rx("NOCALL>VEXO::OWN      :ack5");
  EXPECT_EQ(Out(1), "To NOCALL   *ACK* {5");
  EXPECT_EQ(Out(4), "To K4ABC    :other{1");
  EXPECT_TRUE(store.delivery_requested);
  EXPECT_EQ(store.outgoing(2).retry_interval_s, 8);
  EXPECT_LT(store.outgoing(2).next_send_time, vexo.Now());
  Rx("NOCALL>VEXO::OWN      :ACK6");  // upper case too
  EXPECT_EQ(Out(2).substr(12, 6), "*ACK* ");
  // The reply-ack form acknowledges an own line in passing.
  Rx("NOCALL>VEXO::OWN      :got it{AB}7");
  EXPECT_EQ(Out(3).substr(12, 6), "*ACK* ");
  EXPECT_EQ(Answers(), ":NOCALL   :ackAB|");
}

TEST_F(MessagesTest, RepeatsAreStoredOnceAndAnsweredEveryTime) {
  for (int copy = 1; copy <= 5; ++copy) {
    Rx("AB1CD>VEXO::OWN      :hello{5");
    if (copy == 2) {
      EXPECT_EQ(Tag().substr(0, 8), "DUPE[1] ");
      EXPECT_EQ(store.pending_ack, ":AB1CD    :ack5");
    }
    const bool warned = ScreenRow(vexo.display().text_rows - 1).find(" Your ACKS to AB1CD") == 0;
    EXPECT_EQ(warned, copy == 5) << copy;
  }
  EXPECT_EQ(store.incoming_count(), 1);
  EXPECT_EQ(store.repeat_count(1), 4);
  EXPECT_EQ(store.outbox().size(), 5);
  // Addressed to this station in the header: stored, not answered, the queued ack dropped.
  store.outbox().Clear();
  Rx("AB1CD>OWN:hello{5");
  EXPECT_EQ(store.outbox().size(), 0);
  EXPECT_TRUE(store.pending_ack.empty());
}

TEST_F(MessagesTest, TheRoutingWarningStaysWhileTheAnswerGoesOut) {
  // The answers go out at once, without a path choice, so nothing redraws the switch line
  // over the warning.
  for (int copy = 1; copy <= 5; ++copy) {
    Rx("AB1CD>VEXO::OWN      :hello{5");
    app::SendWaitingMessages(vexo);
  }
  EXPECT_EQ(ScreenRow(vexo.display().text_rows - 1).find(" Your ACKS to AB1CD"), 0u);
  EXPECT_EQ(store.outbox().size(), 0);
}

TEST_F(MessagesTest, AFullMessageAreaRejects) {
  for (int i = 0; i < 20; ++i) Rx("AB1CD>VEXO::OWN      :message " + std::to_string(i) + "{1");
  AddOut("To NOCALL   :one{1");
  AddOut("To NOCALL   :two{2");
  store.outbox().Clear();
  Rx("AB1CD>VEXO::OWN      :one too many{9");
  EXPECT_EQ(Answers(), ":AB1CD    :rej9|");
  EXPECT_EQ(store.incoming_count(), 20);
}

TEST_F(MessagesTest, QueriesMoveTheOwnReportsForward) {
  transmit::Scheduler& sched = vexo.scheduler();
  // VHF, no area: inside, with a spread of up to a minute.
  sched.position_due_time = sched.status_due_time = 5000;
  const float now = vexo.Now();
  Rx("FAR>VEXO:?VEXO?");
  const float d = sched.position_due_time - now;
  EXPECT_GE(d, 5);
  EXPECT_LE(d, 64);
  EXPECT_FLOAT_EQ(d, std::floor(d));
  EXPECT_FLOAT_EQ(sched.status_due_time, sched.position_due_time + 4);
  // HF with an area of 50 miles around the own station: exactly 10 s.
  s.hf_mode = true;
  sched.position_due_time = 5000;
  Rx("FAR>VEXO:?VEXO?39.000 -76.000 0050");
  EXPECT_FLOAT_EQ(sched.position_due_time, now + 10);
  // An area elsewhere, or of radius 0, moves nothing.
  sched.position_due_time = 5000;
  Rx("FAR>VEXO:?VEXO?45.000 -76.000 0050");
  Rx("FAR>VEXO:?VEXO?39.000 -76.000 0000");
  EXPECT_EQ(sched.position_due_time, 5000);
  // A directed status query moves only the status.
  Rx("FAR>VEXO::OWN      :?VEXOS");
  EXPECT_EQ(sched.position_due_time, 5000);
  EXPECT_FLOAT_EQ(sched.status_due_time, now + 10 + 4);
  EXPECT_EQ(store.outbox().size(), 0);
}

TEST_F(MessagesTest, DirectAndHeardQueriesAreAnsweredAtOnce) {
  Rx("NEAR1>VEXO:>here");
  Rx("NEAR2>VEXO:>here too");
  Rx("FAR>VEXO,DIGI*:>far away");
  Rx("ASK>VEXO,DIGI*::OWN      :?VEXOD");
  EXPECT_EQ(Answers(), ":ASK      :Dir= NEAR1 NEAR2 {:|");
  store.outbox().Clear();
  Rx("ASK>VEXO,DIGI*::OWN      :?VEXOH near1");
  EXPECT_EQ(Answers(), ":ASK      :Hrd NEAR1  1  .  .  .  .  .  .  .  .  .  .  . {:|");
  store.outbox().Clear();
  Rx("ASK>VEXO,DIGI*::OWN      :?VEXOH ");  // no call: no answer
  EXPECT_EQ(store.outbox().size(), 0);
}

TEST_F(MessagesTest, TrafficBetweenOthers) {
  Rx("Q3CAR-9>VEXO::Q3HOME   :On my way{12");
  Rx("Q3CAR-9>VEXO::Q3HOME   :On my way{12");  // heard twice, kept once
  Rx("Q3HOME>VEXO::Q3CAR-9  :ack12");          // acknowledgements are not kept
  Rx("Q3TLM>VEXO::Q3TLM    :PARM.Battery,Temp");
  EXPECT_EQ(db.traffic_row(), 2);
  EXPECT_EQ(db.traffic_line(1).Get(1, 25), "Q3CAR-9>OME:On my way{12 ");
  EXPECT_EQ(db.traffic_line(2).Get(1, 17), "Q3TLM>Q3TLM:PARM.");
  EXPECT_EQ(store.incoming_count(), 0);
  EXPECT_EQ(store.outbox().size(), 0);
}

TEST_F(MessagesTest, OwnOutgoingLinesDefineTheTelemetryPage) {
  // The station's own PARM line names the channels, and the page drawn again for new telemetry
  // keeps them.
  ASSERT_TRUE(store.OpenOutgoing());
  store.outgoing(store.outgoing_count()).text.assign("To OWN      :PARM.Volts,Temp");
  messages::ShowTelemetryPage(vexo);
  EXPECT_EQ(vexo.screen().GridRow(4).substr(0, 22), "CALL   SER TIME  Volts");
  Rx("Q3TLM>VEXO:T#017,132,045,255,073,123,01101001");
  EXPECT_EQ(vexo.screen().GridRow(4).substr(0, 22), "CALL   SER TIME  Volts");
  EXPECT_EQ(vexo.screen().GridRow(7).substr(0, 24), "Q3TLM  017 1200  132    ");
}

TEST_F(MessagesTest, BulletinsAreSortedCorrectedAndPushedOut) {
  struct Header {
    const char* sender;
    const char* header;
  } headers[] = {{"Q3EOC", "Q3EOC> BLN1 "},
                 {"Q3EOC1", "Q3EOC1> BLN1"},
                 {"Q3EOC-1", "Q3EOC-1>BLN1"},
                 {"Q3EOC-12", "Q3EOC-12>BN1"}};
  for (const Header& h : headers) {
    store.EraseBulletins();
    Rx(std::string(h.sender) + ">VEXO::BLN1     :text{4");
    EXPECT_EQ(store.bulletin(1).Get(1, 17), std::string(h.header) + ":text") << h.sender;
  }
  store.EraseBulletins();
  store.new_bulletin = false;
  Rx("Q3ZED>VEXO::BLN1     :zed one");
  Rx("Q3EOC>VEXO::BLN2     :second");
  Rx("Q3EOC>VEXO::BLN1     :first");
  EXPECT_TRUE(store.new_bulletin);
  store.new_bulletin = false;
  const int all = db.all_count();
  Rx("Q3EOC>VEXO::BLN1     :first");  // the same again: nothing changes
  EXPECT_FALSE(store.new_bulletin);
  EXPECT_EQ(db.all_count(), all);
  ASSERT_EQ(store.bulletin_count(), 3);
  EXPECT_EQ(store.bulletin(1).Get(1, 18), "Q3EOC> BLN1 :first");
  EXPECT_EQ(store.bulletin(3).Get(1, 20), "Q3ZED> BLN1 :zed one");
  Rx("Q3EOC>VEXO::BLN1     :first, corrected");  // replaces in place
  EXPECT_EQ(store.bulletin_count(), 3);
  EXPECT_EQ(store.bulletin(1).Get(1, 29), "Q3EOC> BLN1 :first, corrected");
  // The page: a blank line between the senders' groups.
  vexo.screen().SetMode(platform::ScreenMode::kEga350);
  messages::ShowBulletins(vexo);
  EXPECT_EQ(ScreenRow(4).substr(0, 12), "Q3EOC> BLN1 ");
  EXPECT_EQ(ScreenRow(5).substr(0, 12), "Q3EOC> BLN2 ");
  EXPECT_EQ(ScreenRow(6).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(ScreenRow(7).substr(0, 12), "Q3ZED> BLN1 ");
  // A full list: a bulletin that sorts first pushes the last row out.
  for (int i = 0; i < 20; ++i) Rx("Q3M" + std::to_string(10 + i) + ">VEXO::BLN1     :b");
  ASSERT_EQ(store.bulletin_count(), 23);
  EXPECT_EQ(store.bulletin(23).Get(1, 5), "Q3ZED");
  Rx("Q3A>VEXO::BLN1     :first of all");
  EXPECT_EQ(store.bulletin_count(), 23);
  EXPECT_EQ(store.bulletin(1).Get(1, 3), "Q3A");
  EXPECT_EQ(store.bulletin(23).Get(1, 5), "Q3M29");
  // An own bulletin line as the sender hands it over, under the own call.
  messages::StoreBulletin(vexo, "To BLN3     :own news{4", 3, "OWN", "BLN3");
  EXPECT_EQ(store.bulletin(1).Get(1, 21), "OWN> BLN3   :own news");
}

TEST_F(MessagesTest, EnteringLines) {
  vexo.screen().SetMode(platform::ScreenMode::kEga350);
  Rx("AB1CD>VEXO::OWN      :hi there{5");
  Type("k4abc/ab\rok\r");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  ASSERT_EQ(store.outgoing_count(), 1);
  EXPECT_EQ(Out(1), "AB K4ABC    :ok    {1");
  EXPECT_TRUE(store.delivery_requested);
  EXPECT_EQ(db.all_line(db.all_count()).Get(1, 24), ">K4ABC    221200 :ok    ");
  // F2 answers the newest incoming sender without asking.
  Type("thanks\r");
  messages::EnterMessage(vexo, messages::EntryKey::kF2);
  EXPECT_EQ(Out(2), "To AB1CD    :thanks{2");
  // S keeps the previous addressee and its prefix; a digit copies a line to edit.
  Type("\r1\r more\r");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(Out(3), "To AB1CD    :ok     more{3");
  store.outgoing(1).text.assign("AB K4ABC    *ACK* {1");
  Type("\r1\r");  // line 1 is acknowledged: the digit is the text
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(Out(4), "To AB1CD    :1    {4");
  // Esc at the addressee leaves the whole entry: no text is asked, nothing is queued.
  Type("\x1b");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(store.outgoing_count(), 4);
  EXPECT_EQ(vexo.screen().GridUtf8().find("Entr MsgText:"), std::string::npos);
  // So does Esc at the text, and the page shows no trace of the prompt.
  Type("\r\x1b");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(store.outgoing_count(), 4);
  EXPECT_EQ(vexo.screen().GridUtf8().find("Entr MsgText:"), std::string::npos);
  // LOG notes are kept, not sent; an empty text is dropped.
  Type("log\rcheck the antenna\r");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(store.outgoing_count(), 4);
  EXPECT_EQ(db.all_line(db.all_count()).str().substr(0, 35), "LOG NOTE: 221200 :check the antenna");
  // Bulletins propose the next name.
  Type("bln1\rnet tonight\r\rhamfest\r");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(Out(6), "To BLN2     :hamfest{6");
  // A slave keeps only bulletins.
  s.master_slave = core::MasterSlave::kSlave;
  Type("k4abc\rhello\r");
  messages::EnterMessage(vexo, messages::EntryKey::kS);
  EXPECT_EQ(store.outgoing_count(), 6);
  // The page lists the lines without their ids, outgoing above incoming.
  const int rows = vexo.display().text_rows;
  EXPECT_EQ(ScreenRow(rows - 2).substr(0, 20), "Fm AB1CD    :hi ther");
  EXPECT_EQ(ScreenRow(rows - 3).substr(0, 20), "To BLN2     :hamfest");
  // Erasing takes the acknowledged line first; K drops the oldest incoming line.
  messages::EraseOutgoing(vexo);
  EXPECT_EQ(Out(1), "To AB1CD    :thanks{2");
  messages::KillIncoming(vexo);
  EXPECT_EQ(store.incoming_count(), 0);
  // The keyboard lock changes nothing.
  s.lock = true;
  messages::EraseOutgoing(vexo);
  EXPECT_EQ(store.outgoing_count(), 5);
}

TEST_F(MessagesTest, HostileInputKeepsTheTablesBounded) {
  vexo.screen().SetMode(platform::ScreenMode::kEga350);
  // A flood of different messages, then one message a thousand times.
  for (int i = 0; i < 1000; ++i) Rx("FLOOD>VEXO::OWN      :m" + std::to_string(i) + "{1");
  EXPECT_EQ(store.incoming_count(), 22);
  EXPECT_LE(store.outbox().size(), messages::kOutboxLines);
  store.outbox().Clear();
  for (int i = 0; i < 1000; ++i) Rx("FLOOD>VEXO::OWN      :m0{1");
  EXPECT_EQ(store.incoming_count(), 22);
  // Control bytes and 8-bit characters in an addressee, a text of 200 characters, ids of
  // ":" and "{" alone, acknowledgements for lines that do not exist.
  Rx(std::string("EVIL>VEXO::O\x01\xe9N     :") + std::string(100, 'x'));
  Rx("EVIL>VEXO::OWN      :" + std::string(200, 'y'));
  Rx("EVIL>VEXO::BLN\x1b     :escape\x07");
  Rx("EVIL>VEXO::OWN      :ack9");
  Rx("EVIL>VEXO::OWN      :{");
  EXPECT_EQ(store.outgoing_count(), 0);
  EXPECT_EQ(db.traffic_line(db.traffic_row()).Get(1, 12), "EVIL>O.\xe9N  :");
  EXPECT_LE(db.traffic_line(db.traffic_row()).view().size(), 80u);
  for (int i = 1; i <= store.bulletin_count(); ++i)
    for (char c : store.bulletin(i).view()) EXPECT_GE(static_cast<unsigned char>(c), 32);
  for (int r = 1; r <= vexo.display().text_rows; ++r) EXPECT_EQ(ScreenRow(r).size(), 80u);
}

}  // namespace
