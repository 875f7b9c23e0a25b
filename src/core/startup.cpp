// Start-up: size and set everything, settle the display, read the configuration and the map
// list, open the ports and hand over to the main loop.
#include <algorithm>

#include "core/basic.h"
#include "core/error_handler.h"
#include "core/help.h"
#include "core/vexo.h"
#include "files/commands.h"
#include "gps/commands.h"
#include "maps/commands.h"
#include "stations/commands.h"
#include "stations/database.h"
#include "tnc/commands.h"

namespace core {

void Vexo::ProbeDisplay() {
  platform::Screen& screen = platform_.screen();
  screen.set_display_limit(options_.display);
  // 640x350 in 16 colours, else 640x200 in 16, else 640x200 in 2; each refusal only moves the
  // choice on.
  state_.vertical_centre = 175;
  state_.vertical_factor = 1;
  if (screen.SetMode(platform::ScreenMode::kEga350)) {
    state_.screen_mode = platform::ScreenMode::kEga350;
  } else {
    state_.vertical_centre = 100;
    state_.vertical_factor = 0.571429f;
    if (screen.SetMode(platform::ScreenMode::kEga200)) {
      state_.screen_mode = platform::ScreenMode::kEga200;
    } else {
      screen.SetMode(platform::ScreenMode::kCga2);
      state_.screen_mode = platform::ScreenMode::kCga2;
    }
  }
  state_.char_height = int(RoundHalfEven(14 * double(state_.vertical_factor)));

  state_.max_text_rows = screen.SetTextRows(43) ? 43 : 25;
  screen.SetTextRows(25);
  state_.text_rows = 25;

  if (screen.SetPages(1, 1)) {
    state_.page_flipping = true;
    screen.SetPages(0, 0);
  } else {
    state_.page_flipping = false;
  }
  state_.visual_page = 0;
  frame_->ComputePositions();
}

void Vexo::ReadSymbolCharacters() {
  state_.current_file_name = "SYSTEM\\CHARS.SYS";
  auto lines = platform_.files().ReadLines(state_.current_file_name);
  if (!lines) return;
  size_t n = std::min(lines->size(), state_.symbol_chars.size());
  for (size_t i = 0; i < n; ++i) state_.symbol_chars[i] = (*lines)[i];
}

void Vexo::StartUp() {
  // 1. Initial values; the tables are made with the subsystem objects at their capacities.
  state_.link_cursor = 1;
  settings_.link_period_s = 20;
  settings_.link_mode = true;
  settings_.pacsat_mode = true;
  state_.text_rows = 25;

  // 2. A clean screen that shows nothing in particular yet.
  platform_.screen().Cls();
  state_.display_mode = "OTHR";

  // 3.-5. Screen mode, text layout and pages.
  ProbeDisplay();

  // 6. The pointer, when there is one.
  state_.mouse_present = platform_.mouse().present;

  // 8. From here on every device and file error goes to the one handler.
  platform_.set_error_sink(error_handler_.get());

  // 9. Defaults and the command line.
  platform_.FlushKeys();
  state_.config_extension = options_.config_extension;
  state_.load_backup = options_.load_backup;
  settings_ = Settings();
  frame_->SuspendedNotice();
  settings_.SetNamedPaths();
  ReadSymbolCharacters();

  // 10. What link mode does, at every start.
  ShowLinkHelp(*this);

  // 11. The configuration, or the questions of a new installation.
  state_.last_error = 0;
  bool configured = files::LoadConfiguration(*this);
  if (!configured || state_.last_error == platform::err::kFileNotFound) files::NewUserSetUp(*this);
  // Ports named on the command line win over the configured ones for this run.
  if (!options_.port1.empty()) {
    settings_.tnc_port = options_.port1;
    settings_.tnc_present = !platform::IsNoPort(options_.port1);
  }
  if (!options_.port2.empty()) settings_.second_port = options_.port2;

  // 12. The map list (the secondary scale takes the range there).
  maps::LoadMapList(*this);

  // 13. The backup, when /B asked for it.
  if (state_.load_backup) files::LoadStartupBackup(*this);

  // 14. The first screen.
  if (settings_.gps_device) {
    gps::StartWithGps(*this);
    stations::ShowPage(*this, stations::Page::kPosits);
  } else if (!state_.load_backup) {
    maps::DrawMap(*this);
  }

  // 15. Ports and TNCs, the control panel, and nothing stale from the TNC.
  db_->set_hooked_station(-1);
  state_.current_file_name = "Initmore";
  tnc::OpenPorts(*this);
  frame_->DrawControlPanel();
  DrainTnc();
  // When no page was drawn, the bottom line offers the key summary.
  if (state_.display_mode == "OTHR") frame_->QuickHelp();
  state_.current_file_name = "COMM";
  state_.last_key_time = Now();
  Trace("started");
}

}  // namespace core
