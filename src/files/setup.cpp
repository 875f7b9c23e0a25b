// The questions for a new installation: call, ports, TNC, band, clock and zone. Each question
// takes the answer in brackets for an empty reply.
#include <cctype>

#include "core/basic.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/config.h"
#include "files/env.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
#include "platform/screen.h"
#include "stations/database.h"

namespace files {

namespace {

// A port answer: "N..." for none, else a port number 1..4. Other answers are asked again, since
// a port the machine cannot have would stop the station when the ports are opened.
int AskPort(core::Frame& frame, std::string_view question, int if_empty) {
  for (;;) {
    std::string a = frame.Ask(question);
    if (a.empty()) return if_empty;
    if (a[0] == 'N') return 0;
    if (a.size() == 1 && a[0] >= '1' && a[0] <= '4') return a[0] - '0';
    frame.Alert(core::AlertKind::kBeep);
  }
}

std::string PortName(int number) { return "COM" + std::to_string(number) + ":"; }

// Two ports clash when they are the same or share an interrupt (COM1 with COM3, COM2 with COM4).
bool PortsConflict(int a, int b) { return a != 0 && b != 0 && (a - b) % 2 == 0; }

bool HoldsDigit(std::string_view s) {
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace

void NewUserSetUp(Env& env) {
  core::Settings& s = env.settings();
  core::State& st = env.state();
  core::Frame& frame = env.frame();

  // 1. The call.
  std::string call = std::string(core::Trim(frame.Ask("Enter your radio CALLSIGN")));
  if (call.size() < 3) call = "NOCALL";
  call = core::Pad(core::Upper(call), 9);
  s.own_call = call;

  // 2. The speeds and the device the first port serves.
  s.tnc_speed = "4800";
  s.second_speed = "4800";
  s.carried_text = "TNC";

  // 3.-7. The TNC.
  int tnc = AskPort(frame, "Enter TNC COM port (1,2 or None) [1]", 1);
  if (tnc == 0) {
    s.tnc_port = "NONE";
    s.tnc_present = false;
    s.xmt = false;
  } else {
    s.tnc_port = PortName(tnc);
    s.tnc_present = true;
    frame.Alert(core::AlertKind::kBeep);
    std::string a = frame.Ask("TNC baud rate (4800)");
    if (!a.empty()) s.tnc_speed = a;
    a = frame.Ask("Band HF or VHF (VHF)");
    if (a.starts_with('H')) {
      s.hf_mode = true;
      s.digi_path.clear();
    }
    a = frame.Ask("Type of TNC (AEA, PICO, or OTHER (TAPR-2)");
    if (a.starts_with('A')) s.tnc_type = core::TncType::kAea;
    if (a.starts_with('P')) s.tnc_type = core::TncType::kPico;
    a = frame.Ask("Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
    if (a.starts_with('K')) s.dual_port_kind = 1;
    if (a.starts_with('A')) s.dual_port_kind = 2;
  }

  // 8.-9. The clock. The zone proposed is the machine's own where it has one.
  s.clock_utc = false;
  env.FollowSystemZone();
  const float proposed = s.time_zone_h;
  std::string a = frame.Ask("PC clock in (Z)ulu or (L)ocal? (L)");
  if (a.starts_with('Z')) {
    s.clock_utc = true;
    s.zone_from_system = false;
  }
  frame.Show(core::Region::kTop, "This computer's time zone:" + core::NumText(proposed), 14);
  float zone = proposed;
  std::string answer;
  frame.Prompt(answer, zone, "Enter Time Zone (-5 if EST, -8 if PST etc)");
  frame.Show(core::Region::kTop, "", 0);
  if (HoldsDigit(answer) && zone > -12 && zone < 12) {
    s.time_zone_h = zone;
    s.zone_from_system = false;
  } else {
    s.time_zone_h = proposed;
  }

  // 10. The second port.
  int other = AskPort(frame, "What port is your other TNC on?  (1,2 or None) [2]", 2);
  s.second_port = other == 0 ? "NONE" : PortName(other);
  bool conflict = PortsConflict(tnc, other);
  if (conflict) {
    // The devices of the second port cannot work there; it stays unused.
    s.second_port = "NONE";
    frame.Ask("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  } else if (other != 0) {
    std::string speed = frame.Ask(" Enter TNC baudrate (" + s.second_speed + ")");
    if (!speed.empty()) s.second_speed = speed;
  }
  bool warning = tnc > 2 || other > 2;
  if (warning)
    frame.Show(core::Region::kPrompt,
               "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!", 12);
  if (conflict || warning) {
    frame.Alert(core::AlertKind::kError);
    frame.Alert(core::AlertKind::kError);
  }

  // 11.-12. The own rows, stamped now.
  env.RefreshClockStrings();
  st.display_mode = core::DisplayMode::kMap;
  stations::Database& db = env.db();
  db.position_line(0).Assign(call + " @" + st.utc_stamp + "0000.00N/00000.00W/NewUser-" +
                             std::string(core::kProgramVersion) + "-");
  db.status_line(0).Assign(std::string(db.position_line(0).Get(1, 10)) + st.local_stamp + ">" +
                           st.utc_stamp + "Startup.");
  db.set_own_position(0, 0);

  // 13. No view yet: the map list supplies its default one. The hint shows the way meanwhile.
  env.map_view().SetView(0, 0, 8192);
  env.gps().own_position().new_user_hint = true;
  RememberConfiguredPorts(env);
  env.Trace("config: new-user set-up for " + std::string(core::RTrim(call)));
}

void DrawNewUserHint(Env& env) {
  if (!env.gps().own_position().new_user_hint) return;
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows, h = env.display().char_height;
  screen.PrintAt(3, 52, "Move cursor to your QTH with", 10);
  screen.PrintAt(4, 52, "(shft)arrows, NumLok off and", 10);
  screen.PrintAt(5, 52, "(ctrl)PgDn. Then press I M P", 10);
  screen.Box(404, 2 * h, 639, 5 * h, 10);
  screen.PrintAt(rows - 6, 65, "Use F1 for HELP", 15);
  screen.Box(508, (rows - 7) * h, 639, (rows - 6) * h, 15);
  if (env.map_view().files().list().default_hint) {
    screen.PrintAt(rows - 5, 3, "Using " + env.settings().map_list_file, 14);
    screen.PrintAt(rows - 4, 3, "use M C to change", 14);
    screen.Box(12, (rows - 6) * h, 156, (rows - 4) * h, 14);
  }
}

void NewUserPortsNotice(Env& env) {
  if (!env.gps().own_position().new_user_hint) return;
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows, h = env.display().char_height;
  screen.PrintAt(
      rows - 1, 1,
      core::Pad("** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **",
                80),
      12);
  screen.PrintAt(
      rows, 1,
      core::Pad("** Non-US stations should use text editor to center this map on your country **",
                80),
      12);
  screen.Box(0, (rows - 2) * h, 639, rows * h - 1, 12);
}

}  // namespace files
