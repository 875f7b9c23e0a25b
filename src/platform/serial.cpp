// Port names, the receive buffer, the outage and back-off rule shared by devices and TCP, and the
// channels without a device (loop, NONE).
#include "platform/serial.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

// How much of what was sent a channel remembers; trimmed by half when it grows past this.
constexpr size_t kSentKeepBytes = 1 << 20;
// A device that stayed up this long starts its next outage with the shortest wait again.
constexpr double kStableSeconds = 30;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// No port: nothing arrives unless fed, and what is written goes nowhere but the record.
class NoneChannel : public BufferedChannel {
 public:
  NoneChannel(std::string name, ErrorSink& errors, bool unavailable)
      : BufferedChannel(std::move(name), errors), unavailable_(unavailable) {}
  bool is_none() const override { return true; }
  bool unavailable() const override { return unavailable_; }

 private:
  bool unavailable_;
};

// A channel without a device for scripts and tests: it receives what is fed and keeps what is
// written.
class LoopChannel : public BufferedChannel {
 public:
  using BufferedChannel::BufferedChannel;
};

// "HOST:PORT" (HOST possibly in brackets) into its parts; false when malformed.
bool SplitHostPort(std::string_view text, std::string& host, std::string& port) {
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view h = text.substr(0, colon), p = text.substr(colon + 1);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  if (h.empty() || p.empty() || p.size() > 5) return false;
  long value = 0;
  for (char c : p) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return false;
  host = std::string(h);
  port = std::string(p);
  return true;
}

// The KISS TCP port of a soundcard TNC, when the name leaves it out.
constexpr std::string_view kKissTcpPort = "8001";

// "HOST:PORT", or "HOST" alone (a name, an IPv4 address or a bracketed IPv6 address) with the
// default port.
bool SplitHostPortOrDefault(std::string_view text, std::string_view default_port, std::string& host,
                            std::string& port) {
  if (SplitHostPort(text, host, port)) return true;
  std::string_view h = text;
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') {
    h = h.substr(1, h.size() - 2);
  } else if (h.find(':') != std::string_view::npos) {
    return false;
  }
  if (h.empty()) return false;
  host = std::string(h);
  port = std::string(default_port);
  return true;
}

}  // namespace

const std::string& Channel::problem() const {
  static const std::string kNone;
  return kNone;
}

bool IsNoPort(std::string_view name) {
  name = Trim(name);
  return name.empty() || Upper(name) == "NONE";
}

std::string DevicePath(std::string_view name, const PortMap& map) {
  name = Trim(name);
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string upper = Upper(name);
  if (upper.size() == 5 && upper.back() == ':') upper.pop_back();
  if (upper.size() == 4 && upper.compare(0, 3, "COM") == 0 && upper[3] >= '1' && upper[3] <= '4')
    return map.com[upper[3] - '1'];
  return "";
}

int BaudFromText(std::string_view speed) {
  static constexpr int kRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  speed = Trim(speed);
  if (speed.empty() || speed.size() > 6) return 4800;
  int value = 0;
  for (char c : speed) {
    if (c < '0' || c > '9') return 4800;
    value = value * 10 + (c - '0');
  }
  for (int rate : kRates)
    if (rate == value) return rate;
  return 4800;
}

double ChannelSeconds(const Clock& clock) {
  if (clock.simulated()) {
    // The program's own offset (set from the GPS) is taken out, so a clock correction does not
    // look like time passing.
    DateTime t = clock.Now();
    return double(DaysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
           t.minute * 60.0 + t.second - clock.offset_s();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

unsigned long NoticeRateLimit::Note(double now_s) {
  ++untold_;
  // A clock set back counts as a minute gone.
  const bool same_minute = told_ && now_s - window_s_ < kGapSeconds && now_s >= window_s_;
  if (!same_minute) {
    told_ = true;
    window_s_ = now_s;
    in_window_ = 0;
  }
  if (in_window_ >= burst_) return 0;
  ++in_window_;
  const unsigned long n = untold_;
  untold_ = 0;
  return n;
}

// ---- BufferedChannel ----

BufferedChannel::BufferedChannel(std::string name, ErrorSink& errors)
    : errors_(errors), name_(std::move(name)) {
  buffer_.reserve(kReceiveBufferBytes);
}

size_t BufferedChannel::BytesWaiting() {
  Poll();
  return buffer_.size();
}

std::string BufferedChannel::ReadAll() {
  Poll();
  std::string out;
  if (earlier_bytes_ > 0) {
    // What a lost connection left comes out alone; the next connection's bytes wait.
    out = buffer_.substr(0, earlier_bytes_);
    buffer_.erase(0, earlier_bytes_);
    earlier_bytes_ = 0;
    overflowed_ = false;
    return out;
  }
  out.swap(buffer_);
  buffer_.reserve(kReceiveBufferBytes);
  overflowed_ = false;
  return out;
}

void BufferedChannel::Write(std::string_view bytes) {
  if (sent_.size() + bytes.size() > kSentKeepBytes) {
    size_t keep = kSentKeepBytes / 2;
    if (sent_.size() > keep) sent_.erase(0, sent_.size() - keep);
  }
  sent_.append(bytes);
  for (char c : bytes) lines_written_ += c == '\r';
  Send(bytes);
}

void BufferedChannel::SetDtr(bool on) {
  dtr_ = on;
  ApplyModemLines();
}

void BufferedChannel::SetRts(bool on) {
  rts_ = on;
  ApplyModemLines();
}

void BufferedChannel::Take(std::string_view bytes) {
  constexpr std::string_view kLineEnds = "\r\n";
  if (skipping_to_line_end_) {
    // The rest of a line that a full buffer cut, up to and with its line end.
    const size_t end = bytes.find_first_of(kLineEnds);
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
    skipping_to_line_end_ = false;
  }
  const size_t n = std::min(bytes.size(), room());
  if (n == bytes.size()) {
    buffer_.append(bytes);
    return;
  }
  // Full: whole lines only. The line that does not fit goes, and so does what came before it of
  // the same line.
  const std::string_view fits = bytes.substr(0, n);
  const size_t last_end = fits.find_last_of(kLineEnds);
  if (last_end != std::string_view::npos) {
    buffer_.append(fits.substr(0, last_end + 1));
  } else {
    const size_t held_end = buffer_.find_last_of(kLineEnds);
    if (held_end != std::string::npos) {
      buffer_.resize(held_end + 1);
    } else {
      // The whole buffer is the start of the cut line, and the reader may hold more of it.
      buffer_.clear();
      ++cuts_;
    }
    earlier_bytes_ = std::min(earlier_bytes_, buffer_.size());
  }
  ++cut_lines_;
  // What is left after the cut line's end cannot fit either. When the lost bytes end within a
  // line, the next bytes start by finishing it; a device that hands whole lines loses whole
  // lines only.
  const char last = bytes.back();
  skipping_to_line_end_ = last != '\r' && last != '\n';
  Overflowed();
}

void BufferedChannel::Overflowed() {
  if (overflowed_) return;
  overflowed_ = true;
  errors_.Raise(err::kCommOverflow);
}

void BufferedChannel::EndConnection() {
  earlier_bytes_ = buffer_.size();
  ++connection_;
}

// ---- FdChannel ----

FdChannel::FdChannel(std::string name, Clock& clock, ErrorSink& errors, NoticeSink* notices)
    : BufferedChannel(std::move(name), errors),
      clock_(clock),
      notices_(notices),
      made_at_(ChannelSeconds(clock)) {}

void FdChannel::Tell(const std::string& line) {
  if (notices_) notices_->Notice(line);
}

FdChannel::~FdChannel() { CloseFd(); }

void FdChannel::CloseFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FdChannel::Start() { TryOpen(); }

void FdChannel::Drop(std::string_view why) {
  if (state_ != State::kDown) Fail(Label() + ": " + std::string(why), 0);
}

void FdChannel::TryOpen() {
  errno = 0;
  failure_.clear();
  Attempt result = Open();
  if (result == Attempt::kUp) {
    Up();
  } else if (result == Attempt::kPending) {
    state_ = State::kPending;
    pending_since_ = ChannelSeconds(clock_);
  } else {
    Fail(failure_, errno);
  }
}

ChannelStats FdChannel::stats() const {
  ChannelStats s = BufferedChannel::stats();
  s.frames_sent = lines_sent_;
  s.reconnects = reconnects_;
  if (state_ != State::kUp) {
    const double now = ChannelSeconds(clock_);
    s.down_s = std::max(0.0, now - (down_since_ < 0 ? made_at_ : down_since_));
  }
  return s;
}

void FdChannel::Up() {
  if (stood_) ++reconnects_;
  state_ = State::kUp;
  if (outage_reported_) Tell((stood_ ? "back: " : "up: ") + Label());
  outage_reported_ = false;
  stood_ = true;
  up_since_ = ChannelSeconds(clock_);
  if (!dtr() || !rts()) ApplyModemLines();
  Connected();
  FlushPending();
}

void FdChannel::Fail(const std::string& what, int error_number) {
  CloseFd();
  double now = ChannelSeconds(clock_);
  if (state_ == State::kUp) {
    if (now - up_since_ >= kStableSeconds) retry_s_ = kFirstRetrySeconds;
    EndConnection();
    down_since_ = now;
  }
  state_ = State::kDown;
  next_attempt_ = now + retry_s_;
  retry_s_ = std::min(retry_s_ * 2, kLongestRetrySeconds);
  pending_write_.clear();
  std::string text = what.empty() ? Label() : what;
  if (error_number != 0) text += std::string(": ") + std::strerror(error_number);
  set_problem(text);
  // The state is settled before the handler runs, so a handler that tries again finds a
  // channel waiting for its next attempt.
  if (!outage_reported_) {
    outage_reported_ = true;
    Tell((stood_ ? "lost: " : "down: ") + text);
    errors_.Raise(err::kDeviceIo);
  }
}

void FdChannel::Advance() {
  double now = ChannelSeconds(clock_);
  if (state_ == State::kDown) {
    // A clock set back must not postpone the next attempt beyond the longest wait.
    if (next_attempt_ - now > kLongestRetrySeconds) next_attempt_ = now;
    if (now >= next_attempt_) TryOpen();
  }
  if (state_ == State::kPending) {
    errno = 0;
    failure_.clear();
    Attempt result = Progress();
    if (result == Attempt::kUp) {
      Up();
    } else if (result == Attempt::kFailed) {
      Fail(failure_, errno);
    } else if (now - pending_since_ > connect_timeout_s_ || now < pending_since_) {
      Fail("", ETIMEDOUT);
    }
  }
}

void FdChannel::Poll() {
  Advance();
  if (state_ != State::kUp) return;
  FlushPending();
  if (state_ == State::kUp) ReadAvailable();
}

void FdChannel::ReadAvailable() {
  char chunk[kReceiveBufferBytes];
  // Only what the buffer has room for: the rest stays with the operating system until the
  // program has read the buffer, so nothing is lost and a flood cannot hold the loop.
  while (room() > held_back()) {
    long n = ::read(fd_, chunk, room() - held_back());
    if (n > 0) {
      Deliver(std::string_view(chunk, size_t(n)));
      // A connection that delivers is a good one: its loss is retried quickly again.
      if (quick_retry_after_data_) retry_s_ = kFirstRetrySeconds;
    } else if (n == 0) {
      // End of file: a TCP peer closed, or a terminal hung up.
      Fail(Label() + ": closed", 0);
      return;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return;
    } else {
      Fail("", errno);
      return;
    }
  }
}

long FdChannel::WriteFd(const char* bytes, size_t n) { return ::write(fd_, bytes, n); }

void FdChannel::Send(std::string_view bytes) {
  Advance();
  if (state_ == State::kDown) return;
  size_t n = std::min(bytes.size(),
                      kPendingWriteBytes - std::min(kPendingWriteBytes, pending_write_.size()));
  pending_write_.append(bytes.substr(0, n));
  if (state_ == State::kUp) FlushPending();
}

void FdChannel::FlushPending() {
  while (!pending_write_.empty() && state_ == State::kUp) {
    long n = WriteFd(pending_write_.data(), pending_write_.size());
    if (n > 0) {
      // Only what reached the device counts as sent (not what a lost connection dropped).
      for (size_t i = 0; i < size_t(n); ++i) lines_sent_ += pending_write_[i] == '\r';
      pending_write_.erase(0, size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;  // the device takes the rest on a later look
    } else {
      Fail("", n < 0 ? errno : EIO);
      return;
    }
  }
}

// ---- Opening by name ----

std::string PortNameProblem(std::string_view name, const PortMap& map) {
  if (IsNoPort(name)) return "";
  const std::string_view trimmed = Trim(name);
  const std::string upper = Upper(trimmed);
  std::string host, port;
  auto wrong = [&](std::string_view why) {
    return "\"" + std::string(name) + "\" " + std::string(why);
  };
  if (upper == "LOOP") return "";
  if (upper.rfind("DEMO:", 0) == 0)
    return trimmed.size() > 5 ? "" : wrong("names no capture file (demo:FILE)");
  if (upper.rfind("KISS-TCP:", 0) == 0)
    return SplitHostPortOrDefault(trimmed.substr(9), kKissTcpPort, host, port)
               ? ""
               : wrong("is no address (kiss-tcp:HOST[:PORT])");
  if (upper.rfind("KISS:", 0) == 0)
    return DevicePath(trimmed.substr(5), map).empty() ? wrong("names no device (kiss:DEVICE)") : "";
  if (upper.rfind("NET:", 0) == 0)
    return SplitHostPort(trimmed.substr(4), host, port) ? ""
                                                        : wrong("is no address (net:HOST:PORT)");
  if (upper.rfind("SIM:", 0) == 0)
    return IsSimKind(std::string(trimmed.substr(4)))
               ? ""
               : wrong("is no simulated TNC (sim:tnc2 or sim:aea[,noecho][,log=FILE][+demo:FILE])");
  if (upper.rfind("GPSD:", 0) == 0) return "";
  if (upper.rfind("TCP:", 0) == 0)
    return SplitHostPort(trimmed.substr(4), host, port) ? ""
                                                        : wrong("is no address (tcp:HOST:PORT)");
  if (!DevicePath(trimmed, map).empty()) return "";
  return wrong("is no port name");
}

std::unique_ptr<Channel> OpenChannel(const std::string& name, const std::string& speed,
                                     const PortMap& map, Clock& clock, ErrorSink& errors,
                                     const StationFiles* files, NoticeSink* notices) {
  if (IsNoPort(name)) return std::make_unique<NoneChannel>(name, errors, false);
  std::string_view trimmed = Trim(name);
  std::string upper = Upper(trimmed);
  if (upper == "LOOP") return std::make_unique<LoopChannel>(name, errors);
  if (upper.rfind("DEMO:", 0) == 0 && trimmed.size() > 5)
    return OpenDemoChannel(name, std::string(trimmed.substr(5)), clock, errors, files);
  if (upper.rfind("KISS-TCP:", 0) == 0) {
    std::string host, port;
    if (SplitHostPortOrDefault(trimmed.substr(9), kKissTcpPort, host, port))
      return OpenKissAdapter(name, OpenTcpChannel(name, host, port, clock, errors, notices), clock,
                             errors, notices);
  } else if (upper.rfind("KISS:", 0) == 0) {
    std::string path = DevicePath(trimmed.substr(5), map);
    if (!path.empty())
      return OpenKissAdapter(
          name, OpenDeviceChannel(name, path, BaudFromText(speed), clock, errors, notices), clock,
          errors, notices);
  } else if (upper.rfind("NET:", 0) == 0) {
    std::string host, port;
    if (SplitHostPort(trimmed.substr(4), host, port))
      return OpenNetFeed(name, OpenTcpChannel(name, host, port, clock, errors, notices), map.net,
                         clock, errors, notices);
  } else if (upper.rfind("SIM:", 0) == 0) {
    if (auto sim = OpenSimChannel(name, std::string(trimmed.substr(4)), clock, errors, files))
      return sim;
  } else if (upper.rfind("GPSD:", 0) == 0) {
    std::string host = "localhost", port = "2947";
    std::string_view rest = trimmed.substr(5);
    if (!rest.empty() && !SplitHostPort(rest, host, port)) host = std::string(rest);
    return OpenGpsdChannel(name, host, port, clock, errors, notices);
  } else if (upper.rfind("TCP:", 0) == 0) {
    std::string host, port;
    if (SplitHostPort(trimmed.substr(4), host, port))
      return OpenTcpChannel(name, host, port, clock, errors, notices);
  } else {
    std::string path = DevicePath(trimmed, map);
    if (!path.empty())
      return OpenDeviceChannel(name, path, BaudFromText(speed), clock, errors, notices);
  }
  auto none = std::make_unique<NoneChannel>(name, errors, true);
  errors.Raise(err::kDeviceUnavailable);
  return none;
}

}  // namespace platform
