#include "app/vexo.h"

#include "app/wiring.h"
#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "features/features.h"
#include "files/persistence.h"
#include "gateway/gateway.h"
#include "gps/commands.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "platform/exit.h"
#include "platform/stop.h"
#include "stations/database.h"
#include "symbols/symbols.h"
#include "tnc/paths.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace app {

Vexo::Vexo(platform::Platform& platform, const Options& options)
    : core::Context(core_),
      core_(platform, options),
      tnc_(core_context()),
      stations_(core_context()),
      maps_(core_context()),
      symbols_env_(core_context()),
      decode_(core_context()),
      transmit_(core_context()),
      messages_(core_context()),
      gps_(core_context()),
      files_(core_context()),
      features_(core_context()),
      lists_(core_context()) {
  // Each object gets its subsystem's Env, wired before any of them is used.
  wiring_ = std::make_unique<Wiring>(*this);
  receiver_ = std::make_unique<tnc::Receiver>(platform);
  tnc_paths_ = std::make_unique<tnc::PathState>();
  db_ = std::make_unique<stations::Database>(settings(), state(), platform.clock(),
                                             platform);
  map_view_ = std::make_unique<maps::MapView>(maps_);
  symbols_ = std::make_unique<symbols::Symbols>(platform, errors(), *map_view_);
  decoder_ = std::make_unique<decode::Decoder>(decode_);
  scheduler_ = std::make_unique<transmit::Scheduler>();
  message_store_ = std::make_unique<messages::Store>();
  own_position_ = std::make_unique<gps::OwnPosition>();
  features_state_ = std::make_unique<features::Features>();
  persistence_ = std::make_unique<files::Persistence>(options);
  gateway_ = std::make_unique<gateway::Gateway>();
  tnc_.Wire(*receiver_, *tnc_paths_, *db_, *map_view_, wiring_->tnc);
  stations_.Wire(*db_);
  maps_.Wire(*map_view_, *db_, wiring_->maps);
  symbols_env_.Wire(*symbols_, *map_view_, *db_, wiring_->symbols);
  decode_.Wire(*decoder_, stations_, *map_view_, *receiver_);
  transmit_.Wire(*scheduler_, tnc_, decode_, symbols_env_, maps_, wiring_->transmit);
  messages_.Wire(*message_store_, decode_, wiring_->messages);
  gps_.Wire(*own_position_, decode_, tnc_, wiring_->gps);
  features_.Wire(*features_state_, stations_, symbols_env_, transmit_, wiring_->features);
  lists_.Wire(maps_, symbols_env_, transmit_, features_, messages_, *own_position_, wiring_->lists);
  files_.Wire(*persistence_);
  files_.WireTables(lists_, gps_, wiring_->files);
  errors().set_breadcrumbs(db_.get());
}

Vexo::~Vexo() {
  // The platform outlives the program; it must not keep a sink that is gone.
  platform().set_notice_sink(nullptr);
}

void Vexo::Run() {
  try {
    StartUp();
  } catch (const core::ResumeMainLoop&) {
    // Resumed after an unknown error during start-up: the main loop takes over from here.
    errors().last_error = 0;
  } catch (const platform::StopRequest&) {
    // Stopped while start-up asked something: nothing has been heard yet, and the tables may
    // not hold the backup they were about to load, so nothing is saved over it.
    throw platform::ProgramExit(0, std::string("vexo: stopped on ") +
                                       platform::StopReasonName(platform::StopRequested()) +
                                       " during start-up");
  }
  for (;;) {
    try {
      if (platform::StopRequested() != 0) StopInOrder();
      MainLoopPass();
    } catch (const core::ResumeMainLoop&) {
      // The user chose to go on after an unknown error: the next pass starts from the top.
      errors().last_error = 0;
    } catch (const platform::StopRequest&) {
      // A prompt or page gave way to the request.
      StopInOrder();
    }
  }
}

void Vexo::StopInOrder() {
  platform().BeginStop();
  const std::string why =
      std::string("stopping on ") + platform::StopReasonName(platform::StopRequested());
  Trace(why);
  platform::TellTerminal("vexo: " + why);
  tnc::StopOnRequest(*this);
}

void Vexo::CommandShell() {
  core::Display& dsp = display();
  platform::Screen& text = screen();
  text.SetMode(platform::ScreenMode::kText0);
  text.SetTextRows(25);
  dsp.text_rows = 25;
  text.PrintAt(25, 1, "To return to VEXO, be sure you are in VEXO directory and type EXIT...", 7);
  platform().RunShell();
  dsp.doze = false;
  text.SetMode(dsp.screen_mode);
  dsp.visual_page = 0;
  dsp.char_height = int(core::RoundHalfEven(14 * double(dsp.vertical_factor)));
  frame().ComputePositions();
  dsp.map_needs_redraw = true;
  transmit::StatusRefresh(*this);
}

}  // namespace app
