// From bytes on a channel to lines: line ends, the 1 s limit, leading junk, KISS frames.
#include "tnc/receiver.h"

#include <gtest/gtest.h>

#include "support/vexo_fixture.h"
#include "tnc/command.h"
#include "tnc/kiss.h"

using testing_support::VexoFixture;

namespace {

// AX.25 address bytes of a call with an SSID byte.
std::string Address(const std::string& call, unsigned char ssid_byte) {
  std::string a;
  for (size_t i = 0; i < 6; ++i) a += char((i < call.size() ? call[i] : ' ') << 1);
  a += char(ssid_byte);
  return a;
}

std::string UiFrame(const std::string& dest, const std::string& src, unsigned char src_ssid,
                    const std::string& info) {
  return std::string(1, '\0') + Address(dest, 0x60) + Address(src, src_ssid) + "\x03\xF0" + info;
}

std::string Escape(const std::string& frame) {
  std::string out(1, tnc::kFend);
  for (char c : frame) {
    if (c == tnc::kFend)
      out += std::string{tnc::kFesc, tnc::kTfend};
    else if (c == tnc::kFesc)
      out += std::string{tnc::kFesc, tnc::kTfesc};
    else
      out += c;
  }
  return out + tnc::kFend;
}

}  // namespace

TEST(Receiver, TwoLinesInOneReadAndLeadingJunk) {
  VexoFixture f;
  f.machine->OpenPort(1, "loop", "4800");
  using namespace std::string_literals;
  f.machine->FeedPort(1,
                      "A>B:one\r\n\x02"
                      "C>D:two\r\n\0\0E>F:x\r"s);
  auto& rx = f.vexo->receiver();
  EXPECT_EQ(rx.ReadLine(1), "A>B:one");
  ASSERT_TRUE(rx.HasInput(1));
  EXPECT_EQ(rx.ReadLine(1),
            "\x02"
            "C>D:two");  // 02h stays, the LF before it goes
  EXPECT_EQ(rx.ReadLine(1), "E>F:x");
  EXPECT_FALSE(rx.HasInput(1));
}

TEST(Receiver, LineWithoutEndIsDeliveredAfterOneSecond) {
  VexoFixture f;
  f.machine->OpenPort(1, "loop", "4800");
  f.machine->FeedPort(1, "PARTIAL");
  double t0 = f.machine->Monotonic();
  EXPECT_EQ(f.vexo->receiver().ReadLine(1), "PARTIAL");
  EXPECT_GE(f.machine->Monotonic() - t0, 1.0);
  EXPECT_LT(f.machine->Monotonic() - t0, 1.1);
}

TEST(Receiver, HeldFragmentIsDeliveredOnceItsSecondIsUp) {
  // A fragment left after a line waits for its end for 1 s from when it arrived, then makes a
  // line of its own: with nothing more arriving, and before bytes that wait.
  for (bool next_waits : {false, true}) {
    SCOPED_TRACE(next_waits ? "next line waiting" : "nothing more");
    VexoFixture f;
    f.machine->OpenPort(1, "loop", "4800");
    auto& rx = f.vexo->receiver();
    // The line feed of a line end is no fragment: it never makes a line of its own.
    f.machine->FeedPort(1, "A>B:one\r\n");
    EXPECT_EQ(rx.ReadLine(1), "A>B:one");
    f.machine->Sleep(2);
    EXPECT_FALSE(rx.HasInput(1));

    f.machine->FeedPort(1, "C>D:two\r\nE>F:cut");
    EXPECT_EQ(rx.ReadLine(1), "C>D:two");
    EXPECT_FALSE(rx.HasInput(1));  // a fresh fragment waits for its end
    f.machine->Sleep(1);
    if (next_waits) f.machine->FeedPort(1, "G>H:next\r");
    ASSERT_TRUE(rx.HasInput(1));
    EXPECT_TRUE(rx.LineDue(1));
    double t0 = f.machine->Monotonic();
    EXPECT_EQ(rx.ReadLine(1), "E>F:cut");
    EXPECT_LT(f.machine->Monotonic() - t0, 0.05);  // its time was up: no second wait
    if (!next_waits) f.machine->FeedPort(1, "G>H:next\r");
    EXPECT_EQ(rx.ReadLine(1), "G>H:next");
    EXPECT_FALSE(rx.HasInput(1));
  }
}

TEST(Receiver, RingKeepsLinesLongerThanTwoAndWraps) {
  VexoFixture f;
  auto& rx = f.vexo->receiver();
  rx.Remember("ab");
  EXPECT_EQ(rx.ring_index(), 0);
  for (int i = 0; i < 14; ++i) rx.Remember("line" + std::to_string(i));
  EXPECT_EQ(rx.ring_index(), 1);  // 14 lines in 13 slots
  EXPECT_EQ(rx.ring(0), "line13");
  EXPECT_EQ(rx.ring(12), "line12");
}

TEST(Kiss, AddressesSsidAndNotUi) {
  EXPECT_EQ(tnc::FrameToMonitorLine(UiFrame("CQ", "PSAT", 0x63, ">hello")), "PSAT-1>CQ:>hello");
  std::string no_ui = UiFrame("CQ", "PSAT", 0x60, "x");
  no_ui[15] = '\x13';
  EXPECT_EQ(tnc::FrameToMonitorLine(no_ui), "notUI");
  EXPECT_EQ(tnc::FrameToMonitorLine("\0abc"), "notUI");
}

// Only data frames whose addresses are call signs become monitor lines: anything else in an
// address would reach the line's header, where ">" and ":" forge another station's.
TEST(Kiss, OnlyDataFramesWithCallSignAddresses) {
  struct Case {
    const char* what;
    unsigned char command;
    std::string dest, src;
    std::string expected;
  };
  const Case cases[] = {
      {"data frame", 0x00, "CQ", "N0CALL", "N0CALL>CQ:hi"},
      {"data frame from the TNC's second port", 0x10, "CQ", "ab12", "ab12>CQ:hi"},
      {"TX delay command", 0x01, "CQ", "PSAT", "notUI"},
      {"set hardware command", 0x06, "CQ", "PSAT", "notUI"},
      {"return command", 0xFF, "CQ", "PSAT", "notUI"},
      {"forged header in the source", 0x00, "CQ", "X>Y:", "notUI"},
      {"colon in the destination", 0x00, "A:B", "PSAT", "notUI"},
      {"greater-than in the destination", 0x00, "A>B", "PSAT", "notUI"},
      {"carriage return in the source", 0x00, "CQ", "PS\rAT", "notUI"},
      {"control character in the destination", 0x00, std::string("C\x01Q"), "PSAT", "notUI"},
      {"blank inside the call", 0x00, "CQ", "PS AT", "notUI"},
      {"source all blanks", 0x00, "CQ", "", "notUI"},
      {"punctuation", 0x00, "CQ", "PSAT*", "notUI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string frame = UiFrame(c.dest, c.src, 0x60, "hi");
    frame[0] = char(c.command);
    EXPECT_EQ(tnc::FrameToMonitorLine(frame), c.expected);
  }
}

TEST(Kiss, ThreeFramesInOneReadWithCarriageReturnAndEscapes) {
  VexoFixture f;
  f.machine->OpenPort(2, "loop", "9600");
  std::string bytes = "junk" + Escape(UiFrame("VEXO", "SAT", 0x60, "first\rstill first")) +
                      Escape(UiFrame("VEXO", "SAT", 0x62,
                                     std::string("a\xC0"
                                                 "b\xDB"
                                                 "c"))) +
                      Escape(UiFrame("VEXO", "SAT", 0x64, "third"));
  f.machine->FeedPort(2, bytes);
  auto& rx = f.vexo->receiver();
  EXPECT_EQ(rx.ReadLine(2, true), "SAT>VEXO:first\rstill first");
  EXPECT_TRUE(rx.HasInput(2, true));
  EXPECT_EQ(rx.ReadLine(2, true),
            "SAT-1>VEXO:a\xC0"
            "b\xDB"
            "c");
  EXPECT_EQ(rx.ReadLine(2, true), "SAT-2>VEXO:third");
  EXPECT_FALSE(rx.HasInput(2, true));
}

TEST(Kiss, FrameSplitAcrossReadsWaitsForItsEnd) {
  tnc::KissDeframer d;
  std::string frame = Escape(UiFrame("VEXO", "SAT", 0x60, "x"));
  d.Add(frame.substr(0, 10));
  std::string out;
  EXPECT_FALSE(d.Next(out));
  d.Add(frame.substr(10));
  ASSERT_TRUE(d.Next(out));
  EXPECT_EQ(tnc::FrameToMonitorLine(out), "SAT>VEXO:x");
}

TEST(Kiss, FrameCutByALostConnectionIsDroppedAndCompleteFramesStay) {
  tnc::KissDeframer d;
  std::string cut = Escape(UiFrame("VEXO", "SAT", 0x62, "cut off"));
  d.Add(Escape(UiFrame("VEXO", "SAT", 0x60, "whole")) + cut.substr(0, 12));
  d.DropUnfinished();
  d.Add(Escape(UiFrame("VEXO", "SAT", 0x64, "next")));
  std::string out;
  ASSERT_TRUE(d.Next(out));
  EXPECT_EQ(tnc::FrameToMonitorLine(out), "SAT>VEXO:whole");
  ASSERT_TRUE(d.Next(out));
  EXPECT_EQ(tnc::FrameToMonitorLine(out), "SAT-2>VEXO:next");
  EXPECT_FALSE(d.Next(out));
  // Only a cut frame held: nothing is left of it.
  d.Add(cut.substr(0, 12));
  d.DropUnfinished();
  EXPECT_EQ(d.pending(), 0u);
}

TEST(Receiver, MonitorLinesAreToldFromTheTncsAnswers) {
  struct Case {
    const char* line;
    bool monitor;
  } cases[] = {
      {"Q3AB-9>VEXO,RELAY*:!4903.50N/07201.75W-", true},
      {"cmd:Q3AB>VEXO::Q1XYZ    :hi{1", true},  // printed right after the prompt
      {"\nA>B:x", true},
      {"cmd:", false},
      {"UNPROTO VEXO VIA RELAY,WIDE", false},
      {"?EH", false},
      {"MYCALL Q3AB", false},
      {"TOOLONGCALL>VEXO:x", false},
      {"Q1ABCDE-9>VEXO:x", true},  // the longest call
      {"Q1ABCDEF-9>VEXO:x", false},
      {"Q3AB>:x", false},  // the colon must come after a destination
      {"Q3AB>VEXO no colon", false},
      {">VEXO:x", false},
      {"Q3 AB>VEXO:x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tnc::LooksLikeMonitorLine(c.line), c.monitor) << c.line;
}

TEST(Receiver, RepliesTakeOnlyAnswersAndTheDrainKeepsTheLinesHeard) {
  VexoFixture f;
  f.machine->OpenPort(1, "loop", "4800");
  f.vexo->settings().tnc_present = true;
  auto& rx = f.vexo->receiver();
  // A busy channel: the TNC's answers and the frames it hears arrive mixed.
  f.machine->FeedPort(1,
                      "Q3AA>VEXO:>one\r\n\r\nUNPROTO VEXO VIA RELAY\r\n"
                      "cmd:Q3BB>VEXO:>two\r\n?EH\r\ncmd:");
  EXPECT_EQ(rx.ReadReply(), "");  // the empty line after the first frame
  EXPECT_EQ(rx.ReadReply(), "UNPROTO VEXO VIA RELAY");
  EXPECT_EQ(rx.ReadReply(), "?EH");
  EXPECT_EQ(rx.ReadReply(), "cmd:");  // the prompt, without a line end
  EXPECT_EQ(rx.ReadReply(), "");      // nothing more has come: no wait for it
  f.machine->FeedPort(1, "\r\ncmd:\r\ncmd:Q3CC>VEXO:>three\r\nQ3DD>VE");
  tnc::DrainTnc(*f.vexo);
  // What was heard comes out whole and in order, the prompt in front removed; the line still
  // arriving stays for its end.
  EXPECT_EQ(rx.ReadLine(1), "Q3AA>VEXO:>one");
  EXPECT_EQ(rx.ReadLine(1), "Q3BB>VEXO:>two");
  EXPECT_EQ(rx.ReadLine(1), "Q3CC>VEXO:>three");
  f.machine->FeedPort(1, "XO:>four\r");
  EXPECT_EQ(rx.ReadLine(1), "Q3DD>VEXO:>four");
  // After the exchange, too, a frame printed right after the prompt is heard without it.
  f.machine->FeedPort(1, "cmd:Q3EE>VEXO:>five\rcmd:\r");
  EXPECT_EQ(rx.ReadLine(1), "Q3EE>VEXO:>five");
  EXPECT_EQ(rx.ReadLine(1), "cmd:");
  EXPECT_FALSE(rx.HasInput(1));
}

TEST(Receiver, AnAdaptersAnswersNeverMeetItsLines) {
  VexoFixture f;
  f.vexo->settings().tnc_present = true;
  f.machine->OpenPort(1, "kiss:/dev/null-not-there", "4800");
  auto& rx = f.vexo->receiver();
  f.machine->port(1).Write("\x03MYCALL\r");
  EXPECT_EQ(rx.ReadReply(), "");  // the line end before the prompt
  EXPECT_EQ(rx.ReadReply(), "cmd:");
  EXPECT_EQ(rx.ReadReply(), "MYCALL NOCALL");
  EXPECT_EQ(rx.ReadReply(), "cmd:");
  f.machine->port(1).Write("UN\r");
  tnc::DrainTnc(*f.vexo);
  EXPECT_EQ(rx.ReadReply(), "");
  EXPECT_FALSE(rx.HasInput(1));  // no answer is waiting among the lines
}
