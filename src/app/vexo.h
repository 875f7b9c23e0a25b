// The program object and composition root: it owns the shared core, one object per subsystem
// and the wiring that answers what each subsystem declares it needs from the others, and it
// runs start-up, the main loop, key dispatch and the menus. Built once per run and once per
// test on a platform.
//
// It is the shared context itself (core::Context), and it hands each subsystem its own Env:
// a Vexo converts to any subsystem's Env&, so the shell and the tests call a subsystem's entry
// points with the program object as they stand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/frame.h"
#include "decode/env.h"
#include "features/env.h"
#include "files/env.h"
#include "gps/env.h"
#include "lists/env.h"
#include "maps/env.h"
#include "messages/env.h"
#include "platform/platform.h"
#include "stations/env.h"
#include "symbols/env.h"
#include "tnc/env.h"
#include "transmit/env.h"

namespace gateway {
class Gateway;
}

namespace app {

struct Wiring;
using core::Options;

class Vexo : public core::Context {
 public:
  Vexo(platform::Platform& platform, const Options& options);
  ~Vexo();
  Vexo(const Vexo&) = delete;
  Vexo& operator=(const Vexo&) = delete;

  stations::Database& db() { return *db_; }
  decode::Decoder& decoder() { return *decoder_; }
  maps::MapView& map_view() { return *map_view_; }
  symbols::Symbols& symbols() { return *symbols_; }
  tnc::Receiver& receiver() { return *receiver_; }
  tnc::PathState& tnc_paths() { return *tnc_paths_; }
  transmit::Scheduler& scheduler() { return *scheduler_; }
  messages::Store& message_store() { return *message_store_; }
  gps::OwnPosition& own_position() { return *own_position_; }
  features::Features& features() { return *features_state_; }
  files::Persistence& persistence() { return *persistence_; }
  gateway::Gateway& gateway() { return *gateway_; }

  // Each subsystem's own view of the program.
  operator tnc::Env&() { return tnc_; }
  operator stations::Env&() { return stations_; }
  operator maps::Env&() { return maps_; }
  operator symbols::Env&() { return symbols_env_; }
  operator decode::Env&() { return decode_; }
  operator transmit::Env&() { return transmit_; }
  operator messages::Env&() { return messages_; }
  operator gps::Env&() { return gps_; }
  operator files::Env&() { return files_; }
  operator features::Env&() { return features_; }
  operator lists::Env&() { return lists_; }

  // The main loop's own timers and counts.
  struct Loop {
    float periodic_due = 0;    // clock seconds; the periodic pass runs 4.5 s after this
    float last_key_time = 0;   // clock seconds of the last key, which the screen saver waits on
    long periodic_passes = 0;  // passes run, for traces and tests
    bool mouse_present = false;
  };
  Loop& loop() { return loop_; }

  // Start-up, then the main loop; ends only by platform::ProgramExit.
  void Run();
  // A stop asked for from outside (platform/stop.h: SIGTERM, SIGINT, SIGHUP, or another part of
  // the program through platform::RequestStop): the station stops in order as Quit does once
  // confirmed (the TNC left beaconing with its restore lines, the backup, the logs), without a
  // question, and the program ends (status 0; 1 when the save failed). The main loop calls it
  // between passes, and when a prompt's key wait gave way to the request.
  void StopInOrder();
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
  // FILE-DOS: the user's command interpreter on a text screen, then back to the station.
  void CommandShell();

 private:
  void ProbeDisplay();
  void DispatchSingle(char key);
  void DispatchExtended(uint8_t scan);
  void ReadSymbolCharacters();
  // Start-up: a port name that no channel could open ends the run before any page.
  void CheckPortNames();
  core::Context core_context() { return core::Context(core_); }

  core::Core core_;
  int alarm_shown_row_ = -1;  // the alarm station already shown
  Loop loop_;

  tnc::Env tnc_;
  stations::Env stations_;
  maps::Env maps_;
  symbols::Env symbols_env_;
  decode::Env decode_;
  transmit::Env transmit_;
  messages::Env messages_;
  gps::Env gps_;
  files::Env files_;
  features::Env features_;
  lists::Env lists_;

  std::unique_ptr<Wiring> wiring_;
  std::unique_ptr<tnc::Receiver> receiver_;
  std::unique_ptr<tnc::PathState> tnc_paths_;
  std::unique_ptr<stations::Database> db_;
  std::unique_ptr<maps::MapView> map_view_;
  std::unique_ptr<symbols::Symbols> symbols_;
  std::unique_ptr<decode::Decoder> decoder_;
  std::unique_ptr<transmit::Scheduler> scheduler_;
  std::unique_ptr<messages::Store> message_store_;
  std::unique_ptr<gps::OwnPosition> own_position_;
  std::unique_ptr<features::Features> features_state_;
  std::unique_ptr<files::Persistence> persistence_;
  std::unique_ptr<gateway::Gateway> gateway_;
};

}  // namespace app
