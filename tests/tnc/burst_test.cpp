// Bursts longer than a receive buffer: lines arrive whole or not at all, never cut and glued to
// the next, on a loop port and from gpsd over TCP.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"
#include "support/vexo_fixture.h"
#include "tnc/receiver.h"

using namespace testing_support;

namespace {

// 20 000 RMC sentences, each its own (the time and the checksum field count up), without their
// line ends.
std::vector<std::string> Sentences() {
  std::vector<std::string> out;
  for (int i = 0; i < 20000; ++i) {
    char s[96];
    std::snprintf(s, sizeof s,
                  "$GPRMC,%06d,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*%02X", i,
                  i % 256);
    out.emplace_back(s);
  }
  return out;
}

}  // namespace

TEST(Burst, TwentyThousandLinesAtOnceOnALoopPortComeWholeOrNotAtAll) {
  VexoFixture f;
  auto& channel = f.machine->OpenPort(1, "loop", "4800");
  const std::vector<std::string> sent = Sentences();
  const std::set<std::string> whole(sent.begin(), sent.end());
  // Sent in pieces that end anywhere in a line, faster than the station reads: what the station
  // takes in is read as the receiver reads it, dropping the start of a line the buffer cut.
  std::string all;
  for (const std::string& s : sent) all += s + "\r\n";
  std::string taken;
  unsigned cuts = 0;
  auto read = [&] {
    if (channel.cuts() != cuts) {
      cuts = channel.cuts();
      taken.resize(taken.find_last_of("\r\n") + 1);
    }
    taken += channel.ReadAll();
  };
  for (size_t at = 0, piece = 0; at < all.size(); at += 997, ++piece) {
    f.machine->FeedPort(1, all.substr(at, 997));
    if (piece % 7 == 6) read();
  }
  read();
  size_t lines = 0;
  for (size_t start = 0, end; (end = taken.find_first_of("\r\n", start)) != std::string::npos;
       start = end + 1) {
    if (end == start) continue;
    ++lines;
    const std::string line = taken.substr(start, end - start);
    EXPECT_TRUE(whole.count(line)) << "not a sentence: " << line;
  }
  EXPECT_GT(lines, 1000u);
  EXPECT_GT(channel.cut_lines(), 0u);
  // And through the receiver: every line it gives is a sentence.
  for (size_t at = 0; at < 40 * 997; at += 997) f.machine->FeedPort(1, all.substr(at, 997));
  auto& rx = f.vexo->receiver();
  while (rx.LineDue(1) || channel.BytesWaiting() > 0) {
    const std::string line(rx.ReadLine(1));
    if (!line.empty()) {
      EXPECT_TRUE(whole.count(line)) << "not a sentence: " << line;
    }
  }
}

TEST(Burst, TwentyThousandSentencesAtOnceFromGpsdComeWhole) {
  VexoFixture f;
  Listener gpsd;
  ASSERT_GE(gpsd.fd, 0);
  auto& channel = f.machine->OpenPort(2, "gpsd:127.0.0.1:" + std::to_string(gpsd.port), "4800");
  int peer = gpsd.Accept(channel);
  ASSERT_GE(peer, 0);
  ReadFdUntil(peer, "\n");
  const std::vector<std::string> sent = Sentences();
  std::string all = "{\"class\":\"VERSION\"}\n";
  for (const std::string& s : sent) all += s + "\n";
  // All at once: the writer blocks while the station has not read, as gpsd's socket does.
  std::thread writer([&] {
    for (size_t at = 0; at < all.size();) {
      long n = ::write(peer, all.data() + at, all.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
  });
  std::string received;
  size_t lines = 0;
  Eventually([&] {
    std::string bytes = channel.ReadAll();
    for (char c : bytes) lines += c == '\r';
    received += bytes;
    return lines >= sent.size();
  });
  writer.join();
  ::close(peer);
  std::vector<std::string> got;
  for (size_t start = 0, cr; (cr = received.find('\r', start)) != std::string::npos; start = cr + 1)
    got.push_back(received.substr(start, cr - start));
  ASSERT_EQ(got.size(), sent.size());
  EXPECT_EQ(got, sent);
  EXPECT_EQ(channel.cut_lines(), 0u);
}
