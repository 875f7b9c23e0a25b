#include "gateway/gateway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace gateway {
namespace {

constexpr std::string_view kOwn = "QX1VEX";
// A message from a station on the network to one that may be on the air.
constexpr const char* kToQ3AB = "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :hello{42";

class GatewayTest : public ::testing::Test {
 protected:
  GatewayTest() {
    gate.settings().on = true;
    gate.settings().to_radio = true;
  }
  Verdict Radio(std::string_view line, double t, Source source = Source::kHeardNow) {
    return gate.FromRadio(line, kOwn, t, source, Outlet::kOpen);
  }
  Verdict Feed(std::string_view line, double t) {
    return gate.FromFeed(line, kOwn, t, Outlet::kOpen);
  }
  // A message to `to` from `from`, with id `id`.
  static std::string Message(std::string_view from, std::string_view to, int id) {
    std::string addressee(to);
    addressee.resize(9, ' ');
    return std::string(from) + ">VEXO,TCPIP*,qAC,T2SRV::" + addressee + ":hi{" + std::to_string(id);
  }
  Gateway gate;
};

TEST_F(GatewayTest, RadioFramesGoToTheServerOnlyWhenOnAndLive) {
  Verdict v = Radio("Q3AB>VEXO,WIDE1*:>hello", 0);
  EXPECT_EQ(v.rule, Rule::kGated);
  EXPECT_EQ(v.text, "Q3AB>VEXO,WIDE1*,qAR,QX1VEX:>hello");
  EXPECT_EQ(Radio("Q3AB>VEXO:>from a capture", 1, Source::kRecording).rule, Rule::kReplay);
  EXPECT_EQ(gate.FromRadio("Q3AB>VEXO:>hello", kOwn, 2, Source::kHeardNow, Outlet::kClosed).rule,
            Rule::kOff);
  gate.settings().on = false;
  EXPECT_EQ(Radio("Q3AB>VEXO:>hello", 2).rule, Rule::kOff);
}

TEST_F(GatewayTest, MessageGoesOnTheAirForAStationHeardNearby) {
  Radio("Q3AB>VEXO,Q8DIG*,WIDE2-1:>here", 0);
  const Verdict v = Feed(kToQ3AB, 100);
  ASSERT_EQ(v.rule, Rule::kGated) << ToString(v.rule);
  EXPECT_EQ(v.text, "}Q7NET>VEXO,TCPIP,QX1VEX*::Q3AB     :hello{42");
  EXPECT_FALSE(v.courtesy);
}

TEST_F(GatewayTest, MessageRulesTable) {
  // What was heard before the message, and when (seconds before it at t = 10000).
  struct Case {
    const char* why;
    const char* radio;  // heard on the radio (empty: nothing)
    double radio_ago;
    const char* net;  // heard on the network (empty: nothing)
    std::string message;
    Rule rule;
  };
  const Case cases[] = {
      {"directly", "Q3AB>VEXO:>x", 600, "", kToQ3AB, Rule::kGated},
      {"through two digipeaters", "Q3AB>VEXO,Q8DIG,Q9DIG*:>x", 600, "", kToQ3AB, Rule::kGated},
      {"through three", "Q3AB>VEXO,Q8DIG,Q9DIG,Q6DIG*:>x", 600, "", kToQ3AB, Rule::kAddresseeAway},
      {"WIDE3 used up", "Q3AB>VEXO,WIDE3*:>x", 600, "", kToQ3AB, Rule::kAddresseeAway},
      {"never heard", "", 0, "", kToQ3AB, Rule::kAddresseeAway},
      {"heard too long ago", "Q3AB>VEXO:>x", 180 * 60 + 1, "", kToQ3AB, Rule::kAddresseeAway},
      {"just within the window", "Q3AB>VEXO:>x", 180 * 60, "", kToQ3AB, Rule::kGated},
      {"addressee on the network too", "Q3AB>VEXO:>x", 600, "Q3AB>VEXO,TCPIP*,qAC,T2SRV:>net",
       kToQ3AB, Rule::kAddresseeOnNet},
      {"addressee gated by another station is not on the network", "Q3AB>VEXO:>x", 600,
       "Q3AB>VEXO,WIDE1-1,qAR,Q5GW:>x", kToQ3AB, Rule::kGated},
      {"sender's path", "Q3AB>VEXO:>x", 600, "", "Q7NET>VEXO,TCPXX*,qAX,T2SRV::Q3AB     :x{1",
       Rule::kSenderPath},
      {"NOGATE sender", "Q3AB>VEXO:>x", 600, "", "Q7NET>VEXO,NOGATE,qAR,Q5GW::Q3AB     :x{1",
       Rule::kSenderPath},
      {"bulletin", "BLN1>VEXO:>x", 600, "", "Q7NET>VEXO,TCPIP*::BLN1     :news", Rule::kBulletin},
      {"for this station", "", 0, "", "Q7NET>VEXO,TCPIP*::QX1VEX   :hi{1", Rule::kOwnAddressee},
      {"a position", "Q3AB>VEXO:>x", 600, "", "Q7NET>VEXO,TCPIP*:!4903.50N/07201.75W-",
       Rule::kNotMessage},
      {"longer than the TNC takes", "Q3AB>VEXO:>x", 600, "",
       "Q7NET>VEXO,TCPIP*::Q3AB     :" + std::string(220, 'x') + "{1", Rule::kTooLong},
      {"just short enough", "Q3AB>VEXO:>x", 600, "",
       "Q7NET>VEXO,TCPIP*::Q3AB     :" + std::string(201, 'x') + "{1", Rule::kGated},
      {"control characters", "Q3AB>VEXO:>x", 600, "", "Q7NET>VEXO,TCPIP*::Q3AB     :a\x01{1",
       Rule::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Gateway g;
    g.settings().on = g.settings().to_radio = true;
    const double t = 10000;
    if (*c.radio) g.FromRadio(c.radio, kOwn, t - c.radio_ago, Source::kHeardNow, Outlet::kOpen);
    if (*c.net) g.FromFeed(c.net, kOwn, t - 1000, Outlet::kOpen);
    EXPECT_EQ(ToString(g.FromFeed(c.message, kOwn, t, Outlet::kOpen).rule), ToString(c.rule));
  }
}

TEST_F(GatewayTest, SenderHeardOnTheRadioIsLeftToTheRadio) {
  Radio("Q3AB>VEXO:>x", 0);
  Radio("Q7NET>VEXO,Q8DIG*,Q9DIG*,Q6DIG*:>far but heard", 100);
  EXPECT_EQ(Feed(kToQ3AB, 160).rule, Rule::kSenderOnRadio);
  EXPECT_EQ(Feed(kToQ3AB, 161).rule, Rule::kGated);
}

TEST_F(GatewayTest, HopLimitAndWindowAreSettings) {
  gate.settings().hop_limit = 0;
  gate.settings().heard_minutes = 10;
  Radio("Q3AB>VEXO,Q8DIG*:>x", 0);
  EXPECT_EQ(Feed(kToQ3AB, 60).rule, Rule::kAddresseeAway);
  Radio("Q3AB>VEXO:>direct", 100);
  EXPECT_EQ(Feed(kToQ3AB, 100 + 600).rule, Rule::kGated);
  EXPECT_EQ(Feed(Message("Q7NET", "Q3AB", 43), 100 + 601).rule, Rule::kAddresseeAway);
}

TEST_F(GatewayTest, EachMessageOnceIn60Seconds) {
  Radio("Q3AB>VEXO:>x", 0);
  EXPECT_EQ(Feed(kToQ3AB, 10).rule, Rule::kGated);
  EXPECT_EQ(Feed(kToQ3AB, 40).rule, Rule::kRepeatedId);
  EXPECT_EQ(Feed(Message("Q7NET", "Q3AB", 43), 41).rule, Rule::kGated);  // another id
  EXPECT_EQ(Feed(Message("Q7OTH", "Q3AB", 42), 42).rule, Rule::kGated);  // another sender
  EXPECT_EQ(Feed(kToQ3AB, 71).rule, Rule::kGated);                       // the retry later
  // An acknowledgement has no id: its text is what repeats.
  const std::string ack = "Q7NET>VEXO,TCPIP*::Q3AB     :ack7";
  EXPECT_EQ(Feed(ack, 80).rule, Rule::kGated);
  EXPECT_EQ(Feed(ack, 81).rule, Rule::kRepeatedId);
}

TEST_F(GatewayTest, RateLimitsSixAMinuteTwentyInFive) {
  Radio("Q3AB>VEXO:>x", 0);
  int id = 0, gated = 0;
  // A message every 2 s for a minute: six of them go.
  for (double t = 10; t < 70; t += 2)
    gated += Feed(Message("Q7NET", "Q3AB", ++id), t).rule == Rule::kGated;
  EXPECT_EQ(gated, 6);
  EXPECT_EQ(Feed(Message("Q7NET", "Q3AB", ++id), 69.9).rule, Rule::kRateLimit);
  // Keep the addressee heard, and go on for five minutes: 20 in all, whatever the minute allows.
  gated = 0;
  for (double t = 70; t < 310; t += 2) {
    Radio("Q3AB>VEXO:>x", t);
    gated += Feed(Message("Q7NET", "Q3AB", ++id), t + 1).rule == Rule::kGated;
  }
  EXPECT_EQ(gated + 6, 20);
  // Once the first minute's frames are five minutes old, more may go.
  Radio("Q3AB>VEXO:>x", 400);
  EXPECT_EQ(Feed(Message("Q7NET", "Q3AB", ++id), 401).rule, Rule::kGated);
}

TEST_F(GatewayTest, SendersNextPositionGoesOnceAfterItsFirstMessage) {
  const std::string position = "Q7NET>VEXO,TCPIP*,qAC,T2SRV:!4903.50N/07201.75W-";
  Radio("Q3AB>VEXO:>x", 0);
  EXPECT_EQ(Feed(position, 5).rule, Rule::kNotMessage);  // nothing owed yet
  ASSERT_EQ(Feed(kToQ3AB, 10).rule, Rule::kGated);
  EXPECT_EQ(Feed("Q7NET>VEXO,TCPIP*:;OBJECT   *111111z4903.50N/07201.75W-", 11).rule,
            Rule::kNotMessage);  // an object is not its position
  const Verdict v = Feed(position, 12);
  ASSERT_EQ(v.rule, Rule::kGated);
  EXPECT_TRUE(v.courtesy);
  EXPECT_EQ(v.text, "}Q7NET>VEXO,TCPIP,QX1VEX*:!4903.50N/07201.75W-");
  EXPECT_EQ(Feed(position, 20).rule, Rule::kNotMessage);
  // Later messages of the same conversation owe nothing more.
  ASSERT_EQ(Feed(Message("Q7NET", "Q3AB", 43), 30).rule, Rule::kGated);
  EXPECT_EQ(Feed(position, 40).rule, Rule::kNotMessage);
  // A position held back by the rate limit stays owed.
  Gateway g;
  g.settings().on = g.settings().to_radio = true;
  g.FromRadio("Q3AB>VEXO:>x", kOwn, 0, Source::kHeardNow, Outlet::kOpen);
  for (int id = 1; id <= 6; ++id) g.FromFeed(Message("Q7NET", "Q3AB", id), kOwn, id, Outlet::kOpen);
  EXPECT_EQ(g.FromFeed(position, kOwn, 20, Outlet::kOpen).rule, Rule::kRateLimit);
  EXPECT_EQ(g.FromFeed(position, kOwn, 70, Outlet::kOpen).rule, Rule::kGated);
}

TEST_F(GatewayTest, RecordingsAreNotHeardStationsAndSwitchesCloseTheAir) {
  Radio("Q3AB>VEXO:>from a capture", 0, Source::kRecording);
  EXPECT_EQ(Feed(kToQ3AB, 10).rule, Rule::kAddresseeAway);
  // Heard with the gateway off, or the server closed, still counts; the closed radio does not
  // take the message.
  gate.settings().on = false;
  Radio("Q3AB>VEXO:>x", 20);
  gate.settings().on = true;
  EXPECT_EQ(gate.FromFeed(kToQ3AB, kOwn, 30, Outlet::kClosed).rule, Rule::kOff);
  EXPECT_EQ(Feed(kToQ3AB, 31).rule, Rule::kGated);
  gate.settings().to_radio = false;
  EXPECT_EQ(Feed(Message("Q7NET", "Q3AB", 43), 32).rule, Rule::kOff);
}

// Past its capacity the table forgets the first entry heard longest ago: many stations heard at
// the same moments (a burst of lines) and heard again, against a plain search of every entry
// for the one to forget. A message for a forgotten station finds its addressee away.
TEST_F(GatewayTest, TheStationHeardLongestAgoMakesRoom) {
  struct Entry {
    std::string call;
    double heard_s = 0;
  };
  std::vector<Entry> plain;
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto call_of = [](int n) { return "Q" + std::to_string(n) + "AB"; };
  double now = 0;
  for (int step = 0; step < 20000; ++step) {
    if (pick(0, 15) == 0) now += 1;
    const std::string call = call_of(pick(0, 1500));
    if (pick(0, 3) != 0) {
      Radio(call + ">VEXO:>here", now);
      auto known =
          std::find_if(plain.begin(), plain.end(), [&](const Entry& e) { return e.call == call; });
      if (known == plain.end()) {
        if (plain.size() < Gateway::kStations) {
          known = plain.insert(plain.end(), {call, now});
        } else {
          known = plain.begin();
          for (auto e = plain.begin(); e != plain.end(); ++e)
            if (e->heard_s < known->heard_s) known = e;
          known->call = call;
        }
      }
      known->heard_s = now;
    } else {
      const bool remembered =
          std::any_of(plain.begin(), plain.end(), [&](const Entry& e) { return e.call == call; });
      const Rule rule = Feed("Q7NET>VEXO::" + (call + "     ").substr(0, 9) + ":hi", now).rule;
      ASSERT_EQ(rule == Rule::kAddresseeAway, !remembered) << step << " " << call;
    }
  }
}

}  // namespace
}  // namespace gateway
