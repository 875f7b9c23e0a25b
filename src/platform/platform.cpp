#include "platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/exit.h"
#include "platform/stop.h"

extern char** environ;

namespace platform {

namespace {
// How long one idle slice of a key wait lasts.
constexpr double kWaitSliceSeconds = 0.05;
constexpr double kTimeEpsilonSeconds = 1e-9;
}  // namespace

void TellTerminal(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void Platform::PortNotices::Notice(std::string_view line) {
  if (p_.notices_) p_.notices_->Notice("port " + std::to_string(n_) + " " + std::string(line));
}

void Platform::PortNotices::StatusNotice(std::string_view line) {
  if (p_.notices_)
    p_.notices_->StatusNotice("port " + std::to_string(n_) + " " + std::string(line));
}

Platform::Platform(std::unique_ptr<FrontEnd> front_end, std::unique_ptr<Clock> clock,
                   const std::string& station_dir, const std::string& data_dir)
    : errors_(&fallback_errors_),
      front_end_(std::move(front_end)),
      clock_(std::move(clock)),
      files_(station_dir, data_dir, forward_errors_) {
  // A window brings a pointer; start-up asks for it before the first events arrive.
  mouse_.present = front_end_->windowed();
}

Platform::~Platform() = default;

double Platform::Monotonic() const {
  if (clock_->simulated()) return sim_elapsed_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Platform::PumpInput(double timeout_s) {
  // The web's turn comes first, so that what it queued is there for this look; the wait then
  // ends when a request comes in.
  if (web_) timeout_s = std::min(timeout_s, web_->Serve(*this, web_responder_));
  front_end_->Pump(*this, timeout_s, WaitFds());
}

bool Platform::StartWeb(const WebAddress& address, const std::string& token, std::string& error) {
  web_ = WebServer::Start(address, token, error);
  if (!web_) return false;
  mouse_.present = true;
  return true;
}

const std::vector<int>& Platform::WaitFds() {
  // Reused on every pass, so that the idle wait allocates nothing once the station runs.
  wait_fds_.clear();
  for (auto& p : ports_)
    if (p && p->fd() >= 0) wait_fds_.push_back(p->fd());
  if (web_) wait_fds_.push_back(web_->wake_fd());
  return wait_fds_;
}

Key Platform::InKey() {
  PumpInput(0);
  if (stopping_) return {};
  if (StopRequested() != 0) throw StopRequest{};
  if (keys_.empty() && script_ && !script_ended_ && !InScriptWait())
    script_ended_ = !script_->Advance(*this);
  if (keys_.empty() && script_ended_ && !front_end_->windowed()) {
    if (in_key_wait_)
      throw ProgramExit(2, "vexo: the script ended while the program was waiting for a key");
    throw ProgramExit(0, "");
  }
  if (keys_.empty()) return {};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void Platform::FlushKeys() {
  // Keys a script typed are meant for the program, so only keys from the keyboard are dropped.
  PumpInput(0);
  if (!script_) keys_.clear();
}

Key Platform::WaitKey(double timeout_s) {
  bool outer = in_key_wait_;
  in_key_wait_ = true;
  double start = Monotonic();
  Key k;
  try {
    for (;;) {
      k = InKey();
      if (!k.empty() || stopping_) break;
      double left = timeout_s < 0 ? kWaitSliceSeconds : timeout_s - (Monotonic() - start);
      // A remainder below the clock's resolution at this time of the run would never be used
      // up: adding it leaves the simulated time as it was.
      if (left <= kTimeEpsilonSeconds) break;
      Idle(std::min(left, kWaitSliceSeconds));
    }
  } catch (...) {
    in_key_wait_ = outer;
    throw;
  }
  in_key_wait_ = outer;
  return k;
}

std::string Platform::InputLine(int row, int column, int colour, int max_length) {
  std::string text;
  int width = std::max(1, std::min(max_length + 1, Screen::kColumns - column + 1));
  // Only the typed text, the cursor and one cell behind it (what a backspace leaves) are
  // painted, so a frame drawn round the field keeps its sides.
  auto show = [&](std::string shown) {
    shown.resize(std::min(size_t(width), text.size() + 2), ' ');
    screen_.PrintAt(row, column, shown, colour);
  };
  last_input_escaped_ = false;
  for (;;) {
    show(text + "_");
    Key k = WaitKey(-1);
    if (k == "\r" || (k.empty() && stopping_)) break;
    // Esc gives no answer, as Enter on an empty line does; the caller may ask which it was.
    if (k == "\x1b") {
      text.clear();
      last_input_escaped_ = true;
      break;
    }
    if (k == "\b") {
      if (!text.empty()) text.pop_back();
    } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 &&
               int(text.size()) < max_length) {
      text += k;
    }
  }
  show(text);
  return text;
}

void Platform::Idle(double max_s) {
  if (max_s < 0) max_s = 0;
  double step = max_s;
  if (script_ && InScriptWait()) step = std::min(step, script_wait_until_ - Monotonic());
  if (clock_->simulated()) {
    // Simulated time runs at once while a script waits. Without a script it runs as the front
    // end waits: at once headless, at the pace of the window's event wait in a window.
    if (!script_ || InScriptWait()) {
      PumpInput(script_ ? 0 : step);
      clock_->Advance(step);
      sim_elapsed_ += step;
      return;
    }
    PumpInput(0);
    return;
  }
  PumpInput(step);
}

void Platform::IdleQuietly(double busy_s, double quiet_s) {
  double step = busy_s;
  if (!clock_->simulated() && (!script_ || script_ended_) && keys_.empty()) {
    double quiet = quiet_s;
    for (auto& p : ports_)
      if (p) quiet = std::min(quiet, p->QuietSeconds());
    step = std::max(busy_s, quiet);
  }
  Idle(step);
}

void Platform::Sleep(double seconds) {
  if (seconds <= 0) return;
  if (clock_->simulated()) {
    clock_->Advance(seconds);
    sim_elapsed_ += seconds;
    PumpInput(0);
    return;
  }
  double end = Monotonic() + seconds;
  for (double left = seconds; left > 0; left = end - Monotonic()) front_end_->Pump(*this, left, {});
}

bool Platform::Sound(double frequency_hz, double ticks) {
  if (!(ticks > 0)) return true;
  return speaker().Play(Tone{frequency_hz, ticks});
}

bool Platform::Sound(std::span<const Tone> sequence) {
  if (sequence.empty()) return true;
  return speaker().Queue(sequence);
}

Channel& Platform::OpenPort(int n, const std::string& name, const std::string& speed) {
  int i = n == 2 ? 1 : 0;
  ports_[i] =
      OpenChannel(name, speed, port_map_, *clock_, forward_errors_, &files_, &port_notices_[i]);
  // Bytes fed before the channel existed arrive on it now.
  if (!pending_feed_[i].empty()) {
    ports_[i]->Feed(pending_feed_[i]);
    pending_feed_[i].clear();
  }
  return *ports_[i];
}

Channel& Platform::AttachPort(int n, std::unique_ptr<Channel> channel) {
  int i = n == 2 ? 1 : 0;
  ports_[i] = std::move(channel);
  return *ports_[i];
}

void Platform::ClosePort(int n) { ports_[n == 2 ? 1 : 0].reset(); }

void Platform::FeedPort(int n, std::string_view bytes) {
  int i = n == 2 ? 1 : 0;
  if (ports_[i])
    ports_[i]->Feed(bytes);
  else
    pending_feed_[i].append(bytes);
}

bool Platform::PrintLine(const std::string& target, std::string_view line) {
  std::string name = target;
  std::string upper = name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "LPT1" || upper == "LPT1:" || upper == "PRN") name = "LPT1.TXT";
  if (files_.AppendLine(name, line)) return true;
  errors_->Raise(err::kDeviceFault);
  return false;
}

int Platform::RunShell() {
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  char* argv[] = {const_cast<char*>(shell), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Platform::set_script(std::unique_ptr<InputScript> script) {
  script_ = std::move(script);
  script_ended_ = false;
}

}  // namespace platform
