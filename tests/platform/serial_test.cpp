// Serial channels: port names, termios over a pseudo-terminal, a device that vanishes and comes
// back, TCP with a peer that goes away, the receive buffer's overflow rule, loop and demo feeds.
// Only pseudo-terminals and loopback sockets are used.
#include "platform/serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/loopback.h"
#include "support/platform_fixture.h"

using platform::Channel;
using platform::LastErrorSink;
using platform::OpenChannel;
using platform::PortMap;
using platform::SimClock;
using testing_support::ScratchDir;
using namespace testing_support;

namespace {

namespace err = platform::err;

size_t Count(const std::string& s, char c) { return size_t(std::count(s.begin(), s.end(), c)); }

}  // namespace

TEST(Serial, PortNamesAndSpeeds) {
  PortMap map;
  map.com[2] = "/dev/ttyUSB7";
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {
      {"COM1:", "/dev/ttyS0"},
      {"com2", "/dev/ttyS1"},
      {" COM3: ", "/dev/ttyUSB7"},
      {"Com4:", "/dev/ttyS3"},
      {"COM5:", ""},
      {"COM0", ""},
      {"ttyUSB0", ""},
      {"/dev/ttyACM0", "/dev/ttyACM0"},
      {"COM1:9600", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DevicePath(c.name, map), c.path) << c.name;

  struct Speed {
    const char* text;
    int baud;
  } speeds[] = {{"1200", 1200},   {" 9600 ", 9600},    {"300", 300},   {"115200", 115200},
                {"19200", 19200}, {"4800", 4800},      {"1234", 4800}, {"", 4800},
                {"fast", 4800},   {"9600,N,8,1", 4800}};
  for (const Speed& s : speeds) EXPECT_EQ(platform::BaudFromText(s.text), s.baud) << s.text;

  EXPECT_TRUE(platform::IsNoPort("NONE"));
  EXPECT_TRUE(platform::IsNoPort("none"));
  EXPECT_TRUE(platform::IsNoPort(""));
  EXPECT_FALSE(platform::IsNoPort("loop"));
}

TEST(Serial, NamesOfNoKnownFormAreUnavailable) {
  SimClock clock;
  PortMap map;
  map.com[1] = "";  // a COM port mapped to nothing
  for (const char* name : {"COM5:", "COM2:", "ttyUSB0", "tcp:localhost", "tcp:127.0.0.1:0",
                           "tcp:127.0.0.1:99999", "demo:"}) {
    LastErrorSink errors;
    auto c = OpenChannel(name, "9600", map, clock, errors);
    EXPECT_EQ(errors.last, err::kDeviceUnavailable) << name;
    EXPECT_EQ(errors.count, 1) << name;
    EXPECT_TRUE(c->is_none() && c->unavailable()) << name;
    EXPECT_EQ(c->name(), name);
    // The same names are refused before anything is opened, with what was given.
    const std::string problem = PortNameProblem(name, map);
    EXPECT_NE(problem.find(std::string("\"") + name + "\""), std::string::npos) << problem;
  }
  // Every kind of name that opens passes the check, and the names of no kind do not.
  for (const char* name :
       {"NONE", "", "COM1:", "com4", "/dev/ttyUSB0", "loop", "demo:CAPTURE.TXT",
        "tcp:localhost:8001", "kiss:COM1:", "kiss-tcp:localhost", "net:rotate.example:14580",
        "gpsd:", "sim:tnc2", "sim:aea,noecho,log=SIM.LOG+demo:CAPTURE.TXT"})
    EXPECT_EQ(PortNameProblem(name, map), "") << name;
  for (const char* name :
       {"bogus:thing", "sim:bogus", "sim:tnc2,loud", "kiss:COM9:", "net:host", "kiss-tcp:a:b:c"})
    EXPECT_NE(PortNameProblem(name, map), "") << name;
  LastErrorSink errors;
  auto none = OpenChannel("NONE", "", map, clock, errors);
  EXPECT_TRUE(none->is_none());
  EXPECT_FALSE(none->unavailable());
  EXPECT_EQ(errors.count, 0);
}

TEST(Serial, LoopChannelAndOverflowReportedOncePerEvent) {
  SimClock clock;
  LastErrorSink errors;
  auto c = OpenChannel("loop", "", PortMap(), clock, errors);
  c->Feed("N0CALL>VEXO:>hi\r");
  c->Write("CONV\r");
  c->Write("!status\r");
  EXPECT_EQ(c->BytesWaiting(), 16u);
  EXPECT_EQ(c->ReadAll(), "N0CALL>VEXO:>hi\r");
  EXPECT_EQ(c->BytesWaiting(), 0u);
  EXPECT_EQ(c->sent(), "CONV\r!status\r");

  // More than the buffer holds: the excess is dropped and 69 raised once, however many bytes
  // keep arriving, until the program reads; then a new overflow is a new report. The line the
  // buffer cuts goes whole, up to its line end, and the next line comes whole.
  c->Feed(std::string(1990, 'a') + "\r");
  EXPECT_EQ(errors.count, 0);
  c->Feed(std::string(100, 'b'));
  EXPECT_EQ(errors.last, err::kCommOverflow);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(c->cut_lines(), 1u);
  c->Feed("more of b\rnext\r");
  EXPECT_EQ(errors.count, 1);
  std::string got = c->ReadAll();
  EXPECT_EQ(got, std::string(1990, 'a') + "\rnext\r");
  c->Feed(std::string(platform::kReceiveBufferBytes + 1, 'c'));
  EXPECT_EQ(errors.count, 2);
}

TEST(Serial, PseudoTerminalRoundTripInRawEightNOne) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  SimClock clock;
  LastErrorSink errors;
  auto c = OpenChannel(pty.slave, "9600", PortMap(), clock, errors);
  ASSERT_TRUE(c->up()) << c->problem();
  ASSERT_GE(c->fd(), 0);
  EXPECT_EQ(errors.count, 0);
  EXPECT_EQ(c->problem(), "");

  termios t;
  ASSERT_EQ(tcgetattr(c->fd(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_FALSE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS));
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_FALSE(t.c_oflag & OPOST);

  // Bytes both ways, unchanged (no CR/LF translation, no echo).
  c->Write("MYCALL N0CALL\r");
  EXPECT_EQ(ReadFdUntil(pty.master, "\r"), "MYCALL N0CALL\r");
  WriteFd(pty.master, "N0CALL>VEXO:!\x02\xc0\r\n");
  EXPECT_EQ(ReceiveUntil(*c, "\n"), "N0CALL>VEXO:!\x02\xc0\r\n");

  // Modem lines on a terminal without them are remembered and harmless.
  c->SetDtr(false);
  c->SetRts(false);
  EXPECT_FALSE(c->dtr());
  EXPECT_FALSE(c->rts());
  EXPECT_EQ(errors.count, 0);

  // Unknown speed texts open at 4800.
  auto slow = OpenChannel(pty.slave, "75", PortMap(), clock, errors);
  ASSERT_EQ(tcgetattr(slow->fd(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
}

TEST(Serial, VanishedDeviceReportsOnceAndIsReopenedWithBackOff) {
  // The port is a link that is pointed at a new pseudo-terminal, as a replugged adapter's
  // /dev/serial/by-id name is.
  ScratchDir dir;
  std::string port = dir.path() + "/tnc";
  auto point = [&](const std::string& target) {
    std::string tmp = port + ".new";
    ::unlink(tmp.c_str());
    ASSERT_EQ(::symlink(target.c_str(), tmp.c_str()), 0);
    ASSERT_EQ(::rename(tmp.c_str(), port.c_str()), 0);
  };
  auto first = std::make_unique<Pty>();
  point(first->slave);
  SimClock clock;
  LastErrorSink errors;
  platform::NoticeRecorder notices;
  auto c = OpenChannel(port, "1200", PortMap(), clock, errors, nullptr, &notices);
  ASSERT_TRUE(c->up()) << c->problem();
  EXPECT_TRUE(notices.lines.empty());
  WriteFd(first->master, "before\r");
  EXPECT_EQ(ReceiveUntil(*c, "\r"), "before\r");

  // Unplugged: one report, the descriptor is given up (nothing left to spin on).
  first.reset();
  EXPECT_TRUE(Eventually([&] { return c->BytesWaiting() == 0 && !c->up(); }));
  EXPECT_EQ(errors.last, err::kDeviceIo);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(c->fd(), -1);
  EXPECT_NE(c->problem().find(port), std::string::npos) << c->problem();
  // One line for the user with the device and the system's reason.
  const std::string lost = "lost: " + c->problem();
  EXPECT_EQ(notices.lines, std::vector<std::string>{lost});
  EXPECT_EQ(lost.rfind("lost: " + port + ": ", 0), 0u) << lost;
  c->Write("lost\r");  // dropped while down, still in the record
  EXPECT_EQ(c->sent(), "lost\r");

  // The next attempt after 1 s finds nothing there yet: no second report, and the wait doubles.
  point(dir.path() + "/absent");
  clock.Advance(1.1);
  c->BytesWaiting();
  EXPECT_FALSE(c->up());
  EXPECT_EQ(errors.count, 1);

  // Back again: not taken before the doubled wait is over, then taken with its bytes.
  Pty second;
  point(second.slave);
  clock.Advance(1.5);
  c->BytesWaiting();
  EXPECT_FALSE(c->up());
  clock.Advance(0.6);
  c->BytesWaiting();
  ASSERT_TRUE(c->up()) << c->problem();
  WriteFd(second.master, "after\r");
  EXPECT_EQ(ReceiveUntil(*c, "\r"), "after\r");
  c->Write("sent\r");
  EXPECT_EQ(ReadFdUntil(second.master, "\r"), "sent\r");
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(notices.lines, (std::vector<std::string>{lost, "back: " + port}));
}

TEST(Serial, TcpPeerNotThereYetThenGoneAndBack) {
  int port = 0;
  {
    Listener probe;
    ASSERT_GE(probe.fd, 0);
    port = probe.port;
  }
  SimClock clock;
  LastErrorSink errors;
  platform::NoticeRecorder notices;
  std::string name = "tcp:127.0.0.1:" + std::to_string(port);
  auto c = OpenChannel(name, "9600", PortMap(), clock, errors, nullptr, &notices);

  // Nobody listens yet: one report.
  EXPECT_TRUE(Eventually([&] {
    c->BytesWaiting();
    return errors.count > 0;
  }));
  EXPECT_EQ(errors.last, err::kDeviceIo);
  EXPECT_FALSE(c->up());
  // The user is told the address and the reason, once.
  EXPECT_EQ(notices.lines, std::vector<std::string>{"down: " + name + ": Connection refused"});

  // The server starts; the next attempt connects. Bytes written while the connection is being
  // made reach the peer once it stands.
  Listener server(port);
  ASSERT_GE(server.fd, 0);
  clock.Advance(1.1);
  c->BytesWaiting();
  c->Write("INIT\r");
  int peer = server.Accept(*c);
  ASSERT_GE(peer, 0);
  EXPECT_TRUE(Eventually([&] {
    c->BytesWaiting();
    return c->up();
  }));
  EXPECT_EQ(ReadFdUntil(peer, "\r"), "INIT\r");
  WriteFd(peer, "N0CALL>VEXO:>up\r");
  EXPECT_EQ(ReceiveUntil(*c, "\r"), "N0CALL>VEXO:>up\r");
  EXPECT_EQ(errors.count, 1);
  ASSERT_EQ(notices.lines.size(), 2u);
  EXPECT_EQ(notices.lines[1], "up: " + name);

  // The peer goes away: a new outage, reported once; writing to it does not kill the program.
  ::close(peer);
  server.Close();
  EXPECT_TRUE(Eventually([&] {
    c->Write("x");
    c->BytesWaiting();
    return !c->up();
  }));
  EXPECT_EQ(errors.count, 2);
  for (int i = 0; i < 3; ++i) {
    clock.Advance(31);
    c->BytesWaiting();
  }
  EXPECT_EQ(errors.count, 2);
  // Whether the peer's close or a reset is seen first, the line names the address.
  ASSERT_EQ(notices.lines.size(), 3u);
  EXPECT_EQ(notices.lines[2].rfind("lost: " + name + ": ", 0), 0u) << notices.lines[2];
  EXPECT_GE(c->stats().down_s, 90);  // down since the loss, three waits ago

  // It comes back and is reconnected.
  Listener again(port);
  ASSERT_GE(again.fd, 0);
  clock.Advance(31);
  peer = again.Accept(*c);
  ASSERT_GE(peer, 0);
  WriteFd(peer, "back\r");
  EXPECT_EQ(ReceiveUntil(*c, "\r"), "back\r");
  EXPECT_TRUE(c->up());
  EXPECT_EQ(errors.count, 2);
  ASSERT_EQ(notices.lines.size(), 4u);
  EXPECT_EQ(notices.lines[3], "back: " + name);
  // What the status tells of it: connected again once, the one line that reached the peer.
  EXPECT_EQ(c->stats().reconnects, 1u);
  EXPECT_EQ(c->stats().frames_sent, 1u);
  EXPECT_EQ(c->stats().down_s, 0);
  ::close(peer);
}

TEST(Serial, TcpBurstLongerThanTheBufferWaitsWithTheSystem) {
  Listener server;
  ASSERT_GE(server.fd, 0);
  SimClock clock;
  LastErrorSink errors;
  auto c =
      OpenChannel("tcp:127.0.0.1:" + std::to_string(server.port), "", PortMap(), clock, errors);
  int peer = server.Accept(*c);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(Eventually([&] {
    c->BytesWaiting();
    return c->up();
  }));
  std::string burst;
  for (int i = 0; i < 90; ++i)
    burst += "Q3S" + std::to_string(i) + ">VEXO:!3918.40N/07636.52W-burst station\r\n";
  ASSERT_GT(burst.size(), 2 * platform::kReceiveBufferBytes);
  WriteFd(peer, burst);

  // Unread, the buffer fills and the rest waits with the system: nothing lost, nothing reported.
  EXPECT_TRUE(Eventually([&] { return c->BytesWaiting() == platform::kReceiveBufferBytes; }));
  EXPECT_EQ(c->BytesWaiting(), platform::kReceiveBufferBytes);
  EXPECT_EQ(errors.count, 0);
  // Read as the station does, the whole burst arrives in order.
  EXPECT_EQ(ReceiveUntil(*c, "Q3S89>VEXO:!3918.40N/07636.52W-burst station\r\n"), burst);
  EXPECT_EQ(errors.count, 0);
  ::close(peer);
}

TEST(Serial, TcpConnectionThatDeliveredIsRetriedAfterTheFirstWaitAgain) {
  Listener server;
  ASSERT_GE(server.fd, 0);
  SimClock clock;
  LastErrorSink errors;
  auto c =
      OpenChannel("tcp:127.0.0.1:" + std::to_string(server.port), "", PortMap(), clock, errors);
  auto drop = [&](int peer) {
    ::close(peer);
    ASSERT_TRUE(Eventually([&] {
      c->BytesWaiting();
      return !c->up();
    }));
  };
  // An attempt shows as a connection waiting at the listener.
  auto attempted = [&] {
    c->BytesWaiting();
    pollfd p{server.fd, POLLIN, 0};
    return ::poll(&p, 1, 100) > 0;
  };
  // A server that restarts every few seconds: each connection delivered, so each loss is tried
  // again after the first wait, however often it happens.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int peer = server.Accept(*c);
    ASSERT_GE(peer, 0);
    WriteFd(peer, "N0CALL>VEXO:>hello\r");
    EXPECT_EQ(ReceiveUntil(*c, "\r"), "N0CALL>VEXO:>hello\r");
    clock.Advance(3);
    drop(peer);
    clock.Advance(0.9);
    EXPECT_FALSE(attempted());
    clock.Advance(0.2);
    EXPECT_TRUE(attempted());
  }
  // One that accepts and closes without a word is not a good connection: the waits double.
  int silent = server.Accept(*c);
  ASSERT_GE(silent, 0);
  drop(silent);
  clock.Advance(1.1);
  EXPECT_FALSE(attempted());
  clock.Advance(1);
  EXPECT_TRUE(attempted());
}

// A wait may sleep as long as no channel can have anything unannounced: a demo feed until its
// next line, unless a line waits unread; a channel without a device for ever; a loop fed from
// outside not at all.
TEST(Serial, ChannelsSayHowLongAWaitMaySleep) {
  ScratchDir dir;
  std::string capture = dir.path() + "/feed.cap";
  std::ofstream(capture) << "+2 A>VEXO:one\n+3 B>VEXO:two\n";
  LastErrorSink errors;
  SimClock clock;
  auto demo = OpenChannel("demo:" + capture, "", PortMap(), clock, errors, nullptr);
  EXPECT_NEAR(demo->QuietSeconds(), 2.0, 1e-6);
  clock.Advance(1.5);
  EXPECT_NEAR(demo->QuietSeconds(), 0.5, 1e-6);
  clock.Advance(0.6);
  EXPECT_EQ(demo->QuietSeconds(), 0);  // due: look now
  ASSERT_GT(demo->BytesWaiting(), 0u);
  EXPECT_EQ(demo->QuietSeconds(), 0);  // read, but not yet by the program
  demo->ReadAll();
  EXPECT_NEAR(demo->QuietSeconds(), 2.9, 1e-6);

  // The simulated TNC is as quiet as the traffic it hears, until it has answered something.
  auto tnc = OpenChannel("sim:tnc2+demo:" + capture, "", PortMap(), clock, errors, nullptr);
  EXPECT_NEAR(tnc->QuietSeconds(), 2.0, 1e-6);
  tnc->Write("MYCALL\r");
  EXPECT_EQ(tnc->QuietSeconds(), 0);

  EXPECT_EQ(OpenChannel("NONE", "", PortMap(), clock, errors, nullptr)->QuietSeconds(),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(OpenChannel("loop", "", PortMap(), clock, errors, nullptr)->QuietSeconds(), 0);
  EXPECT_EQ(errors.count, 0);
}

TEST(Serial, DemoFeedPlaysCaptureWithItsTimingAndLoops) {
  ScratchDir dir;
  std::string capture = dir.path() + "/demo/la.cap";
  ASSERT_EQ(std::system(("mkdir -p " + dir.path() + "/demo").c_str()), 0);
  std::ofstream(capture) << "# a capture\n"
                            "+2 A>VEXO:one\n"
                            "\n"
                            "B>VEXO:two\n"
                            "+0.5 C>VEXO:three\r\n";
  LastErrorSink errors;
  platform::StationFiles files(dir.path(), "", errors);
  SimClock clock;
  // By station file (any case) and by host path alike.
  for (std::string name : {std::string("demo:DEMO\\LA.CAP"), "demo:" + capture}) {
    auto c = OpenChannel(name, "", PortMap(), clock, errors, &files);
    EXPECT_EQ(c->ReadAll(), "") << name;
    clock.Advance(1.9);
    EXPECT_EQ(c->ReadAll(), "");
    clock.Advance(0.2);
    EXPECT_EQ(c->ReadAll(), "A>VEXO:one\r");
    clock.Advance(0.8);
    EXPECT_EQ(c->ReadAll(), "");
    clock.Advance(0.7);
    EXPECT_EQ(c->ReadAll(), "B>VEXO:two\rC>VEXO:three\r");
    // The next round starts with the first line's gap.
    clock.Advance(2);
    EXPECT_EQ(c->ReadAll(), "A>VEXO:one\r");
    // After a long prompt the feed carries on without replaying the backlog.
    clock.Advance(600);
    std::string burst = c->ReadAll();
    EXPECT_EQ(Count(burst, '\r'), 1u) << burst;
    c->Write("ignored");
    EXPECT_EQ(c->sent(), "ignored");
  }
  EXPECT_EQ(errors.count, 0);

  // A capture that is not there: reported, and the feed stays silent.
  auto missing = OpenChannel("demo:DEMO\\NOPE.CAP", "", PortMap(), clock, errors, &files);
  EXPECT_EQ(errors.last, err::kFileNotFound);
  clock.Advance(100);
  EXPECT_EQ(missing->BytesWaiting(), 0u);
  OpenChannel("demo:..\\x", "", PortMap(), clock, errors, &files);
  EXPECT_EQ(errors.last, err::kBadFileName);

  // Without station files, a DOS path is found in the delivered data: the shipped capture plays.
  LastErrorSink quiet;
  auto delivered = OpenChannel("demo:DEMO\\CAPTURE.TXT", "", PortMap(), clock, quiet);
  clock.Advance(20);
  EXPECT_NE(delivered->ReadAll().find(">"), std::string::npos);
  EXPECT_EQ(quiet.count, 0);
}
