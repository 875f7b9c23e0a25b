// A TNC reached over TCP that goes away and comes back: the outage is reported once (on the
// screen, and in one line naming the port and the address), the station keeps running, the channel
// reconnects and nothing already in the tables is lost; a line the old connection cut off does not
// cost the first line of the next one.
#include <gtest/gtest.h>

#include "app/receive.h"
#include "app/vexo.h"
#include "core/error_handler.h"
#include "stations/database.h"
#include "support/loopback.h"
#include "support/vexo_fixture.h"

using namespace testing_support;

namespace {

// Let the channel deliver what the peer sent, then run the receive step as the main loop does.
void ReceiveUntilKnown(VexoFixture& f, const char* call) {
  Eventually([&] {
    if (f.machine->port(1).BytesWaiting() > 0) app::Receive(*f.vexo, 1);
    return f.vexo->db().FindStation(call) >= 0;
  });
}

}  // namespace

TEST(Reconnect, TcpPeerRestartKeepsTheTables) {
  platform::NoticeRecorder notices;  // outlives the platform that tells it
  VexoFixture f;
  f.machine->set_error_sink(&f.vexo->errors());
  f.machine->set_notice_sink(&notices);
  Listener server;
  ASSERT_GE(server.fd, 0);
  int port = server.port;
  const std::string address = "tcp:127.0.0.1:" + std::to_string(port);
  auto& channel = f.machine->OpenPort(1, address, "9600");
  int peer = server.Accept(channel);
  ASSERT_GE(peer, 0);
  WriteFd(peer, "Q3ONE>VEXO:!3918.40N/07636.52W-First station\r\n");
  ReceiveUntilKnown(f, "Q3ONE");
  ASSERT_GE(f.vexo->db().FindStation("Q3ONE"), 0);

  // The peer goes away: one report, the program goes on.
  ::close(peer);
  server.Close();
  Eventually([&] {
    f.machine->port(1).BytesWaiting();
    return f.vexo->errors().last_error == 57;
  });
  EXPECT_EQ(f.vexo->errors().last_error, 57);
  EXPECT_NE(f.machine->screen().GridRow(1).find("I/O-glitch-"), std::string::npos);
  // Besides the screen's few characters, one line says which port, where and why.
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_EQ(notices.lines[0].rfind("port 1 lost: " + address + ": ", 0), 0u) << notices.lines[0];

  // It comes back on the same port; after the back-off the channel reconnects.
  Listener again(port);
  ASSERT_GE(again.fd, 0);
  f.machine->Sleep(31);
  peer = again.Accept(channel);
  ASSERT_GE(peer, 0);
  WriteFd(peer, "Q3TWO>VEXO:!3917.40N/07635.52W-Second station\r\n");
  ReceiveUntilKnown(f, "Q3TWO");
  EXPECT_GE(f.vexo->db().FindStation("Q3TWO"), 0);
  EXPECT_GE(f.vexo->db().FindStation("Q3ONE"), 0);
  EXPECT_EQ(f.vexo->errors().error_count, 1);
  ASSERT_EQ(notices.lines.size(), 2u);
  EXPECT_EQ(notices.lines[1], "port 1 back: " + address);
  ::close(peer);
}

TEST(Reconnect, LineCutByTheDropIsNotGluedToTheNextConnection) {
  VexoFixture f;
  f.machine->set_error_sink(&f.vexo->errors());
  Listener server;
  ASSERT_GE(server.fd, 0);
  int port = server.port;
  auto& channel = f.machine->OpenPort(1, "tcp:127.0.0.1:" + std::to_string(port), "9600");
  int peer = server.Accept(channel);
  ASSERT_GE(peer, 0);
  // The TNC goes away in the middle of its second line, before the station has read either.
  std::string old_bytes = "Q3ONE>VEXO:!3918.40N/07636.52W-First station\r\nQ3CUT>VEXO:!3917.4";
  WriteFd(peer, old_bytes);
  ::close(peer);
  Eventually([&] {
    channel.BytesWaiting();
    return !channel.up();
  });
  ASSERT_FALSE(channel.up());

  // It is back at once; its first line arrives before the station reads.
  f.machine->Sleep(1.1);  // the first wait
  peer = server.Accept(channel);
  ASSERT_GE(peer, 0);
  std::string new_bytes = "Q3TWO>VEXO:!3916.40N/07635.52W-Second station\r\n";
  WriteFd(peer, new_bytes);
  Eventually([&] { return channel.BytesWaiting() >= old_bytes.size() + new_bytes.size(); });
  ReceiveUntilKnown(f, "Q3TWO");
  EXPECT_GE(f.vexo->db().FindStation("Q3ONE"), 0);
  EXPECT_GE(f.vexo->db().FindStation("Q3TWO"), 0);
  EXPECT_LT(f.vexo->db().FindStation("Q3CUT"), 0);  // dropped, not decoded from half a report
  ::close(peer);
}
