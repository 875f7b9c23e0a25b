// A station on a KISS TNC and on a network feed, end to end: the initialisation stays with the
// adapter, a converse line written through the TNC command interface goes out as one frame,
// what is heard fills the tables, a feed that restarts is logged in again and the tables stay.
// The last test runs the Debian soundcard TNC as the peer.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/receive.h"
#include "app/vexo.h"
#include "platform/ax25.h"
#include "platform/kiss.h"
#include "stations/database.h"
#include "support/loopback.h"
#include "support/vexo_fixture.h"
#include "tnc/command.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"

using namespace testing_support;
namespace ax25 = platform::ax25;

extern char** environ;

namespace {

void ReceiveUntilKnown(VexoFixture& f, const char* call) {
  Eventually([&] {
    if (f.machine->port(1).BytesWaiting() > 0) app::Receive(*f.vexo, 1);
    return f.vexo->db().FindStation(call) >= 0;
  });
}

void StationOn(VexoFixture& f, const std::string& port) {
  f.machine->set_error_sink(&f.vexo->errors());
  f.vexo->settings().own_call = "Q3ME-7   ";
  f.vexo->settings().tnc_present = true;
  f.vexo->settings().tnc_port = port;
}

// The frame of a KISS data frame as the TNC got it, in monitor form.
std::string SentLine(const std::string& wire) {
  platform::KissDeframer d;
  d.Add(wire);
  std::string frame, line;
  if (!d.Next(frame) || frame.empty() || frame[0] != 0) return "no data frame";
  return ax25::MonitorLine(frame.substr(1), line) == ax25::FrameKind::kUi ? line : "not UI";
}

std::string Which(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

TEST(Links, KissStationSendsThroughTheCommandInterfaceAndHears) {
  VexoFixture f;
  Listener tnc;
  ASSERT_GE(tnc.fd, 0);
  const std::string name = "kiss-tcp:127.0.0.1:" + std::to_string(tnc.port);
  StationOn(f, name);
  auto& channel = f.machine->OpenPort(1, name, "9600");
  int peer = tnc.Accept(channel);
  ASSERT_GE(peer, 0);
  tnc::InitTncs(*f.vexo);
  tnc::CtrlC(*f.vexo, tnc::Tnc::k1);
  tnc::Command(*f.vexo, tnc::Tnc::k1, "UN VEXO VIA WIDE1-1");
  tnc::Command(*f.vexo, tnc::Tnc::k1, "conv");
  // The initialisation is answered by the adapter: the TNC gets only the frame.
  tnc::Command(*f.vexo, tnc::Tnc::k1, "|A>status from the station");
  const std::string wire = ReadFdUntil(peer, "station\xC0");
  EXPECT_EQ(wire[0], platform::kFend);
  EXPECT_EQ(SentLine(wire), "Q3ME-7>VEXO,WIDE1-1:>status from the station");

  std::string heard;
  ASSERT_TRUE(ax25::BuildUiFrame("Q3DX", "VEXO", {}, "!4903.50N/07201.75W-heard", heard));
  WriteFd(peer, platform::KissDataFrame(heard));
  ReceiveUntilKnown(f, "Q3DX");
  EXPECT_GE(f.vexo->db().FindStation("Q3DX"), 0);
  ::close(peer);
}

TEST(Links, NetFeedRestartIsLoggedInAgainAndKeepsTheTables) {
  VexoFixture f;
  Listener server;
  ASSERT_GE(server.fd, 0);
  const int port = server.port;
  const std::string name = "net:127.0.0.1:" + std::to_string(port);
  StationOn(f, name);
  f.machine->port_map().net = {.call = "Q3ME-7", .passcode = "-1", .filter = ""};
  auto& channel = f.machine->OpenPort(1, name, "");
  int peer = server.Accept(channel);
  ASSERT_GE(peer, 0);
  const std::string login = "user Q3ME-7 pass -1 vers VEXO " VEXO_VERSION "\r\n";
  EXPECT_EQ(ReadFdUntil(peer, "\r\n"), login);
  tnc::InitTncs(*f.vexo);
  WriteFd(peer, "# server 1\r\nQ3ONE>VEXO,TCPIP*:!3918.40N/07636.52W-First station\r\n");
  ReceiveUntilKnown(f, "Q3ONE");
  ASSERT_GE(f.vexo->db().FindStation("Q3ONE"), 0);

  ::close(peer);
  server.Close();
  Eventually([&] {
    f.machine->port(1).BytesWaiting();
    return !f.machine->port(1).up();
  });
  Listener again(port);
  ASSERT_GE(again.fd, 0);
  f.machine->Sleep(31);
  peer = again.Accept(channel);
  ASSERT_GE(peer, 0);
  // A report due meanwhile goes nowhere: the feed is receive-only.
  tnc::Command(*f.vexo, tnc::Tnc::k1, ">status");
  WriteFd(peer, "Q3TWO>VEXO,TCPIP*:!3917.40N/07635.52W-Second station\r\n");
  ReceiveUntilKnown(f, "Q3TWO");
  EXPECT_GE(f.vexo->db().FindStation("Q3TWO"), 0);
  EXPECT_GE(f.vexo->db().FindStation("Q3ONE"), 0);
  EXPECT_EQ(ReadFdUntil(peer, "\r\n"), login);
  pollfd p{peer, POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 50), 0) << "the receive-only feed sent more than its login";
  ::close(peer);
}

// The Debian soundcard TNC, without a sound device: it hears a packet from generated audio on
// its standard input and reports what it is given on its KISS TCP port as sent.
TEST(Links, SoundcardTncPeer) {
  const std::string direwolf = Which("direwolf"), gen_packets = Which("gen_packets");
  if (direwolf.empty() || gen_packets.empty())
    GTEST_SKIP() << "the soundcard TNC (Debian package direwolf) is not installed; "
                    "scripts/deps.sh test installs it";
  ScratchDir dir;
  const std::string packets = dir.path() + "/packets.txt", audio = dir.path() + "/packets.wav";
  const std::string config = dir.path() + "/tnc.conf", out = dir.path() + "/tnc.out";
  { std::ofstream(packets) << "Q3DW-1>VEXO,RELAY*,WIDE2-2:!4903.50N/07201.75W-heard by the peer"; }
  const std::string make =
      "'" + gen_packets + "' -r 44100 -o '" + audio + "' '" + packets + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "gen_packets could not make the audio";
  int kiss_port = 0;
  {
    Listener probe;  // a free port for the TNC
    kiss_port = probe.port;
  }
  std::ofstream(config) << "ADEVICE stdin null\nCHANNEL 0\nMYCALL Q3DW\nMODEM 1200\nKISSPORT "
                        << kiss_port << "\nAGWPORT 0\n";

  int audio_pipe[2];
  ASSERT_EQ(::pipe(audio_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, audio_pipe[0], 0);
  posix_spawn_file_actions_addclose(&actions, audio_pipe[1]);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = {direwolf, "-c", config, "-t", "0", "-r", "44100", "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, direwolf.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(audio_pipe[0]);
  if (spawned != 0) {
    ::close(audio_pipe[1]);
    GTEST_SKIP() << "the soundcard TNC could not be started";
  }
  auto output = [&] {
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Stop {
    pid_t pid;
    int fd;
    ~Stop() {
      ::close(fd);
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } stop{pid, audio_pipe[1]};
  if (!Eventually([&] { return output().find("KISS TCP client") != std::string::npos; }))
    GTEST_SKIP() << "the soundcard TNC did not open its KISS port: " << output();

  VexoFixture f;
  const std::string name = "kiss-tcp:127.0.0.1:" + std::to_string(kiss_port);
  StationOn(f, name);
  auto& channel = f.machine->OpenPort(1, name, "");
  ASSERT_TRUE(Eventually([&] {
    channel.BytesWaiting();
    return channel.up();
  }));
  tnc::InitTncs(*f.vexo);

  // Receiving: the audio reaches the TNC only now that the station listens.
  std::ifstream wav(audio, std::ios::binary);
  const std::string samples(std::istreambuf_iterator<char>(wav), {});
  ASSERT_EQ(::write(audio_pipe[1], samples.data(), samples.size()), long(samples.size()));
  ReceiveUntilKnown(f, "Q3DW-1");
  EXPECT_GE(f.vexo->db().FindStation("Q3DW-1"), 0) << output();
  bool kept = false;  // the raw line as the TNC heard it, its repeated digipeater marked
  for (int slot = 0; slot < tnc::Receiver::kRingUsed; ++slot)
    kept = kept || f.vexo->receiver().ring(slot) ==
                       "Q3DW-1>VEXO,RELAY*,WIDE2-2:!4903.50N/07201.75W-heard by the peer";
  EXPECT_TRUE(kept);

  // Sending: a converse line through the command interface is reported by the TNC as sent.
  tnc::CtrlC(*f.vexo, tnc::Tnc::k1);
  tnc::Command(*f.vexo, tnc::Tnc::k1, "UN VEXO VIA WIDE1-1");
  tnc::Command(*f.vexo, tnc::Tnc::k1, "conv");
  tnc::Command(*f.vexo, tnc::Tnc::k1, ">sent through the soundcard TNC");
  // The TNC keys up only while its audio input runs: silence keeps it running.
  ::fcntl(audio_pipe[1], F_SETFL, O_NONBLOCK);
  const std::string silence(4096, '\0');
  EXPECT_TRUE(Eventually([&] {
    (void)!::write(audio_pipe[1], silence.data(), silence.size());
    return output().find("Q3ME-7>VEXO,WIDE1-1:>sent through the soundcard TNC") !=
           std::string::npos;
  })) << output();
}
