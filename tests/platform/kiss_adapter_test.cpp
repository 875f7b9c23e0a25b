// The KISS adapter on the TNC port: the command-mode exchanges it answers itself, converse lines
// as KISS frames on the wire, frames heard as monitor lines, and a stream of bad input. The KISS
// TNC is a loopback socket.
#include <gtest/gtest.h>

#include <string>

#include "platform/ax25.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/kiss.h"
#include "platform/serial.h"
#include "support/loopback.h"

using namespace testing_support;
namespace ax25 = platform::ax25;

namespace {

struct KissTnc {
  KissTnc() {
    channel = platform::OpenChannel("kiss-tcp:127.0.0.1:" + std::to_string(server.port), "",
                                    platform::PortMap(), clock, errors, nullptr, &notices);
    peer = server.Accept(*channel);
  }
  ~KissTnc() {
    if (peer >= 0) ::close(peer);
  }
  // What the program reads until `want` has come.
  std::string Read(const std::string& want) { return ReceiveUntil(*channel, want); }
  // What the adapter answered the commands (never among the lines heard).
  std::string Answers() { return channel->ReadAnswers(); }

  platform::NoticeRecorder notices;
  Listener server;
  platform::SimClock clock;
  platform::LastErrorSink errors;
  std::unique_ptr<platform::Channel> channel;
  int peer = -1;
};

std::string Frame(const char* src, const char* dest, std::string_view info) {
  std::string frame;
  EXPECT_TRUE(ax25::BuildUiFrame(src, dest, {}, info, frame));
  return frame;
}

}  // namespace

TEST(KissAdapter, AnswersCommandsItselfAndSendsEachConverseLineAsOneFrame) {
  KissTnc t;
  ASSERT_GE(t.peer, 0);
  auto& c = *t.channel;
  EXPECT_EQ(c.kind(), platform::PortKind::kKiss);
  // The station's initialisation, as the TNC command interface sends it.
  c.Write("\x03\x03\x03");
  EXPECT_NE(t.Answers().find("cmd:"), std::string::npos);
  for (const char* command : {"ECHO OFF", "BT !4903.50N/07201.75W-", "B E 120", "MYA RELAY",
                              "HBAUD 1200", "|A", "UN VEXO VIA RELAY,WIDE2-2", "MYCALL q3me-7"}) {
    c.Write(std::string(command) + "\r");
    EXPECT_NE(t.Answers().find("cmd:"), std::string::npos) << command;
  }
  c.Write("UN\r");
  EXPECT_NE(t.Answers().find("UNPROTO VEXO VIA RELAY,WIDE2-2\r\n"), std::string::npos);
  c.Write("MYCALL\r");
  EXPECT_NE(t.Answers().find("MYCALL Q3ME-7\r\n"), std::string::npos);
  // A call that cannot go into a frame is refused and the old one kept.
  c.Write("MYCALL TOOLONG7\r");
  EXPECT_NE(t.Answers().find("?bad"), std::string::npos);
  c.Write("conv\r");

  // Nothing of command mode reached the TNC; the converse line is one frame, its radio-port
  // sequences removed, and the TNC's own line comes back as heard.
  c.Write("|A!4903.50N/07201.75W-on the air~a\r");
  const std::string wire = ReadFdUntil(t.peer, "on the air\xC0");
  std::string want;
  ASSERT_TRUE(ax25::BuildUiFrame("Q3ME-7", "VEXO", {"RELAY", "WIDE2-2"},
                                 "!4903.50N/07201.75W-on the air", want));
  EXPECT_EQ(wire, platform::KissDataFrame(want, 0));
  EXPECT_EQ(wire.substr(0, 2), std::string("\xC0\x00", 2));  // data frame, TNC port 0
  EXPECT_EQ(t.Read("\r\n"), "Q3ME-7>VEXO,RELAY,WIDE2-2:!4903.50N/07201.75W-on the air\r\n");
  // No answer was ever among the lines heard.
  EXPECT_EQ(t.Answers(), "\r\n");  // the end of the conv line

  // A frame heard, with two of its three digipeaters repeated and bytes that need escapes.
  std::string heard =
      ax25::EncodeAddress({.call = "VEXO"}) + ax25::EncodeAddress({.call = "Q3DX", .ssid = 2});
  heard += ax25::EncodeAddress({.call = "RELAY", .h = true});
  heard += ax25::EncodeAddress({.call = "WIDE2", .ssid = 1, .h = true});
  heard += ax25::EncodeAddress({.call = "WIDE2", .ssid = 2, .last = true});
  heard += std::string("\x03\xF0>esc \xC0\xDB done");
  WriteFd(t.peer, platform::KissDataFrame(heard, 0));
  EXPECT_EQ(t.Read("done\r\n"), "Q3DX-2>VEXO,RELAY,WIDE2-1*,WIDE2-2:>esc \xC0\xDB done\r\n");
  EXPECT_EQ(t.errors.count, 0);
}

TEST(KissAdapter, BadInputGivesNotUiOrNothingAndIsCounted) {
  KissTnc t;
  ASSERT_GE(t.peer, 0);
  const std::string fend(1, platform::kFend);
  std::string no_end_bit = Frame("Q3A", "VEXO", "x");
  no_end_bit[13] = char(no_end_bit[13] & ~1);  // the source's end bit cleared
  const std::string big(383, 'z');
  std::string stream = "garbage before any frame \x01\x02";
  stream += fend + fend;                                         // a frame of 0 bytes: nothing
  stream += fend + std::string(1, '\0') + fend;                  // 1 byte: notUI
  stream += platform::KissDataFrame(std::string(13, 'A'));       // 14 bytes with the KISS byte
  stream += platform::KissDataFrame(Frame("Q3B", "VEXO", big));  // 400 bytes: a line
  stream += platform::KissDataFrame(no_end_bit);
  stream += fend + '\0' + Frame("Q3C", "VEXO", "esc") + platform::kFesc + fend;  // FESC at end
  stream += platform::KissDataFrame(Frame("Q3D", "VEXO", "two\rQ3X>VEXO:!forged"));
  stream += fend + "\x06\x01" + fend;  // the TNC about itself
  stream += platform::KissDataFrame(Frame("Q3E", "VEXO", "last"));
  ASSERT_EQ(Frame("Q3B", "VEXO", big).size() + 1, 400u);
  WriteFd(t.peer, stream);
  const std::string got = t.Read("Q3E>VEXO:last\r\n");
  EXPECT_EQ(got,
            "notUI\r\n"
            "notUI\r\n"
            "Q3B>VEXO:" +
                big +
                "\r\n"
                "notUI\r\n"
                "notUI\r\n"
                "Q3D>VEXO:two\r\n"
                "notUI\r\n"
                "Q3E>VEXO:last\r\n");
  // The first damaged frame is shown at once; the later ones within the minute only counted.
  ASSERT_EQ(t.notices.status.size(), 1u);
  EXPECT_NE(t.notices.status[0].find("(1 damaged frames)"), std::string::npos);
  t.clock.Advance(61);
  WriteFd(t.peer, fend + std::string(5, '\x7f') + platform::kFesc + fend);
  t.Read("notUI\r\n");
  ASSERT_EQ(t.notices.status.size(), 2u);
  EXPECT_NE(t.notices.status[1].find("(5 damaged frames)"), std::string::npos)
      << t.notices.status[1];

  // A frame that never ends is dropped at its limit, and the next one is read.
  WriteFd(t.peer,
          fend + std::string(5000, 'q') + platform::KissDataFrame(Frame("Q3F", "VEXO", "ok")));
  EXPECT_EQ(t.Read("Q3F>VEXO:ok\r\n"), "Q3F>VEXO:ok\r\n");
  EXPECT_EQ(t.errors.count, 0);
}
