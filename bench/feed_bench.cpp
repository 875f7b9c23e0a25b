// Whole-process throughput on a large feed: one file of 100 000 monitor lines from 5 000
// distinct calls, made from the kinds of frame the demo capture holds (data/demo/CAPTURE.TXT),
// with the calls, object names and positions varied so that the tables fill, churn and evict.
// Two runs of the program itself are timed, start to exit, in the same benchmark run:
//   - `vexo --decode FILE` (the batch decoder, output to /dev/null), and
//   - a headless session on simulated time with the display on, fed the same lines on a loop
//     port by a session script (in chunks that fit the receive buffer, one chunk per pass).
// Both report lines/s; the session's run also reports the decoder's rate as a multiple of it.
// Where Debian's direwolf package is installed, its command-line decoder of text lines
// (the package's one /usr/bin/decode_* program) is timed as a peer on the same file, whole process
// too, and the run reports how many times as fast `vexo --decode` is (peer_x); without it that
// figure is skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/delivered_data.h"

extern char** environ;

namespace {

constexpr int kLines = 100000;
constexpr int kCalls = 5000;
// The receive buffer of a channel holds 2048 bytes; a chunk of fed lines stays below that.
constexpr size_t kChunkBytes = 1800;

// Call number `c` as a four-character call of the demo's prefix: Q, a digit, two letters.
std::string Call(int c) {
  std::string call = "Q";
  call += char('0' + c % 10);
  call += char('A' + (c / 10) % 26);
  call += char('A' + (c / 260) % 26);
  return call;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Overwrites the hundredths of every latitude (DDMM.HHN/S) and longitude (DDDMM.HHE/W) in the
// text, so that the same station moves a little from one appearance to the next.
void MovePositions(std::string& line, int hundredths) {
  for (size_t i = 0; i + 7 < line.size(); ++i) {
    if (IsDigit(line[i]) && IsDigit(line[i + 1]) && IsDigit(line[i + 2]) && IsDigit(line[i + 3]) &&
        line[i + 4] == '.' && IsDigit(line[i + 5]) && IsDigit(line[i + 6]) &&
        (line[i + 7] == 'N' || line[i + 7] == 'S' || line[i + 7] == 'E' || line[i + 7] == 'W')) {
      line[i + 5] = char('0' + hundredths / 10);
      line[i + 6] = char('0' + hundredths % 10);
      i += 7;
    }
  }
}

// Line `i` of the feed: a capture line whose source (kept when it is no plain call, such as the
// over-long one or the noise) becomes one of kCalls calls, objects named after it.
std::string FeedLine(const std::vector<std::string>& capture, int i, unsigned& seed) {
  std::string line = capture[size_t(i) % capture.size()];
  seed = seed * 1103515245u + 12345u;
  const int c = int((seed >> 8) % kCalls);
  const std::string call = Call(c);
  const size_t gt = line.find('>');
  if (line.starts_with("VEXO DE Q3")) {
    size_t end = line.find(' ', 8);
    line.replace(8, end - 8, call);
  } else if (gt != std::string::npos && gt <= 9 && line.starts_with("Q3")) {
    size_t dash = line.find('-');
    size_t base_end = dash != std::string::npos && dash < gt ? dash : gt;
    line.replace(0, base_end, call);
  }
  // Objects: a name of nine characters after the ';' that starts the information field.
  const size_t colon = line.find(':');
  if (colon != std::string::npos && colon + 11 < line.size() && line[colon + 1] == ';') {
    std::string name = "OB" + call;
    name.resize(9, ' ');
    line.replace(colon + 2, 9, name);
  }
  MovePositions(line, (c + i / kCalls) % 100);
  return line;
}

struct Files {
  std::filesystem::path dir, feed, script;
};

// The folder MakeFiles made, if any benchmark asked for it.
std::filesystem::path g_made_dir;

const Files& MakeFiles() {
  static const Files files = [] {
    Files f;
    f.dir =
        std::filesystem::temp_directory_path() / ("vexo_feed_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(f.dir);
    std::filesystem::create_directories(f.dir);
    g_made_dir = f.dir;
    f.feed = f.dir / "feed.txt";
    f.script = f.dir / "feed.vxs";
    const auto capture = test_support::DemoCaptureLines();
    if (capture.empty()) return f;
    std::ofstream feed(f.feed, std::ios::binary), script(f.script, std::ios::binary);
    // The session starts on the delivered test configuration, so that no set-up questions come;
    // the start's notices take their Enter keys; then the feed, one chunk per pass.
    script << "keys \\r\\r\\r\nwait 1\n";
    unsigned seed = 1;
    size_t chunk = 0;
    for (int i = 0; i < kLines; ++i) {
      const std::string line = FeedLine(capture, i, seed);
      feed << line << '\n';
      if (chunk + line.size() + 1 > kChunkBytes) {
        script << "wait 0.05\n";
        chunk = 0;
      }
      script << "feed 1 " << line << '\n';
      chunk += line.size() + 1;
    }
    script << "wait 1\nquit\n";
    return f;
  }();
  return files;
}

// The peer decoder of text lines: the one decoding program the direwolf package installs in
// /usr/bin, found in the package's file list; empty when the package is not installed.
std::string PeerDecoder() {
  std::string found;
  if (FILE* list = popen("dpkg-query -L direwolf 2>/dev/null", "r")) {
    char path[4096];
    while (found.empty() && std::fgets(path, sizeof path, list)) {
      std::string_view p(path);
      if (!p.empty() && p.back() == '\n') p.remove_suffix(1);
      if (p.starts_with("/usr/bin/decode_") && access(std::string(p).c_str(), X_OK) == 0) found = p;
    }
    pclose(list);
  }
  return found;
}

// Runs `program` with `args` (output to /dev/null); the wall time from start to exit, or a
// negative number when it did not end with status 0.
double Run(const char* program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double RunProgram(const std::vector<std::string>& args) { return Run(VEXO_BINARY, args); }

double g_decode_rate = 0;

void BM_DecodeBatch(benchmark::State& state) {
  const Files& f = MakeFiles();
  double total = 0;
  for (auto _ : state) {
    double s = RunProgram({"--decode", f.feed.string()});
    if (s < 0) {
      state.SkipWithError("vexo --decode failed");
      return;
    }
    state.SetIterationTime(s);
    total += s;
  }
  g_decode_rate = double(state.iterations()) * kLines / total;
  state.counters["lines/s"] = g_decode_rate;
}
BENCHMARK(BM_DecodeBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The peer on the same file; peer_x is vexo's rate over the peer's, from the mean times of the
// runs of this one benchmark run.
void BM_PeerDecoder(benchmark::State& state) {
  const Files& f = MakeFiles();
  const std::string peer = PeerDecoder();
  if (peer.empty()) {
    state.SkipWithError("the peer decoder is not installed (Debian package direwolf)");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    double s = Run(peer.c_str(), {f.feed.string()});
    if (s < 0) {
      state.SkipWithError("the peer decoder failed");
      return;
    }
    state.SetIterationTime(s);
    total += s;
  }
  const double rate = double(state.iterations()) * kLines / total;
  state.counters["lines/s"] = rate;
  if (rate > 0 && g_decode_rate > 0) state.counters["peer_x"] = g_decode_rate / rate;
}
BENCHMARK(BM_PeerDecoder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HeadlessSessionDisplayOn(benchmark::State& state) {
  const Files& f = MakeFiles();
  double total = 0;
  for (auto _ : state) {
    const std::string dir = (f.dir / "session_station").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(VEXO_SOURCE_DATA_DIR) + "/../tests/support/CFIGtov2.VXO",
                               dir + "/CFIGtov2.VXO");
    double s = RunProgram({"--headless", "--sim-clock", "2026-12-22T12:00:00", "--port1", "loop",
                           "--dir", dir, "--script", f.script.string()});
    if (s < 0) {
      state.SkipWithError("the headless session failed");
      return;
    }
    state.SetIterationTime(s);
    total += s;
  }
  const double rate = double(state.iterations()) * kLines / total;
  state.counters["lines/s"] = rate;
  if (g_decode_rate > 0) state.counters["decode_x"] = g_decode_rate / rate;
}
BENCHMARK(BM_HeadlessSessionDisplayOn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

// The feed, its script and the session's station folder are made for this run only: they go when
// the benchmarks are done, so repeated runs leave nothing behind in the temporary folder.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  if (!g_made_dir.empty()) std::filesystem::remove_all(g_made_dir, ignored);
  return 0;
}
