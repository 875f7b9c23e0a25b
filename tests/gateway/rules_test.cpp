#include "gateway/rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace gateway {
namespace {

struct RadioCase {
  const char* line;
  Rule rule;
  const char* server_line;  // when gated
};

TEST(GatewayRules, RadioToNetTable) {
  const RadioCase cases[] = {
      // The q construct and the gateway's call appended once; the path otherwise as heard.
      {"Q3AB-9>VEXO,RELAY*,WIDE2-1:!3404.12N/11814.50W>mobile", Rule::kGated,
       "Q3AB-9>VEXO,RELAY*,WIDE2-1,qAR,QX1VEX:!3404.12N/11814.50W>mobile"},
      {"Q3AB>VEXO:>on the air", Rule::kGated, "Q3AB>VEXO,qAR,QX1VEX:>on the air"},
      // The information field passed as heard, blanks and all, cut at a CR or LF.
      {"Q3AB>VEXO:>two  blanks \rQ9XX>VEXO:>smuggled", Rule::kGated,
       "Q3AB>VEXO,qAR,QX1VEX:>two  blanks "},
      {"Q3AB>VEXO:>line\nrest", Rule::kGated, "Q3AB>VEXO,qAR,QX1VEX:>line"},
      // The compact mobile format's bytes stay.
      {"Q3AB>S32U6T,WIDE1-1*:`(_fn\"Oj/\x1c]", Rule::kGated,
       "Q3AB>S32U6T,WIDE1-1*,qAR,QX1VEX:`(_fn\"Oj/\x1c]"},
      // The multi-port prefix is not part of the frame.
      {"p1 Q3AB>VEXO:>hi", Rule::kGated, "Q3AB>VEXO,qAR,QX1VEX:>hi"},
      // Paths that keep a frame off the server.
      {"Q3AB>VEXO,TCPIP*:>from the net", Rule::kPathBarred, ""},
      {"Q3AB>VEXO,TCPXX*:>from the net", Rule::kPathBarred, ""},
      {"Q3AB>VEXO,NOGATE:>radio only", Rule::kPathBarred, ""},
      {"Q3AB>VEXO,WIDE1*,RFONLY:>radio only", Rule::kPathBarred, ""},
      {"Q3AB>VEXO,qAR,Q5GW:>a server line on the air", Rule::kPathBarred, ""},
      // A word in a call is not the entry.
      {"Q3AB>VEXO,NOGATEX:>fine", Rule::kGated, "Q3AB>VEXO,NOGATEX,qAR,QX1VEX:>fine"},
      // Third-party frames: from the network never, others as the inner station's frame.
      {"Q5GW>VEXO,WIDE1-1:}Q7NET>VEXO,TCPIP,Q5GW*::Q3AB     :hi{1", Rule::kFromNetwork, ""},
      {"Q5GW>VEXO:}Q7NET>VEXO,TCPXX,Q5GW*:>x", Rule::kFromNetwork, ""},
      {"Q5GW>VEXO,WIDE1*:}Q7HF>VEXO,Q8DIG*:>heard on HF", Rule::kGated,
       "Q7HF>VEXO,Q8DIG*,qAR,QX1VEX:>heard on HF"},
      {"Q5GW>VEXO:}Q7HF>VEXO,NOGATE:>x", Rule::kPathBarred, ""},
      {"Q5GW>VEXO:}Q7HF>VEXO:?VEXO?", Rule::kQuery, ""},
      {"Q5GW>VEXO:}no header", Rule::kDamaged, ""},
      // Queries, own frames, damaged frames.
      {"Q3AB>VEXO:?VEXO?", Rule::kQuery, ""},
      {"QX1VEX>VEXO,RELAY*:>own status", Rule::kOwnFrame, ""},
      {"qx1vex>VEXO:>own status", Rule::kOwnFrame, ""},
      {"notUI", Rule::kDamaged, ""},
      {"Q3AB>VEXO:", Rule::kDamaged, ""},
      {"Q3AB VEXO:>x", Rule::kDamaged, ""},
      {"Q3AB>VE XO:>x", Rule::kDamaged, ""},
      {"Q3AB>VEXO,:>x", Rule::kDamaged, ""},
      {"Q3ABCDEFGH>VEXO:>x", Rule::kDamaged, ""},
      {"Q3AB>VEXO:>bell\x07 inside", Rule::kDamaged, ""},
      {"Q3AB>VEXO,A,B,C,D,E,F,G,H,I,J,K:>too many digipeaters", Rule::kDamaged, ""},
  };
  // A frame longer than a server line may be is refused, never cut.
  const std::string long_line = "Q3AB>VEXO:>" + std::string(490, 'x');
  GateText whole;
  EXPECT_EQ(RadioToNet(long_line, "QX1VEX", whole), Rule::kTooLong);
  EXPECT_EQ(RadioToNet(long_line.substr(0, 499), "QX1VEX", whole), Rule::kGated);
  EXPECT_EQ(whole.size(), kLongestServerLine);
  for (const RadioCase& c : cases) {
    SCOPED_TRACE(c.line);
    GateText out;
    EXPECT_EQ(ToString(RadioToNet(c.line, "QX1VEX", out)), ToString(c.rule));
    if (c.rule == Rule::kGated) {
      EXPECT_EQ(out.view(), c.server_line);
    }
  }
}

TEST(GatewayRules, HopsHeardTable) {
  const struct {
    const char* path;
    int hops;
  } cases[] = {
      {"", 0},
      {"WIDE1-1,WIDE2-1", 0},       // not repeated yet: heard directly
      {"Q8DIG*,WIDE2-1", 1},        // one digipeater named
      {"Q8DIG,Q9DIG*,WIDE2-1", 2},  // two, the first unmarked
      {"WIDE1*,WIDE2-1", 1},        // a fill-in that used its hop
      {"WIDE2*", 2},                // both hops used, untraced
      {"WIDE2-1", 0},               // as a sender may start it
      {"Q8DIG*,WIDE3-1", 1},        // what follows the mark is not yet used
      {"Q8DIG*,WIDE3-1*", 3},       // both marked: the digipeater and two hops of three
      {"WIDE1*,Q9DIG*,WIDE2-1", 2},
      {"RELAY,WIDE", 0},
      {"RELAY*,WIDE", 1},
      {"QX1VEX,WIDE2-2", 0},  // a call with a digit is no WIDEn-N
  };
  for (const auto& c : cases) EXPECT_EQ(HopsHeard(c.path), c.hops) << c.path;
}

TEST(GatewayRules, OnNetworkTable) {
  EXPECT_TRUE(OnNetwork("TCPIP*,qAC,T2SRV"));
  EXPECT_TRUE(OnNetwork("TCPXX*,qAX,T2SRV"));
  EXPECT_TRUE(OnNetwork("qAS,T2SRV"));
  EXPECT_FALSE(OnNetwork("WIDE2-1,qAR,Q5GW"));  // heard on a radio, gated by another station
  EXPECT_FALSE(OnNetwork("qAO,Q5GW"));
  EXPECT_FALSE(OnNetwork("WIDE1-1"));
  EXPECT_FALSE(OnNetwork(""));
}

TEST(GatewayRules, MessagesFromTheFeed) {
  MonitorLine frame;
  FeedMessage m;
  ASSERT_TRUE(SplitMonitorLine("Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :hello{42", frame));
  ASSERT_TRUE(ReadMessage(frame, m));
  EXPECT_EQ(m.addressee, "Q3AB");
  EXPECT_EQ(m.text, "hello{42");
  EXPECT_EQ(m.id, "42");
  ASSERT_TRUE(SplitMonitorLine("Q7NET>VEXO::Q3AB-7   :ack42", frame));
  ASSERT_TRUE(ReadMessage(frame, m));
  EXPECT_EQ(m.addressee, "Q3AB-7");
  EXPECT_EQ(m.id, "");
  ASSERT_TRUE(SplitMonitorLine("Q7NET>VEXO::Q3AB     :hi{MM}AA", frame));
  ASSERT_TRUE(ReadMessage(frame, m));
  EXPECT_EQ(m.id, "MM");  // a reply-ack's own id
  for (const char* not_message :
       {"Q7NET>VEXO:Q3AB     :old layout", "Q7NET>VEXO::Q3AB:short", "Q7NET>VEXO::         :nobody",
        "Q7NET>VEXO:!4903.50N/07201.75W-"}) {
    ASSERT_TRUE(SplitMonitorLine(not_message, frame));
    EXPECT_FALSE(ReadMessage(frame, m)) << not_message;
  }
  EXPECT_TRUE(BulletinAddressee("BLN1"));
  EXPECT_TRUE(BulletinAddressee("NWS-WARN"));
  EXPECT_FALSE(BulletinAddressee("Q3AB"));

  ASSERT_TRUE(SplitMonitorLine("Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :hello{42", frame));
  GateText out;
  ASSERT_TRUE(ThirdPartyInfo(frame, "QX1VEX", out));
  EXPECT_EQ(out.view(), "}Q7NET>VEXO,TCPIP,QX1VEX*::Q3AB     :hello{42");
  EXPECT_EQ(SenderPathRule(frame), Rule::kGated);
  for (const char* barred :
       {"Q7NET>VEXO,TCPXX*,qAX,T2SRV::Q3AB     :x", "Q7NET>VEXO,NOGATE,qAR,Q5GW::Q3AB     :x",
        "Q7NET>VEXO,RFONLY,qAR,Q5GW::Q3AB     :x", "Q7NET>VEXO,TCPIP*,qAX,T2SRV::Q3AB     :x"}) {
    ASSERT_TRUE(SplitMonitorLine(barred, frame));
    EXPECT_EQ(SenderPathRule(frame), Rule::kSenderPath) << barred;
  }
}

// The header split as a search of the whole line: the first ">", the first ":" after it, and
// each part checked whole. The one-pass split must agree on every line, and find the same parts.
bool SplitBySearch(std::string_view line, MonitorLine& out) {
  const auto call_like = [](std::string_view call) {
    if (call.empty() || call.size() > 9) return false;
    for (char c : call)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
  };
  const size_t greater = line.find('>');
  if (greater == std::string_view::npos) return false;
  const size_t colon = line.find(':', greater);
  if (colon == std::string_view::npos) return false;
  out.source = line.substr(0, greater);
  const std::string_view to = line.substr(greater + 1, colon - greater - 1);
  const size_t comma = to.find(',');
  out.destination = to.substr(0, comma);
  out.path = comma == std::string_view::npos ? std::string_view() : to.substr(comma + 1);
  out.info = line.substr(colon + 1);
  if (!call_like(out.source) || !call_like(out.destination)) return false;
  if (comma != std::string_view::npos && out.path.empty()) return false;
  int count = 0;
  std::string_view rest = out.path;
  while (!rest.empty()) {
    const size_t next = rest.find(',');
    std::string_view entry = rest.substr(0, next);
    if (!entry.empty() && entry.back() == '*') entry.remove_suffix(1);
    if (!call_like(entry) || ++count > 10) return false;
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
    if (rest.empty()) return false;  // a trailing comma leaves an empty entry
  }
  return true;
}

TEST(GatewayRules, SplitMonitorLineAgreesWithASearchOfTheWholeLine) {
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::string_view call_characters = "Q1ABCz-7", marks = ">,*:.";
  const auto call = [&](int shortest, int longest) {
    std::string c;
    for (int k = pick(shortest, longest); k > 0; --k)
      c += call_characters[size_t(pick(0, int(call_characters.size()) - 1))];
    return c;
  };
  std::string line;
  int sound = 0;
  for (int n = 0; n < 100000; ++n) {
    // A header of calls of 0 to 10 characters and up to twelve digipeaters, then now and then
    // one character changed for a mark or a letter.
    line = call(0, 10) + ">" + call(0, 10);
    for (int digis = pick(0, 12), i = 0; i < digis; ++i)
      line += "," + call(0, 10) + (pick(0, 3) == 0 ? "*" : "");
    if (pick(0, 9) != 0) line += ":info";
    if (pick(0, 1) && !line.empty())
      line[size_t(pick(0, int(line.size()) - 1))] =
          pick(0, 1) ? marks[size_t(pick(0, int(marks.size()) - 1))] : 'q';
    MonitorLine fast, plain;
    const bool split = SplitMonitorLine(line, fast);
    ASSERT_EQ(split, SplitBySearch(line, plain)) << line;
    if (!split) continue;
    ++sound;
    ASSERT_EQ(fast.source, plain.source) << line;
    ASSERT_EQ(fast.destination, plain.destination) << line;
    ASSERT_EQ(fast.path, plain.path) << line;
    ASSERT_EQ(fast.info, plain.info) << line;
  }
  EXPECT_GT(sound, 5000);  // the sound headers are tried too
}

TEST(GatewayRules, SettingsFromTheFeedFile) {
  Settings s;
  EXPECT_FALSE(s.on);
  EXPECT_FALSE(s.to_radio);
  EXPECT_EQ(s.radio_path, "WIDE1-1");
  ReadSettings({"pass=12345", " GATE = on", "gate-to-radio=yes", "gate-path=wide1-1,wide2-1",
                "gate-minutes=60", "gate-hops=1"},
               s);
  EXPECT_TRUE(s.on);
  EXPECT_TRUE(s.to_radio);
  EXPECT_EQ(s.radio_path, "WIDE1-1,WIDE2-1");
  EXPECT_EQ(s.heard_minutes, 60);
  EXPECT_EQ(s.hop_limit, 1);
  // Values out of range, and a path that could carry a second command to the TNC, change
  // nothing.
  ReadSettings({"gate=maybe", "gate-path=WIDE1-1\rMYCALL X", "gate-path=A,B,C,D,E,F,G,H,I",
                "gate-minutes=0", "gate-hops=9"},
               s);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.radio_path, "WIDE1-1,WIDE2-1");
  EXPECT_EQ(s.heard_minutes, 60);
  EXPECT_EQ(s.hop_limit, 1);
  ReadSettings({"gate-path=NONE", "gate=off"}, s);
  EXPECT_EQ(s.radio_path, "");
  EXPECT_FALSE(s.on);

  // The switches written back: in place, or added; the passcode line kept as it was.
  s.on = true;
  s.to_radio = false;
  EXPECT_EQ(WriteSwitches({"# feed", "pass=12345", "gate=off"}, s),
            (std::vector<std::string>{"# feed", "pass=12345", "gate=on", "gate-to-radio=off"}));
}

}  // namespace
}  // namespace gateway
