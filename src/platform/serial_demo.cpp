// The demo feed: a capture of monitor lines played with its timing, round after round, so that
// a new station shows traffic without a radio.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/install_paths.h"
#include "platform/serial.h"

namespace platform {

namespace {

// Gap before a line without its own.
constexpr double kDefaultGapSeconds = 1;
// Shortest round, so that a capture of zero gaps cannot flood the station.
constexpr double kShortestRoundSeconds = 1;
// A feed further behind than this (the program sat in a prompt) skips the backlog.
constexpr double kLongestBacklogSeconds = 60;
// Longest line passed on; a capture line longer than the receive buffer could never arrive.
constexpr size_t kLongestLine = 1024;

struct DemoLine {
  double gap_s = kDefaultGapSeconds;
  std::string text;  // empty for a pure pause
};

// The capture's lines with their gaps; comments and blank lines left out.
std::vector<DemoLine> ParseCapture(const std::vector<std::string>& lines) {
  std::vector<DemoLine> out;
  for (const std::string& raw : lines) {
    size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    DemoLine line;
    line.text = raw;
    if (raw[0] == '+') {
      size_t blank = raw.find(' ');
      std::string number =
          raw.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
      char* end = nullptr;
      double gap = std::strtod(number.c_str(), &end);
      if (!number.empty() && end && *end == 0 && gap == gap) {
        line.gap_s = std::clamp(gap, 0.0, 86400.0);
        line.text = blank == std::string::npos ? "" : raw.substr(blank + 1);
      }
    }
    if (line.text.size() > kLongestLine) line.text.resize(kLongestLine);
    out.push_back(std::move(line));
  }
  double round_s = 0;
  for (const DemoLine& l : out) round_s += l.gap_s;
  if (!out.empty() && round_s < kShortestRoundSeconds)
    out.front().gap_s += kShortestRoundSeconds - round_s;
  return out;
}

class DemoChannel : public BufferedChannel {
 public:
  DemoChannel(const std::string& name, std::vector<DemoLine> lines, Clock& clock, ErrorSink& errors)
      : BufferedChannel(name, errors), lines_(std::move(lines)), clock_(clock) {
    last_s_ = ChannelSeconds(clock_);
    if (!lines_.empty()) due_s_ = last_s_ + lines_.front().gap_s;
  }

  bool replays() const override { return true; }

  // Nothing comes before the next line is due, unless the program has not read the last.
  double QuietSeconds() const override {
    if (lines_.empty()) return std::numeric_limits<double>::infinity();
    if (room() < kReceiveBufferBytes) return 0;
    return std::max(0.0, due_s_ - ChannelSeconds(clock_));
  }

 protected:
  void Poll() override {
    if (lines_.empty()) return;
    double now = ChannelSeconds(clock_);
    // A clock set back starts the current gap again from now.
    if (now < last_s_) due_s_ = now + lines_[next_].gap_s;
    last_s_ = now;
    if (now - due_s_ > kLongestBacklogSeconds) due_s_ = now;
    while (due_s_ <= now) {
      const std::string& text = lines_[next_].text;
      if (!text.empty()) {
        if (text.size() + 1 > room()) return;  // waits until the program reads
        Take(text + "\r");
      }
      next_ = (next_ + 1) % lines_.size();
      due_s_ += lines_[next_].gap_s;
    }
  }

 private:
  std::vector<DemoLine> lines_;
  Clock& clock_;
  size_t next_ = 0;
  double due_s_ = 0;
  double last_s_ = 0;
};

bool HostFileExists(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bool(in);
}

// The capture's text: a host path, or a station file (in the station directory, then the
// delivered data). A name with a slash is tried as a host path first.
bool ReadCapture(const std::string& file, const StationFiles* files, ErrorSink& errors,
                 std::vector<std::string>& lines) {
  LastErrorSink quiet;
  StationFiles fallback(".", FindDataDir(), quiet);
  const StationFiles& where = files ? *files : fallback;
  bool slash = file.find('/') != std::string::npos;
  std::string path;
  if (slash && HostFileExists(file)) path = file;
  if (path.empty() && IsGoodDosPath(file)) path = where.FindForRead(file);
  if (path.empty() && !slash && HostFileExists(file)) path = file;
  if (path.empty()) {
    errors.Raise(slash || IsGoodDosPath(file) ? err::kFileNotFound : err::kBadFileName);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.Raise(err::kFileNotFound);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  lines = SplitTextLines(text.str());
  return true;
}

}  // namespace

std::unique_ptr<Channel> OpenDemoChannel(const std::string& name, const std::string& file,
                                         Clock& clock, ErrorSink& errors,
                                         const StationFiles* files) {
  std::vector<std::string> lines;
  std::vector<DemoLine> capture;
  if (ReadCapture(file, files, errors, lines)) capture = ParseCapture(lines);
  return std::make_unique<DemoChannel>(name, std::move(capture), clock, errors);
}

}  // namespace platform
