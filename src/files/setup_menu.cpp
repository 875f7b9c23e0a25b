// The SETUP menu and its submenus: DF, formats, the GPS modes (the GPS menu that leads to them is
// the GPS code's), modes, other settings, the device periods, the save and the TNC set-up.
// Settings changed here stay in memory until the next save.
#include <cctype>

#include "core/basic.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/env.h"
#include "files/needs.h"
#include "gps/commands.h"
#include "lists/commands.h"
#include "lists/station_commands.h"
#include "platform/screen.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"

namespace files {

namespace {

// The first letter of a menu answer (0 for none).
char Key(const std::string& answer) { return answer.size() == 1 ? answer[0] : 0; }

// One digit anywhere is enough, so "-5" passes while an empty answer or "-" does not. The cast is
// needed because isdigit is undefined for a negative char.
bool HoldsDigit(std::string_view s) {
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

// A number typed at a prompt; false (and `value` unchanged) for an answer that holds none.
bool AskNumber(Env& env, std::string_view prompt, float& value) {
  std::string answer;
  // The prompt fills both the text and the number, and the number alone could not tell a typed 0
  // from no answer. So the text decides, and `value` is written only after that test, which lets
  // callers without a range to check pass a settings field directly.
  float typed = value;
  env.frame().Prompt(answer, typed, prompt);
  if (!HoldsDigit(answer)) return false;
  value = typed;
  return true;
}

// Answers are matched against a capital in each menu word: D, J or M. Key gives 0 for an empty or
// longer answer, so that matches no case and changes nothing.
void DfMenu(Env& env) {
  core::Settings& s = env.settings();
  switch (Key(env.frame().Menu("DF SETUP:   DFSP,  dfJr,  MAGvar"))) {
    case 'D':
      // Picking the unit already set turns it off; picking the other one replaces it.
      s.df_type = s.df_type == core::DfUnit::kDfsp ? core::DfUnit::kNone : core::DfUnit::kDfsp;
      break;
    case 'J':
      s.df_type = s.df_type == core::DfUnit::kDfJr ? core::DfUnit::kNone : core::DfUnit::kDfJr;
      break;
    case 'M': {
      float v = s.mag_variation_deg;
      if (AskNumber(env, "Enter your magnetic variation in degrees (W is -)", v))
        s.mag_variation_deg = float(core::IntFloor(v));
      // The condition above covers just the assignment, so this reminder appears even when no
      // number was typed.
      env.frame().Show(core::Region::kPrompt,
                       "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All VEXO is TRUE!",
                       14);
      env.frame().Menu("H");
      break;
    }
  }
}

void FormatsMenu(Env& env) {
  core::Settings& s = env.settings();
  core::State& st = env.state();
  switch (Key(env.frame().Menu("FORMATS:   Grid-in-to, Mscatter,  NORMALvexo,  Space"))) {
    case 'N':
      s.space_mode = false;
      st.meteor_scatter = false;
      s.grid_in_to = false;
      st.direct_only = false;
      lists::OwnStatusEntry(env.lists());
      break;
    case 'S':
      s.space_mode = !s.space_mode;
      break;
    case 'G':
      s.grid_in_to = !s.grid_in_to;
      break;
    case 'M':
      st.meteor_scatter = true;
      transmit::MeteorScatterSetUp(env.lists().transmit());
      break;
    default:
      return;
  }
  tnc::InitTncs(env.tnc());
}

void ModesMenu(Env& env) {
  core::Settings& s = env.settings();
  core::State& st = env.state();
  switch (Key(
      env.frame().Menu("MODES: Autospace,altNet,Era,LINK,Master,OutNEWgga,PACSAT,Special,slaVe"))) {
    case 'A':
      st.autospace = !st.autospace;
      break;
    case 'E': {
      // The layout of own messages, acknowledgements and objects: today's, or the older one
      // for a station among peers that read only that. Kept at once in its own file.
      core::AirLayout& layout = s.on_air.layout;
      layout =
          layout == core::AirLayout::kToday ? core::AirLayout::kOlder : core::AirLayout::kToday;
      SaveOnAirSettings(env);
      env.frame().Show(core::Region::kTop,
                       layout == core::AirLayout::kToday ? "On the air: today's layouts"
                                                         : "On the air: the older layouts",
                       14);
      break;
    }
    case 'N': {
      std::string to = env.frame().Ask("Enter AltNet TO address");
      if (!to.empty()) s.altnet_destination = to;
      tnc::InitTncs(env.tnc());
      break;
    }
    case 'L':
      s.link_mode = !s.link_mode;
      if (s.link_mode) {
        float period = s.link_period_s;
        if (AskNumber(env, "Enter LINK period", period) && period > 0) s.link_period_s = period;
      } else {
        s.pacsat_mode = false;
      }
      break;
    case 'P':
      s.pacsat_mode = !s.pacsat_mode;
      s.link_mode = s.pacsat_mode;
      break;
    case 'S':
      st.special_mode = !st.special_mode;
      tnc::InitTncs(env.tnc());
      break;
    case 'M':
      s.master_slave = core::MasterSlave::kMaster;
      break;
    case 'V':
      s.master_slave = core::MasterSlave::kSlave;
      break;
    case 'O':
      // OutNEWgga: every merged position also goes out as NMEA on the second port.
      s.g_all = !s.g_all;
      s.out_new_gga = s.g_all;
      break;
  }
}

// Another screen mode, tried at the user's word; one the display refuses leaves the present one.
void TryScreenMode(Env& env) {
  std::string answer = env.frame().Ask("Screen mode to try (2, 8 or 9)");
  if (answer.empty()) return;
  platform::ScreenMode mode;
  if (answer == "9")
    mode = platform::ScreenMode::kEga350;
  else if (answer == "8")
    mode = platform::ScreenMode::kEga200;
  else if (answer == "2")
    mode = platform::ScreenMode::kCga2;
  else
    return;
  platform::Screen& screen = env.screen();
  if (!screen.SetMode(mode)) return;
  core::Display& dsp = env.display();
  dsp.screen_mode = mode;
  bool tall = mode == platform::ScreenMode::kEga350;
  dsp.vertical_centre = tall ? 175 : 100;
  dsp.vertical_factor = tall ? 1 : 0.571429f;
  dsp.char_height = int(core::RoundHalfEven(14 * double(dsp.vertical_factor)));
  screen.SetTextRows(25);
  dsp.text_rows = 25;
  dsp.visual_page = 0;
  env.frame().ComputePositions();
  dsp.map_needs_redraw = true;
}

void OtherMenu(Env& env) {
  core::Settings& s = env.settings();
  switch (
      Key(env.frame().Menu("OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone"))) {
    case 'A':
      AskNumber(env, "Enter your average ground level above sea level in Feet", s.ground_level_ft);
      break;
    case 'B':
      s.quiet = !s.quiet;
      break;
    case 'E':
      TryScreenMode(env);
      break;
    case 'G':
      env.state().game_mode = !env.state().game_mode;
      break;
    case 'L':
      s.lock = !s.lock;
      break;
    case 'R':
      s.redraw = !s.redraw;
      if (s.redraw) AskNumber(env, "Enter Re-draw period in seconds", s.redraw_period_s);
      break;
    case 'S':
      s.screen_saver = !s.screen_saver;
      break;
    case 'Z': {
      float zone = s.time_zone_h;
      // The same zones the set-up accepts; the zone is then the user's, not the machine's.
      if (AskNumber(env, "Enter new time zone (-5 = EST)", zone) && zone >= -12 && zone <= 14) {
        s.time_zone_h = zone;
        s.zone_from_system = false;
        env.RefreshClockStrings();
      }
      break;
    }
  }
}

void PositionRates(Env& env) {
  core::Settings& s = env.settings();
  float refresh = s.device_refresh_s, report = s.device_report_s;
  if (AskNumber(env,
                "GPS/LORAN/WX/DF screen refresh in seconds (" +
                    core::NumTextTrim(s.device_refresh_s) + ")",
                refresh) &&
      refresh > 0)
    s.device_refresh_s = refresh;
  if (AskNumber(
          env,
          "Seconds between own GPS/WX/DF reports (" + core::NumTextTrim(s.device_report_s) + ")",
          report) &&
      report > 0)
    s.device_report_s = report;
  // Smart beaconing: with a GPS fix the position goes out at a rate that follows the speed and
  // at once on a turn, instead of every report period. Its figures are asked when it goes on.
  core::SmartBeaconing& sb = s.on_air.smart;
  const std::string choice =
      env.frame().Menu(std::string("SMART BEACONING (") + (sb.on ? "on" : "off") + "):  On,  oFf");
  if (choice != "O" && choice != "F") return;
  sb.on = choice == "O";
  if (sb.on) {
    struct Figure {
      const char* prompt;
      float* value;
    } figures[] = {
        {"Fast speed in MPH", &sb.fast_speed_mph},
        {"Seconds between reports at the fast speed", &sb.fast_rate_s},
        {"Slow speed in MPH", &sb.slow_speed_mph},
        {"Seconds between reports at the slow speed", &sb.slow_rate_s},
        {"Least seconds between turn reports", &sb.turn_time_s},
        {"Turn angle in degrees", &sb.turn_angle_deg},
        {"Turn slope", &sb.turn_slope},
    };
    for (const Figure& f : figures)
      AskNumber(env, std::string(f.prompt) + " (" + core::NumTextTrim(*f.value) + ")", *f.value);
    sb.FitRanges();
  }
  SaveOnAirSettings(env);
}

}  // namespace

void GpsModesMenu(Env& env) {
  core::Settings& s = env.settings();
  switch (Key(env.frame().Menu(
      "GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM"))) {
    case 'A':
      s.arnav = true;
      break;
    case 'B':
      s.gps_sentences = 0;
      break;
    case 'G':
      s.gps_sentences = 7;
      break;
    case 'R':
      s.gps_sentences = -7;
      break;
    case 'D':
      s.dgps = !s.dgps;
      break;
    case 'K':
      s.street_atlas = true;
      break;
    case 'H':
      // H does all that S does and sets hsp_mode too; S leaves hsp_mode as it is. Both replace the
      // report period set under POSrate.
      s.hsp_mode = -1;
      s.spm_device = true;
      s.device_report_s = 180;
      break;
    case 'S':
      s.spm_device = true;
      s.device_report_s = 180;
      break;
    case 'N':
      ToggleNmeaLog(env);
      break;
  }
}

std::string SetupMenu(Env& env) {
  std::string answer;
  switch (Key(env.frame().Menu(
      "SETUP:  DF>, Formats>, GPS>, Modes>, NETgate>, Other>, POSrate, SAVE, TNC"))) {
    case 'D':
      DfMenu(env);
      break;
    case 'F':
      FormatsMenu(env);
      break;
    case 'G':
      gps::GpsMenu(env.gps());
      break;
    case 'M':
      ModesMenu(env);
      break;
    case 'N':
      env.needs().GatewayMenu();
      break;
    case 'O':
      OtherMenu(env);
      break;
    case 'P':
      PositionRates(env);
      answer = "DoPos";
      break;
    case 'S':
      answer = "SAVE";
      break;
    case 'T':
      tnc::InitTncs(env.tnc());
      break;
    default:
      return "";
  }
  env.frame().ClearBottomLine();
  lists::RedrawShown(env.lists());
  return answer;
}

}  // namespace files
