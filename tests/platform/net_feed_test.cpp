// The network feed: the login on every connection, the receive-only rule, server notices, a
// server that never answers, one that floods without a line end. The server is a loopback
// socket.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/serial.h"
#include "support/loopback.h"

using namespace testing_support;

namespace {

struct Feed {
  explicit Feed(const std::string& passcode, const std::string& filter = "") {
    map.net = {.call = "Q3ME", .passcode = passcode, .filter = filter};
    channel = platform::OpenChannel("net:127.0.0.1:" + std::to_string(server.port), "", map, clock,
                                    errors, nullptr, &notices);
    peer = server.Accept(*channel);
  }
  ~Feed() {
    if (peer >= 0) ::close(peer);
  }
  // The station's start-up and one report, as the TNC command interface sends them.
  void InitAndReport() {
    channel->Write("\x03\x03\x03MYCALL Q3ME-5\rUN VEXO VIA RELAY\rconv\r>status report\r");
  }

  platform::NoticeRecorder notices;
  Listener server;
  platform::SimClock clock;
  platform::LastErrorSink errors;
  platform::PortMap map;
  std::unique_ptr<platform::Channel> channel;
  int peer = -1;
};

const std::string kVersion = "vers VEXO " VEXO_VERSION;

}  // namespace

TEST(NetFeed, ReceiveOnlySendsNothingButTheLogin) {
  Feed f("-1", "r/49/-72/100");
  ASSERT_GE(f.peer, 0);
  EXPECT_EQ(f.channel->kind(), platform::PortKind::kNetFeed);
  EXPECT_EQ(ReadFdUntil(f.peer, "\r\n"),
            "user Q3ME pass -1 " + kVersion + " filter r/49/-72/100\r\n");
  f.InitAndReport();
  WriteFd(f.peer, "# logresp Q3ME unverified, server T2TEST\r\nQ3DX>VEXO:!4903.50N/07201.75W-\r\n");
  // The notice goes to the status area, the monitor line to the program.
  EXPECT_NE(ReceiveUntil(*f.channel, "Q3DX").find("Q3DX>VEXO:!4903.50N/07201.75W-\r\n"),
            std::string::npos);
  ASSERT_EQ(f.notices.status.size(), 1u);
  EXPECT_NE(f.notices.status[0].find("# logresp Q3ME unverified"), std::string::npos);
  // Whatever the station writes, the server gets nothing more.
  f.channel->Write(">another\r");
  EXPECT_FALSE(f.channel->Relay("Q3AB>VEXO,qAR,Q3ME:>gated"));
  WriteFd(f.peer, "Q3DY>VEXO:>end\r\n");
  std::string got = ReceiveUntil(*f.channel, "Q3DY");
  EXPECT_EQ(got.find(">another"), std::string::npos);
  pollfd p{f.peer, POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 50), 0) << "the server was sent more than the login";
}

TEST(NetFeed, WithAPasscodeReportsGoToTheServerAndThePasscodeIsNeverShown) {
  Feed f("12345");
  ASSERT_GE(f.peer, 0);
  EXPECT_EQ(ReadFdUntil(f.peer, "\r\n"), "user Q3ME pass 12345 " + kVersion + "\r\n");
  f.InitAndReport();
  EXPECT_EQ(ReadFdUntil(f.peer, "report\r\n"), "Q3ME-5>VEXO,TCPIP*:>status report\r\n");
  EXPECT_NE(ReceiveUntil(*f.channel, "report\r\n").find("Q3ME-5>VEXO,TCPIP*:>status report\r\n"),
            std::string::npos);
  // A gated line goes as it stands, and is not heard back.
  EXPECT_TRUE(f.channel->Relay("Q3AB>VEXO,WIDE1*,qAR,Q3ME:>gated"));
  EXPECT_EQ(ReadFdUntil(f.peer, "gated\r\n"), "Q3AB>VEXO,WIDE1*,qAR,Q3ME:>gated\r\n");
  // A server that repeats the login does not get the passcode shown or into the lines.
  // Also with a control byte between its digits, which the status corner leaves out.
  WriteFd(f.peer, std::string("# user Q3ME pass 123\x00"
                              "45\r\nQ3DX>VEXO:>12345\r\n",
                              43));
  const std::string after = ReceiveUntil(*f.channel, "Q3DX");
  EXPECT_NE(after.find("Q3DX>VEXO:>*****"), std::string::npos);
  EXPECT_EQ(after.find("gated"), std::string::npos);
  ASSERT_EQ(f.notices.status.size(), 1u);
  EXPECT_EQ(f.notices.status[0].find("12345"), std::string::npos) << f.notices.status[0];
  for (const std::string& line : f.notices.lines) EXPECT_EQ(line.find("12345"), std::string::npos);
  EXPECT_EQ(f.channel->sent().find("12345"), std::string::npos);
}

TEST(NetFeed, ServerThatNeverAnswersIsCalledAgainWithANewLogin) {
  Feed f("-1");
  ASSERT_GE(f.peer, 0);
  ReadFdUntil(f.peer, "\r\n");
  f.clock.Advance(31);
  f.channel->BytesWaiting();
  EXPECT_FALSE(f.channel->up());
  EXPECT_EQ(f.errors.last, platform::err::kDeviceIo);
  ASSERT_EQ(f.notices.lines.size(), 1u);
  EXPECT_NE(f.notices.lines[0].find("no answer to the login"), std::string::npos);
  ::close(f.peer);
  f.clock.Advance(2);
  f.peer = f.server.Accept(*f.channel);
  ASSERT_GE(f.peer, 0);
  EXPECT_EQ(ReadFdUntil(f.peer, "\r\n"), "user Q3ME pass -1 " + kVersion + "\r\n");
}

TEST(NetFeed, TenMegabytesWithoutALineEndAreDroppedAndTheNextLineComes) {
  Feed f("-1");
  ASSERT_GE(f.peer, 0);
  ReadFdUntil(f.peer, "\r\n");
  std::thread flood([peer = f.peer] {
    const std::string chunk(1 << 16, 'x');
    for (int i = 0; i < 160; ++i) {
      for (size_t done = 0; done < chunk.size();) {
        long n = ::write(peer, chunk.data() + done, chunk.size() - done);
        if (n <= 0) return;
        done += size_t(n);
      }
    }
    const std::string end = "\r\nQ3OK>VEXO:>after the flood\r\n";
    (void)!::write(peer, end.data(), end.size());
  });
  // Read as fast as the station would; the feed takes a bounded share each time.
  std::string got;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.find("after the flood") == std::string::npos &&
         std::chrono::steady_clock::now() < give_up)
    got += f.channel->ReadAll();
  flood.join();
  EXPECT_EQ(got, "Q3OK>VEXO:>after the flood\r\n");
  EXPECT_EQ(f.errors.count, 1);
  EXPECT_EQ(f.errors.last, platform::err::kCommOverflow);
}

TEST(NetFeed, ManyLongLinesGiveOneNoticeAMinuteWithTheirCount) {
  Feed f("-1");
  ASSERT_GE(f.peer, 0);
  ReadFdUntil(f.peer, "\r\n");
  std::string garbage;
  for (int i = 0; i < 300; ++i) garbage += std::string(600, 'x') + "\r\n";
  WriteFd(f.peer, garbage + "Q3OK>VEXO:>after\r\n");
  EXPECT_NE(ReceiveUntil(*f.channel, "after").find("after"), std::string::npos);
  ASSERT_EQ(f.notices.lines.size(), 1u);
  EXPECT_EQ(f.errors.count, 1);
}

TEST(NoticeRateLimit, FirstAtOnceThenACountAMinuteOn) {
  platform::NoticeRateLimit limit;
  struct Step {
    double at;
    unsigned long told;
  } steps[] = {{0, 1}, {1, 0}, {30, 0}, {59.9, 0}, {60, 4}, {61, 0}, {200, 2}, {100, 1}};
  for (const Step& s : steps) EXPECT_EQ(limit.Note(s.at), s.told) << s.at;
  // With a burst of three a minute: three at once, then the count a minute on.
  platform::NoticeRateLimit three(3);
  const Step burst[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {61, 3}, {62, 1}};
  for (const Step& s : burst) EXPECT_EQ(three.Note(s.at), s.told) << s.at;
}

TEST(NetFeed, EveryEchoOfThePasscodeIsMasked) {
  struct Case {
    std::string echo, masked;
  } cases[] = {
      {"# pass 2480 vers", "# pass **** vers"},
      {std::string("# pass 24\x00"
                   "80",
                   12),
       "# pass *****"},
      {"# pass 2\x07"
       "4\t8\r0",
       "# pass *******"},
      {"# pass 2-4-8-0 and 2 4 8 0", "# pass ******* and *******"},
      {"# pass 2480,2480", "# pass ****,****"},
      {"# logresp Q1AB verified", "# logresp Q1AB verified"},
      {"# 24x80 is no echo, 248 is not either", "# 24x80 is no echo, 248 is not either"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MaskPasscode(c.echo, "2480"), c.masked) << c.echo;
}

TEST(NetFeedSettings, FileLinesAndLoginFields) {
  platform::NetLogin login;
  platform::ReadNetFeedSettings({"# the feed's own settings", "", " pass = 23456 ", "FILTER=m/50",
                                 "colour=blue", "no equals sign"},
                                login);
  EXPECT_EQ(login.passcode, "23456");
  EXPECT_EQ(login.filter, "m/50");
  // Nothing in a field can end the login line early; a passcode that is no number logs in
  // receive-only.
  login = {.call = "Q3ME\r\n", .passcode = "12a45", .filter = "m/5\r\nuser X"};
  EXPECT_EQ(platform::LoginLine(login), "user Q3ME pass -1 " + kVersion + " filter m/5user X\r\n");
  EXPECT_FALSE(platform::PasscodeSends("-1"));
  EXPECT_FALSE(platform::PasscodeSends(""));
  EXPECT_TRUE(platform::PasscodeSends("0"));
}
