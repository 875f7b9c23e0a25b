// A station under a flood: a TNC over TCP (a local listening socket) that sends 1000 lines a
// second, each the status text of a station not heard before (every one plays alert 6 twice),
// while keys arrive every 20 ms. The program runs its main loop on the real clock for 10 s of
// wall time headless (the feed stops a second after that); reported are the keys handled per second
// (of 50 offered), the slowest key (from its arrival to its dispatch), the lines decoded per second
// and the periodic passes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/vexo.h"
#include "platform/headless.h"
#include "tnc/receiver.h"

namespace {

using Steady = std::chrono::steady_clock;

double Since(Steady::time_point t0) {
  return std::chrono::duration<double>(Steady::now() - t0).count();
}

// Accepts the station's connection and writes `rate` new-station status lines a second, in
// bursts every 10 ms, for `limit_s` seconds after `Start()`; what the station sends is read and
// dropped.
class Feeder {
 public:
  Feeder(int rate, double limit_s) : rate_(rate), limit_s_(limit_s) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_fd_, 1);
    socklen_t len = sizeof a;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Feeder() {
    stop_ = true;
    thread_.join();
    ::close(listen_fd_);
  }
  int port() const { return port_; }
  long sent() const { return sent_; }

 private:
  void Run() {
    int peer = -1;
    while (!stop_ && peer < 0) {
      pollfd p{listen_fd_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) peer = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    const auto start = Steady::now();
    long n = 0;
    char line[96];
    std::string burst;
    while (!stop_) {
      const long due = long(std::min(Since(start), limit_s_) * rate_);
      burst.clear();
      for (; n < due; ++n) {
        std::snprintf(line, sizeof line, "F%05ld>VEXO,WIDE2-1:>Flood station %ld on the air\r\n",
                      n % 100000, n);
        burst += line;
      }
      if (!burst.empty() && ::send(peer, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) sent_ = n;
      char sink[4096];
      while (::recv(peer, sink, sizeof sink, MSG_DONTWAIT) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (peer >= 0) ::close(peer);
  }

  int rate_;
  double limit_s_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0};
  std::thread thread_;
};

void BM_FloodKeys(benchmark::State& state) {
  const int rate = int(state.range(0));
  const double seconds = double(state.range(1));
  constexpr double kKeyGap = 0.02;  // keys arrive 50 a second
  char tmpl[] = "/tmp/vexo-flood-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (auto _ : state) {
    // The feed stops with the measurement, so that a pass that never gives way still ends.
    Feeder feeder(rate, seconds + 1);
    platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(),
                               std::make_unique<platform::SystemClock>(), dir,
                               VEXO_SOURCE_DATA_DIR);
    core::Options options;
    options.port2 = "NONE";
    app::Vexo vexo(machine, options);
    machine.OpenPort(1, "tcp:127.0.0.1:" + std::to_string(feeder.port()), "9600");
    // Connected and receiving before the measurement starts.
    const auto warm = Steady::now();
    while (machine.port(1).BytesWaiting() == 0 && Since(warm) < 5) vexo.MainLoopPass();

    long offered = 0, handled = 0, lines = 0;
    int last_counter = vexo.receiver().packet_counter;
    double slowest = 0;
    const long periodic0 = vexo.loop().periodic_passes;
    const auto t0 = Steady::now();
    Steady::time_point pushed;
    bool waiting = false;
    while (Since(t0) < seconds) {
      if (!waiting && Since(t0) >= offered * kKeyGap) {
        machine.PushKey(
            platform::Extended(offered % 2 ? platform::scan::kLeft : platform::scan::kRight));
        pushed = Steady::now();
        waiting = true;
        ++offered;
      }
      vexo.MainLoopPass();
      if (waiting && !machine.KeysQueued()) {
        slowest = std::max(slowest, Since(pushed));
        waiting = false;
        ++handled;
      }
      // The channel-load sample starts the packet counter again every 15 s.
      const int counter = vexo.receiver().packet_counter;
      lines += counter >= last_counter ? counter - last_counter : counter;
      last_counter = counter;
    }
    const double wall = Since(t0);  // longer than asked when a pass did not give way
    state.counters["wall_s"] = wall;
    state.counters["keys_offered_per_s"] = double(offered) / wall;
    state.counters["keys_handled_per_s"] = double(handled) / wall;
    state.counters["slowest_key_s"] = slowest;
    state.counters["lines_sent_per_s"] = double(feeder.sent()) / wall;
    state.counters["lines_decoded_per_s"] = double(lines) / wall;
    state.counters["periodic_passes"] = double(vexo.loop().periodic_passes - periodic0);
  }
  std::string cmd = "rm -rf '" + dir + "'";
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

}  // namespace

BENCHMARK(BM_FloodKeys)->Args({1000, 10})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
