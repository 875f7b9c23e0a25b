// Everything the program needs from the machine, in one object: the screen, keyboard, mouse,
// speaker, clock, station files, the two serial channels, the printer and the shell, and the
// waits. This is the only place that waits: the main loop's idle, key waits in prompts and
// menus and pauses all come through here, so that a simulated clock makes them instant and a
// session script can answer every prompt. Tones are never waited for: they are queued to the
// speaker and sound while the program goes on.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "platform/speaker.h"
#include "platform/web_server.h"

namespace platform {

class Platform;

struct MouseState {
  bool present = false;
  int buttons = 0;   // bit 0 left, bit 1 right
  int x = 0, y = 0;  // screen pixels of the current mode
  int wheel = 0;     // wheel steps not yet taken: away from the user positive, towards negative
};

// A window or no window. Pump() shows the visual page when it changed, turns window events into
// keys and mouse state on the platform, and waits up to the timeout for an event or for input
// on one of the descriptors.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void Pump(Platform& platform, double timeout_s, const std::vector<int>& fds) = 0;
  virtual Speaker& speaker() = 0;
  virtual bool windowed() const = 0;
  virtual void SetPointer(int x, int y) {}
};

// A source of input that runs when the program looks for input (a session script).
class InputScript {
 public:
  virtual ~InputScript() = default;
  // Run script lines until one gives the program something to do (keys queued or a wait
  // started). Returns false when the script has no more lines.
  virtual bool Advance(Platform& platform) = 0;
};

// One line on the terminal the program was started from (standard error): what the user must
// be able to read also without a window.
void TellTerminal(std::string_view line);

class Platform : public Printer {
 public:
  // Station files are resolved in station_dir, with data_dir as the read-only fallback.
  Platform(std::unique_ptr<FrontEnd> front_end, std::unique_ptr<Clock> clock,
           const std::string& station_dir, const std::string& data_dir);
  ~Platform();

  Screen& screen() { return screen_; }
  Clock& clock() { return *clock_; }
  StationFiles& files() { return files_; }
  Speaker& speaker() { return front_end_->speaker(); }
  FrontEnd& front_end() { return *front_end_; }
  MouseState& mouse() { return mouse_; }
  PortMap& port_map() { return port_map_; }

  // Errors of platform operations go here; the program installs its handler at start-up.
  void set_error_sink(ErrorSink* sink) { errors_ = sink ? sink : &fallback_errors_; }
  ErrorSink& errors() { return *errors_; }
  // The outages of the serial channels are told here, each line led by the channel's number
  // ("port 1 lost: tcp:10.0.0.5:8001: Connection refused"); none is kept while no sink is set.
  void set_notice_sink(NoticeSink* sink) { notices_ = sink; }

  // --- keyboard ---
  // The waiting key, or empty; never waits. Runs the script when it has nothing queued. Once a
  // stop has been asked for (platform/stop.h) it throws StopRequest, so that whatever waits
  // gives way, until the program begins its stop.
  Key InKey();
  // Read and drop every waiting key.
  void FlushKeys();
  // Wait for one key up to timeout_s (a negative timeout waits for ever); empty on timeout.
  Key WaitKey(double timeout_s);
  // Read a line at a screen position with echo and Backspace; Enter ends it, Esc ends it with
  // no answer (an empty line). `max_length` characters at most.
  std::string InputLine(int row, int column, int colour, int max_length = 78);
  // Whether the last InputLine was left with Esc rather than Enter.
  bool last_input_escaped() const { return last_input_escaped_; }
  // Keys arriving (front ends and scripts push them here).
  void PushKey(const Key& key) { keys_.push_back(key); }
  bool KeysQueued() const { return !keys_.empty(); }

  // The program has begun to stop in order: from now on no key is read, key waits end at once
  // without one and a line being entered ends with what was typed.
  void BeginStop() { stopping_ = true; }
  bool stopping() const { return stopping_; }

  // --- time ---
  // Let `seconds` pass without reading keys (pauses); window events are still served.
  void Sleep(double seconds);
  // End of a main-loop pass: wait up to max_s for any input (key, mouse, serial byte).
  void Idle(double max_s);
  // End of a main-loop pass that found nothing to do: as Idle(busy_s), but on the real clock
  // the wait lasts up to quiet_s while no open port needs looking at sooner (keys, the window
  // and ports with a descriptor end it at once). A running script and the simulated clock keep
  // busy_s, so that scripted and simulated runs go exactly as before.
  void IdleQuietly(double busy_s, double quiet_s);
  // Monotonic seconds since start (simulated or real).
  double Monotonic() const;

  // --- speaker ---
  // Queue a tone, or a whole sequence of tones with their rests, to the speaker and return at
  // once (no time passes, simulated or real). A sequence is queued whole or not at all: false
  // when the speaker's queue was full and it was dropped.
  bool Sound(double frequency_hz, double ticks);
  bool Sound(std::span<const Tone> sequence);

  // --- serial channels 1 and 2 ---
  // Open channel n (1 or 2) by port name and speed; bytes fed before it opened arrive on it.
  Channel& OpenPort(int n, const std::string& name, const std::string& speed);
  // Make an already built channel channel n (tests and benchmarks bring their own devices).
  Channel& AttachPort(int n, std::unique_ptr<Channel> channel);
  // Asked for on every line read: an open channel comes back without a call, a missing one is
  // opened as "NONE" first.
  Channel& port(int n) {
    const int i = n == 2 ? 1 : 0;
    return ports_[i] ? *ports_[i] : OpenPort(n, "NONE", "");
  }
  void ClosePort(int n);
  // Bytes that arrive on channel n as if its device had sent them.
  void FeedPort(int n, std::string_view bytes);

  // --- printer and shell ---
  // Print one line: "LPT1" spools to LPT1.TXT in the station directory, any other target is a
  // file name. False (and error 25) when it cannot be written.
  bool PrintLine(const std::string& target, std::string_view line) override;
  // Run the user's command interpreter ($SHELL, else /bin/sh) and wait for it; its exit status.
  int RunShell();

  // --- the web server ---
  // Serve the screen, keys and clicks to browsers, and the program's resources through the
  // responder, on the address; false with the reason in `error` when it cannot listen. A browser
  // brings a pointer, so the mouse counts as present from here on.
  bool StartWeb(const WebAddress& address, const std::string& token, std::string& error);
  void set_web_responder(WebResponder* responder) { web_responder_ = responder; }
  WebServer* web() { return web_.get(); }

  // --- session scripts ---
  void set_script(std::unique_ptr<InputScript> script);
  bool scripted() const { return script_ != nullptr; }
  // A script's `wait SECONDS`: the program runs that long before the next script line.
  void StartScriptWait(double seconds) { script_wait_until_ = Monotonic() + seconds; }
  bool InScriptWait() const { return script_wait_until_ > Monotonic(); }

 private:
  // Hands platform errors to whichever sink is installed at the time.
  class ForwardingSink : public ErrorSink {
   public:
    explicit ForwardingSink(Platform& p) : p_(p) {}
    void Raise(int number) override { p_.errors_->Raise(number); }

   private:
    Platform& p_;
  };

  // Hands a channel's notices to whichever sink is installed at the time, led by its number.
  class PortNotices : public NoticeSink {
   public:
    PortNotices(Platform& p, int n) : p_(p), n_(n) {}
    void Notice(std::string_view line) override;
    void StatusNotice(std::string_view line) override;

   private:
    Platform& p_;
    int n_;
  };

  void PumpInput(double timeout_s);
  const std::vector<int>& WaitFds();

  LastErrorSink fallback_errors_;
  ErrorSink* errors_;
  ForwardingSink forward_errors_{*this};
  NoticeSink* notices_ = nullptr;
  PortNotices port_notices_[2] = {{*this, 1}, {*this, 2}};
  Screen screen_;
  std::unique_ptr<FrontEnd> front_end_;
  std::unique_ptr<Clock> clock_;
  StationFiles files_;
  MouseState mouse_;
  PortMap port_map_;
  std::deque<Key> keys_;
  std::unique_ptr<Channel> ports_[2];  // made on first use
  std::vector<int> wait_fds_;
  std::string pending_feed_[2];
  std::unique_ptr<InputScript> script_;
  bool script_ended_ = false;
  bool in_key_wait_ = false;
  bool last_input_escaped_ = false;
  bool stopping_ = false;
  double script_wait_until_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double sim_elapsed_ = 0;
  WebResponder* web_responder_ = nullptr;
  // Last, so that it stops before anything it hands input to goes.
  std::unique_ptr<WebServer> web_;
};

}  // namespace platform
