// Delivery of the own message lines on the simulated clock, with a stand-in TNC that keeps every
// line it gets and when: one line at a time per addressee, addressees in parallel, only the
// right station's acknowledgement counts, the interval cap, the XMT choices and the automatic
// reply.
#include "messages/delivery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/receive.h"
#include "messages/store.h"
#include "tnc/tnc_fixture.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace {

using testing_support::TncFixture;

struct Heard {
  float time;
  std::string line;
};

struct Delivery : TncFixture {
  Delivery() {
    front_end->answer = [this](const std::string& line) {
      std::string text = line;
      text.erase(0, text.find_first_not_of('\x03'));
      heard.push_back({vexo->Now(), text});
      return std::string("cmd:");
    };
    vexo->settings().digi_path = " VIA WIDE,WIDE";
    // The lines checked here are in the older layout.
    vexo->settings().on_air.layout = core::AirLayout::kOlder;
    // Only the messages speak: the own reports wait.
    vexo->scheduler().status_due_time = 1e9f;
    vexo->scheduler().position_due_time = 1e9f;
  }
  messages::Store& store() { return vexo->message_store(); }
  // A new outgoing line, due at once as entry makes it.
  void AddOut(const std::string& text) {
    ASSERT_TRUE(store().OpenOutgoing());
    messages::OutgoingLine& out = store().outgoing(store().outgoing_count());
    out.text.assign(text);
    out.next_send_time = vexo->Now() - 1;
    out.retry_interval_s = 8;
  }
  // The transmit tick every half second for `seconds`.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) {
      clock->Advance(0.5);
      transmit::TransmitTick(*vexo);
    }
  }
  // A line heard from the channel, and what it left for the air.
  void Rx(const std::string& line) {
    app::ReceiveLine(*vexo, 1, line, "Hrd:");
    app::SendWaitingMessages(*vexo);
  }
  std::vector<float> TimesOf(const std::string& start) {
    std::vector<float> t;
    for (const Heard& h : heard)
      if (h.line.starts_with(start)) t.push_back(h.time);
    return t;
  }
  int Count(const std::string& start) { return int(TimesOf(start).size()); }
  std::vector<Heard> heard;
};

TEST(Delivery, LinesToOneAddresseeGoOneAtATimeAndTheRightAckMovesOn) {
  Delivery d;
  d.AddOut("To Q1AAA    :first{1");
  d.AddOut("To Q1AAA    :second{2");
  d.AddOut("To Q1AAA    :third{3");
  d.Run(60);
  // The first line with its growing gaps; the later ones wait.
  const std::vector<float> t = d.TimesOf("Q1AAA    :first{1");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[1] - t[0], 14.8f, 0.5f);
  EXPECT_NEAR(t[2] - t[1], 25.68f, 0.5f);
  EXPECT_EQ(d.Count("Q1AAA    :second"), 0);
  EXPECT_TRUE(d.store().message_pending);
  EXPECT_NEAR(d.store().next_message_due, t[2] + 43.09f, 0.5f);

  // The right id from the wrong station marks nothing.
  d.Rx("Q1BBB>VEXO::Q3TST    :ack1");
  EXPECT_EQ(d.store().outgoing(1).text.str(), "To Q1AAA    :first{1");
  EXPECT_EQ(d.Count("Q1AAA    :second"), 0);

  // The addressee's acknowledgement: the second line goes at once, starting its own decay.
  d.Rx("Q1AAA>VEXO::Q3TST    :ack1");
  EXPECT_EQ(d.store().outgoing(1).text.str(), "To Q1AAA    *ACK* {1");
  EXPECT_EQ(d.Count("Q1AAA    :second{2"), 1);
  EXPECT_FLOAT_EQ(d.store().outgoing(2).retry_interval_s, 14.8f);
  d.Run(120);
  EXPECT_EQ(d.Count("Q1AAA    :first"), 3);
  EXPECT_EQ(d.Count("Q1AAA    :second{2"), 4);
  EXPECT_EQ(d.Count("Q1AAA    :third"), 0);
}

TEST(Delivery, TwoAddresseesAreServedInParallelEachOnItsOwnInterval) {
  Delivery d;
  d.AddOut("To Q1AAA    :for a{1");
  d.AddOut("To Q1BBB    :for b{2");
  d.AddOut("To Q1AAA    :a again{3");
  d.store().outgoing(2).next_send_time = d.vexo->Now() + 10;
  d.Run(45);
  const std::vector<float> a = d.TimesOf("Q1AAA    :for a{1");
  const std::vector<float> b = d.TimesOf("Q1BBB    :for b{2");
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0] - a[0], 10, 1.5f);
  EXPECT_NEAR(b[1] - b[0], 14.8f, 0.5f);
  EXPECT_EQ(d.Count("Q1AAA    :a again"), 0);
  // Transmission off: nothing goes out, and the lines stay due.
  d.vexo->settings().xmt = false;
  const size_t before = d.heard.size();
  d.Run(1000);
  EXPECT_EQ(d.heard.size(), before);
}

TEST(Delivery, TheRetryIntervalGrowsToItsCapExceptForNumberedBulletins) {
  // Gaps after the 1st .. 10th transmission; the 10th is where the cap of a two-hop path bites.
  const float gaps[] = {14.8f, 25.68f, 43.088f, 70.94f, 115.5f, 186.8f, 300.9f, 483.4f, 775.5f};
  struct Case {
    const char* path;
    const char* line;
    float tenth, eleventh;
  } cases[] = {
      {" VIA WIDE,WIDE", "To Q1AAA    :hello{1", 1200, 1200},
      {"", "To Q1AAA    :hello{1", 600, 600},
      {" VIA WIDE,WIDE", "To BLN1     :numbered{1", 1242.8f, 1990.45f},
      {" VIA WIDE,WIDE", "To BLNA     :announcement{1", 1200, 1200},
  };
  for (const Case& c : cases) {
    Delivery d;
    d.vexo->settings().digi_path = c.path;
    d.AddOut(c.line);
    messages::OutgoingLine& out = d.store().outgoing(1);
    for (int n = 1; n <= 11; ++n) {
      out.next_send_time = d.vexo->Now() - 1;
      messages::SendMessages(*d.vexo, *d.vexo, ' ');
      if (n <= 9 && std::string(c.path).empty() && gaps[n - 1] > 600) continue;
      if (n <= 9) {
        EXPECT_NEAR(out.retry_interval_s, gaps[n - 1], 0.05f) << c.line << " try " << n;
      }
      if (n == 10) {
        EXPECT_NEAR(out.retry_interval_s, c.tenth, 0.05f) << c.line << c.path;
      }
      if (n == 11) {
        EXPECT_NEAR(out.retry_interval_s, c.eleventh, 0.05f) << c.line << c.path;
      }
    }
    EXPECT_EQ(d.Count(std::string(c.line).substr(3, 12)), 11) << c.line;
  }
}

TEST(Delivery, XmtMessagesLeavesBulletinsAloneAndNoForcedTryGrowsTheInterval) {
  struct Case {
    char key;
    int messages, bulletins;
  } cases[] = {{'M', 1, 0}, {'B', 1, 1}};
  for (const Case& c : cases) {
    Delivery d;
    d.AddOut("To Q1AAA    :later{1");
    d.AddOut("To BLN2     :net tonight{2");
    for (int i = 1; i <= 2; ++i) d.store().outgoing(i).next_send_time = d.vexo->Now() + 500;
    d.vexo->state().last_command = "X";
    messages::SendMessages(*d.vexo, *d.vexo, c.key);
    EXPECT_EQ(d.Count("Q1AAA    :later{1"), c.messages) << c.key;
    EXPECT_EQ(d.Count("BLN2     :net tonight{2"), c.bulletins) << c.key;
    EXPECT_FLOAT_EQ(d.store().outgoing(1).retry_interval_s, 8) << c.key;
    // A bulletin sent is one of the own station's in the bulletin list.
    EXPECT_EQ(d.vexo->message_store().bulletin_count(), c.bulletins) << c.key;
  }
}

TEST(Delivery, EveryIncomingMessageIsAnsweredWithTheReplyLineWhichNeverGoesOnItsOwn) {
  Delivery d;
  d.AddOut("To REPLY    :Away till 5pm{1");
  d.Rx("Q1AAA>VEXO::Q3TST    :are you there?{7");
  d.Rx("Q1AAA>VEXO::Q3TST    :are you there?{7");  // a duplicate, answered again
  d.Rx("Q1BBB>VEXO:Q3TST    :no id here");         // the older layout, answered in it
  // Answers and the reply go in the layout of the message they answer.
  EXPECT_EQ(d.Count(":Q1AAA    :ack7"), 2);
  EXPECT_EQ(d.Count(":Q1AAA    :Away till 5pm{1"), 2);
  EXPECT_EQ(d.Count("Q1BBB    :ack"), 1);
  EXPECT_EQ(d.Count("Q1BBB    :Away till 5pm{1"), 1);
  EXPECT_EQ(d.store().outbox().size(), 0);
  d.Run(120);
  EXPECT_EQ(d.Count("REPLY"), 0);
  EXPECT_FALSE(d.store().message_pending);
}

}  // namespace
