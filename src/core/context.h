// The shared part of the program: the machine, the command line, the settings, the run-time
// state, the screen frame and the error handler, with the clock, the command pacing and the
// random numbers that the station's timing rules share. Every subsystem may use it.
//
// `Core` owns these pieces; the program shell owns the one Core of a run. `Context` is a small
// handle on it that subsystems keep and pass around. Each subsystem's own handle (its Env)
// extends Context with the subsystem objects it may use, so a signature shows which rooms a
// function can reach.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/display.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/platform.h"

namespace core {

// What the command line chose for this run.
struct Options {
  std::string config_extension = "VXO";  // "/EXT" on the command line
  bool load_backup = false;              // "/B"
  std::string port1;                     // --port1 NAME overrides the TNC port ("" = configured)
  std::string port2;                     // --port2 NAME overrides the second port
  bool gps2 = false;                     // --gps: the second port is a GPS receiver
  // --net-pass CODE and --net-filter TEXT override the network feed's settings file.
  std::optional<std::string> net_pass, net_filter;
  platform::DisplayLimit display = platform::DisplayLimit::kEga350;
  // --trace FILE: a station file that gets one line per periodic pass, per dispatched key and
  // per port outage and return (clock time and what happened), for following a run from a
  // script. "" = no trace.
  std::string trace_file;
  // A run nobody sits at (the batch decoder): a station without a configuration keeps the
  // defaults instead of asking the new-user questions.
  bool unattended = false;
  // --keep-days N: LOGS and HSTS keep the files of the last N days, today included, and older
  // ones are removed at start and at midnight. 0 keeps everything.
  int keep_days = 0;
  // A station that runs by itself (headless without a script, as a service): nobody is there to
  // page through the notes shown at every start, so they are left out.
  bool service = false;
};

class Frame;
class ErrorHandler;

class Core {
 public:
  Core(platform::Platform& platform, const Options& options);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

 private:
  friend class Context;
  platform::Platform& platform_;
  Options options_;
  Settings settings_;
  State state_;
  Display display_;  // laid out and changed by the frame
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<ErrorHandler> error_handler_;
  uint32_t random_state_ = 1;
};

// One line of the trace file: the stamp "YYYY-MM-DD HH:MM:SS.mmm " (the milliseconds rounded,
// carried into the seconds and minutes, never past the day's last millisecond), then the text
// with every control character and DEL written as \xNN, so that what the air sent cannot
// break the line or reach a terminal that shows the file.
std::string TraceLine(const platform::DateTime& t, std::string_view what);

class Context {
 public:
  explicit Context(Core& core) : core_(&core) {}

  platform::Platform& platform() const { return core_->platform_; }
  platform::Screen& screen() const { return core_->platform_.screen(); }
  const Options& options() const { return core_->options_; }
  Settings& settings() const { return core_->settings_; }
  State& state() const { return core_->state_; }
  Frame& frame() const { return *core_->frame_; }
  ErrorHandler& errors() const { return *core_->error_handler_; }
  // The display geometry the frame lays out.
  Display& display() const { return core_->display_; }

  // Clock seconds since midnight, as the timers use it.
  float Now() const { return core_->platform_.clock().Timer(); }
  // The clock strings of the state from the PC clock (the zone followed first).
  void RefreshClockStrings() const;
  // While the settings leave the zone to the machine, take its local zone (daylight saving
  // included) as the time zone; a simulated clock keeps the configured one.
  void FollowSystemZone() const;
  // The short pause that paces TNC commands: exactly 0.05 s first sends a carriage return to
  // TNC 1; below 0.1 s it is stretched by the TNC speed; midnight restarts the wait.
  void Pause(double seconds) const;
  // Random fraction 0 <= r < 1, and the reseed from the clock of every periodic pass.
  float Rnd() const;
  void Randomize(uint32_t seed) const;
  // One line to the trace file, when the command line asked for one; Tracing() says whether it
  // did, so a hot path builds its line only then.
  void Trace(std::string_view what) const;
  bool Tracing() const { return !core_->options_.trace_file.empty(); }

 private:
  Core* core_;
};

}  // namespace core
