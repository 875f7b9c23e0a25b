// The program object: everything the station calls global (settings, tables, run-time state)
// lives here, built once per run and once per test on a platform. It owns one object per
// subsystem; a subsystem reaches the others through the Vexo& it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/frame.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/platform.h"

namespace stations {
class Database;
}
namespace decode {
class Decoder;
}
namespace maps {
class MapView;
}
namespace symbols {
class Symbols;
}
namespace tnc {
class Receiver;
}

namespace core {

// What the command line chose for this run.
struct Options {
  std::string config_extension = "VXO";  // "/EXT" on the command line
  bool load_backup = false;              // "/B"
  std::string port1;                     // --port1 NAME overrides the TNC port ("" = configured)
  std::string port2;                     // --port2 NAME overrides the second port
  platform::DisplayLimit display = platform::DisplayLimit::kEga350;
  // --trace FILE: a station file that gets one line per periodic pass and per dispatched key
  // (clock time and what ran), for following a run from a script. "" = no trace.
  std::string trace_file;
};

class ErrorHandler;

class Vexo {
 public:
  Vexo(platform::Platform& platform, const Options& options);
  ~Vexo();
  Vexo(const Vexo&) = delete;
  Vexo& operator=(const Vexo&) = delete;

  platform::Platform& platform() { return platform_; }
  platform::Screen& screen() { return platform_.screen(); }
  const Options& options() const { return options_; }

  stations::Database& db() { return *db_; }
  decode::Decoder& decoder() { return *decoder_; }
  maps::MapView& map_view() { return *map_view_; }
  symbols::Symbols& symbols() { return *symbols_; }
  tnc::Receiver& receiver() { return *receiver_; }

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  State& state() { return state_; }
  const State& state() const { return state_; }
  Frame& frame() { return *frame_; }
  ErrorHandler& errors() { return *error_handler_; }

  // Start-up, then the main loop; ends only by platform::ProgramExit.
  void Run();
  // The start-up steps up to the main loop.
  void StartUp();
  // One pass of the main loop: the periodic pass when due, the pending own fix, the serial
  // ports, at most one key, then the idle wait.
  void MainLoopPass();
  // The periodic pass, every 4.5 to 5.5 s.
  void PeriodicPass();
  // Run the command of one key (upper-cased already) from the single-key or extended-key table.
  void Dispatch(const platform::Key& key);
  // What follows every dispatched key.
  void AfterKey();
  // The OPERATIONS menu (key O).
  void OperationsMenu();
  // The CONTROLS menu (key C); returns the first answer.
  std::string ControlsMenu();
  // The HELP menu (F1 and ?).
  void HelpMenu();

  // Clock seconds since midnight, as the timers use it.
  float Now() const { return platform_.clock().Timer(); }
  // The clock strings from the PC clock.
  void RefreshClockStrings();
  // The short pause that paces TNC commands: exactly 0.05 s first sends a carriage return to
  // TNC 1; below 0.1 s it is stretched by the TNC speed; midnight restarts the wait.
  void Pause(double seconds);
  // With a TNC present: pause 0.02 s and drop every byte waiting from it.
  void DrainTnc();
  // Random fraction 0 <= r < 1, and the reseed from the clock of every periodic pass.
  float Rnd();
  void Randomize(uint32_t seed);
  // Queue an acknowledgement to be sent once more 31 to 39 s from now.
  void QueueAcknowledgement(std::string_view text);
  // One line to the trace file, when the command line asked for one.
  void Trace(std::string_view what);

 private:
  void ProbeDisplay();
  void DispatchSingle(char key);
  void DispatchExtended(uint8_t scan);
  void ReadSymbolCharacters();

  platform::Platform& platform_;
  Options options_;
  Settings settings_;
  State state_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<ErrorHandler> error_handler_;
  uint32_t random_state_ = 1;
  int alarm_shown_row_ = -1;  // the alarm station already shown
  std::unique_ptr<stations::Database> db_;
  std::unique_ptr<decode::Decoder> decoder_;
  std::unique_ptr<maps::MapView> map_view_;
  std::unique_ptr<symbols::Symbols> symbols_;
  std::unique_ptr<tnc::Receiver> receiver_;
};

}  // namespace core
