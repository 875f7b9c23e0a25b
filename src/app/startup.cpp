// Start-up: size and set everything, settle the display, read the configuration and the map
// list, open the ports and hand over to the main loop.
#include <algorithm>

#include "app/help.h"
#include "app/receive.h"
#include "app/vexo.h"
#include "app/wiring.h"
#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/config.h"
#include "files/persistence.h"
#include "gps/commands.h"
#include "lists/commands.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "platform/exit.h"
#include "platform/serial.h"
#include "stations/database.h"
#include "symbols/symbols.h"
#include "tnc/command.h"
#include "transmit/scheduler.h"

namespace app {

void Vexo::ProbeDisplay() {
  platform::Screen& screen = platform().screen();
  screen.set_display_limit(options().display);
  // 640x350 in 16 colours, else 640x200 in 16, else 640x200 in 2; each refusal only moves the
  // choice on.
  display().vertical_centre = 175;
  display().vertical_factor = 1;
  if (screen.SetMode(platform::ScreenMode::kEga350)) {
    display().screen_mode = platform::ScreenMode::kEga350;
  } else {
    display().vertical_centre = 100;
    display().vertical_factor = 0.571429f;
    if (screen.SetMode(platform::ScreenMode::kEga200)) {
      display().screen_mode = platform::ScreenMode::kEga200;
    } else {
      screen.SetMode(platform::ScreenMode::kCga2);
      display().screen_mode = platform::ScreenMode::kCga2;
    }
  }
  display().char_height = int(core::RoundHalfEven(14 * double(display().vertical_factor)));

  display().max_text_rows = screen.SetTextRows(43) ? 43 : 25;
  screen.SetTextRows(25);
  display().text_rows = 25;

  if (screen.SetPages(1, 1)) {
    display().page_flipping = true;
    screen.SetPages(0, 0);
  } else {
    display().page_flipping = false;
  }
  display().visual_page = 0;
  frame().ComputePositions();
}

void Vexo::ReadSymbolCharacters() {
  errors().current_file_name = "SYSTEM\\CHARS.SYS";
  auto lines = platform().files().ReadLines(errors().current_file_name);
  if (!lines) return;
  auto& glyphs = symbols().glyph_lines();
  size_t n = std::min(lines->size(), glyphs.size());
  for (size_t i = 0; i < n; ++i) glyphs[i] = (*lines)[i];
}

void Vexo::CheckPortNames() {
  const files::ConfiguredPortNames configured = files::PeekConfiguredPorts(*this);
  const std::string file = "CFIGtov2." + persistence().config_extension;
  struct Port {
    int number;
    const char* what;
    std::string name, from;
    bool opened;
  } ports[] = {
      {1, "the TNC port", options().port1.empty() ? configured.tnc_port : options().port1,
       options().port1.empty() ? file : "--port1",
       options().port1.empty() ? configured.read && configured.tnc_present : true},
      {2, "the second port", options().port2.empty() ? configured.second_port : options().port2,
       options().port2.empty() ? file : "--port2",
       options().port2.empty() ? configured.read && configured.second_used : true},
  };
  for (const Port& p : ports) {
    if (!p.opened) continue;
    const std::string problem = platform::PortNameProblem(p.name, platform().port_map());
    if (problem.empty()) continue;
    throw platform::ProgramExit(2, "vexo: port " + std::to_string(p.number) + " (" + p.what +
                                       ", from " + p.from + "): " + problem +
                                       ". A port is one of: " + std::string(platform::kPortKinds));
  }
}

void Vexo::StartUp() {
  // 1. Initial values; the tables are made with the subsystem objects at their capacities.
  scheduler().link_cursor = 1;
  settings().link_period_s = 20;
  settings().link_mode = true;
  settings().pacsat_mode = true;
  display().text_rows = 25;

  // 2. A clean screen that shows nothing in particular yet.
  platform().screen().Cls();
  state().display_mode = core::DisplayMode::kOther;

  // 3.-5. Screen mode, text layout and pages.
  ProbeDisplay();

  // 6. The pointer, when there is one.
  loop().mouse_present = platform().mouse().present;

  // 8. From here on every device and file error goes to the one handler, and what the ports tell
  // of their outages to the terminal and the trace.
  platform().set_error_sink(&errors());
  platform().set_notice_sink(&wiring_->ports);

  // What saves cut short by a crash left behind; the files they were to replace are whole.
  if (int stale = platform().files().RemoveUnfinishedWrites())
    Trace("removed " + std::to_string(stale) + " unfinished saves");

  // 9. Defaults and the command line; a port that could never open ends the run here.
  platform().FlushKeys();
  persistence().TakeCommandLine(options());
  CheckPortNames();
  settings() = core::Settings();
  FollowSystemZone();
  frame().SuspendedNotice();
  settings().SetNamedPaths();
  ReadSymbolCharacters();

  // 10. What link mode does, at every start (unless nobody is there to read it: a service, or a
  // batch run that never shows its screen).
  if (!options().service && !options().unattended) ShowLinkHelp(*this);

  // 11. The configuration, or the questions of a new installation. A file that is there but
  // cannot be used was reported; the defaults then stay, and the file is left for the user.
  errors().last_error = 0;
  if (!files::LoadConfiguration(*this) && !options().unattended) {
    files::NewUserSetUp(*this);
    // A new station asks once who is around: the general query goes out with the first
    // status refresh.
    scheduler().one_shot_repeat = 1;
  }
  // The on-air layouts and smart beaconing keep a small file of their own.
  files::LoadOnAirSettings(*this);
  // Ports named on the command line win over the configured ones for this run.
  if (!options().port1.empty()) {
    settings().tnc_port = options().port1;
    settings().tnc_present = !platform::IsNoPort(options().port1);
  }
  if (!options().port2.empty()) settings().second_port = options().port2;
  // A GPS named for this run (gpsd speaks for nothing else) drives the own position.
  if (options().gps2 || core::Upper(core::Left(options().port2, 5)) == "GPSD:")
    settings().gps_device = true;

  // 12. The map list (the secondary scale takes the range there).
  maps::LoadMapList(*this);

  // 13. The backup, when /B asked for it.
  if (persistence().load_backup) files::LoadStartupBackup(*this);

  // 14. The first screen.
  if (settings().gps_device) {
    gps::StartWithGps(*this);
    lists::ShowPage(*this, lists::Page::kPosits);
  } else if (!persistence().load_backup) {
    // A batch run never shows its screen: its map view is set up as drawing would leave it.
    if (options().unattended)
      map_view().SetUpUndrawn();
    else
      maps::DrawMap(*this);
  }

  // 15. Ports and TNCs, the control panel, and nothing stale from the TNC.
  db().set_hooked_station(-1);
  errors().current_file_name = "Initmore";
  OpenPorts(*this);
  files::NewUserPortsNotice(*this);
  frame().DrawControlPanel();
  tnc::DrainTnc(*this);
  // When no page was drawn, the bottom line offers the key summary.
  if (state().display_mode == core::DisplayMode::kOther) frame().QuickHelp();
  // 16. What was wrong with the station's files, over whatever start-up drew.
  files::ShowStartupNotices(*this);
  errors().current_file_name = "COMM";
  loop().last_key_time = Now();
  Trace("started");
}

}  // namespace app
