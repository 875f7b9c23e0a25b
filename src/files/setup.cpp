// The questions for a new installation: call, ports, TNC, band, clock and zone. Each question
// takes the answer in brackets for an empty reply.
#include <cctype>
#include <charconv>

#include "core/basic.h"
#include "core/frame.h"
#include "core/position_entry.h"
#include "files/commands.h"
#include "files/config.h"
#include "files/env.h"
#include "files/persistence.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
#include "platform/screen.h"
#include "stations/database.h"

namespace files {

namespace {

std::string PortName(int number) { return "COM" + std::to_string(number) + ":"; }

// Two ports clash when they are the same or share an interrupt (COM1 with COM3, COM2 with COM4).
bool PortsConflict(int a, int b) { return a != 0 && b != 0 && (a - b) % 2 == 0; }

// An empty string is not a number, so the bare dash of W3AB- is refused and std::stoi in
// CallSignProblem is not handed an empty text.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

// A port answer: "N..." for none, else a port number 1..4 (a port the machine cannot have would
// stop the station when the ports are opened).
bool ReadPort(std::string_view a, int if_empty, int& port) {
  if (a.empty())
    port = if_empty;
  else if (a[0] == 'N')
    port = 0;
  else if (a.size() == 1 && a[0] >= '1' && a[0] <= '4')
    port = a[0] - '0';
  else
    return false;
  return true;
}

// The questions in their order. The TNC's own questions are skipped without a TNC, the second
// port's speed without a second port.
enum Step {
  // The numbers matter: next and back move by adding or taking one, and ShowAnswers shows a step
  // only if it is less than the present one. A question added here needs its place in that order
  // and a case in the set-up loop.
  kCall,
  kPosition,
  kTncPort,
  kTncSpeed,
  kBand,
  kTncType,
  kDualPort,
  kClock,
  kZone,
  kSecondPort,
  kSecondSpeed,
  kSave,
  kDone
};

// What has been answered so far; applied to the station only when the last question is answered.
struct Answers {
  std::string call;
  core::PositionAnswer position;
  // A COM port number, 0 for none; other below is the same.
  int tnc = 1;
  std::string tnc_speed = "4800";
  bool hf = false;
  core::TncType type = core::TncType::kOther;
  int dual = 0;
  bool utc = false;
  float zone = -5;
  int other = 2;
  std::string second_speed = "4800";
  bool save = true;
};

// Reads the answers as they stand, so going back and changing a port also changes which questions
// follow. With the TNC on COM1 and the other port on COM3 the two conflict, the second port stays
// unused and its speed is not asked.
bool Asked(Step step, const Answers& a) {
  switch (step) {
    case kTncSpeed:
    case kBand:
    case kTncType:
    case kDualPort:
      return a.tnc != 0;
    case kSecondSpeed:
      return a.other != 0 && !PortsConflict(a.tnc, a.other);
    default:
      return true;
  }
}

// The set-up screen: what each question is for and the answers given so far, so that going back
// with Esc shows where one is.
void ShowAnswers(Env& env, const Answers& a, Step at) {
  platform::Screen& screen = env.screen();
  screen.ClearText(2, 1, 80);
  screen.PrintAt(2, 2, "NEW STATION SET-UP", 14);
  screen.PrintAt(3, 2, "Enter takes the answer in brackets; Esc goes back one question.", 7);
  struct Line {
    Step step;
    const char* label;
    std::string value;
  };
  const core::LatLongText where =
      core::LatLongString(a.position.at.latitude, a.position.at.longitude);
  const Line lines[] = {
      {kCall, "Call sign", a.call},
      {kPosition, "Position",
       a.position.given ? std::string(core::View(where)) : "on the map later"},
      {kTncPort, "TNC port", a.tnc == 0 ? "none" : PortName(a.tnc)},
      {kTncSpeed, "TNC speed", a.tnc_speed},
      {kBand, "Band", a.hf ? "HF" : "VHF"},
      {kTncType, "TNC type", std::string(core::ToString(a.type))},
      {kDualPort, "Dual port",
       a.dual == 1   ? "KAM"
       : a.dual == 2 ? "AEA"
                     : "neither"},
      {kClock, "Clock", a.utc ? "UTC" : "local"},
      {kZone, "Time zone", std::string(core::Trim(core::NumText(a.zone)))},
      {kSecondPort, "Other port", a.other == 0 ? "none" : PortName(a.other)},
      {kSecondSpeed, "Other speed", a.second_speed},
  };
  int row = 5;
  for (const Line& l : lines) {
    // Each answer has its own fixed row, 5 to 15, and the row is cleared even when nothing is
    // shown, so that an answer gone back over disappears from the screen.
    screen.ClearText(row, 1, 80);
    if (l.step < at && Asked(l.step, a))
      screen.PrintAt(row, 4, core::Pad(l.label, 14) + l.value, 15);
    ++row;
  }
}

// The reason an answer is asked again, on the line under the question.
void SayWhy(Env& env, std::string_view reason) {
  env.frame().Show(core::Region::kSwitch, " " + std::string(reason), 12);
  env.frame().Alert(core::AlertKind::kBeep);
}

}  // namespace

// Gives the reason a call is refused, or an empty string when it is fine. Accepts W3ABC and
// W3ABC-15; refuses W3ABC-16 for its SSID.
std::string CallSignProblem(std::string_view call) {
  if (call.empty()) return "a call sign is needed";
  const size_t dash = call.find('-');
  // Without a dash find gives npos, and substr then takes the whole call.
  const std::string_view base = call.substr(0, dash);
  if (base.size() < 3 || base.size() > 9) return "a call sign is 3 to 9 letters and digits";
  for (char c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      return "a call sign is 3 to 9 letters and digits";
  if (dash != std::string_view::npos) {
    const std::string_view ssid = call.substr(dash + 1);
    // The order keeps std::stoi from throwing: by the time it runs, the text is one or two digits.
    if (!AllDigits(ssid) || ssid.size() > 2 || std::stoi(std::string(ssid)) > 15)
      return "the SSID after the - is a number from 0 to 15";
  }
  // Parts that are right alone can still be too long together: W3ABCDE-12 has 10 characters, while
  // the own rows give the call 9 columns.
  if (call.size() > 9) return "call sign and SSID fit in 9 characters";
  return "";
}

bool IsSerialSpeed(std::string_view speed) {
  // Compared as text, so 04800 is refused; the set-up trims the answer first.
  for (std::string_view s : {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
    if (speed == s) return true;
  return false;
}

// Collects the answers in a and changes the station's settings only after the loop, apart from the
// clock and zone defaults set at the start. Then it fills the settings, builds the own rows, sets
// the map view and, if wanted, writes the configuration. Esc at the first question only asks it
// again.
void NewUserSetUp(Env& env) {
  core::Settings& s = env.settings();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  core::Frame& frame = env.frame();
  // A clean page: nothing of the notes before shows under the questions.
  frame.ClearScreen();

  // The zone proposed is the machine's own where it has one.
  s.clock_utc = false;
  env.FollowSystemZone();
  // Kept so that the end can tell a zone the user changed from the machine's own.
  const float proposed = s.time_zone_h;
  const std::string zone_text(core::Trim(core::NumText(proposed)));

  Answers a;
  a.zone = proposed;
  Step step = kCall;
  // Finds the nearest earlier question that applies. Without a TNC, Esc at the clock passes the
  // four TNC questions and lands on the TNC port; at the call it stays there.
  auto back = [&](Step from) {
    Step to = from;
    while (to > kCall) {
      to = Step(to - 1);
      if (Asked(to, a)) break;
    }
    return to;
  };
  // The same walk forward: no TNC leads from its port straight to the clock, and no usable second
  // port leads straight to the save question.
  auto next = [&](Step from) {
    Step to = Step(from + 1);
    while (to < kDone && !Asked(to, a)) to = Step(to + 1);
    return to;
  };

  // A pass ends in one of three ways: Esc goes back, a reason asks the same question again, and
  // otherwise the next question that applies comes up.
  while (step != kDone) {
    ShowAnswers(env, a, step);
    std::string answer, reason;
    switch (step) {
      case kCall:
        answer = std::string(core::Trim(frame.Ask("Enter your radio CALLSIGN")));
        reason = CallSignProblem(answer);
        if (reason.empty())
          a.call = answer;
        else if (!answer.empty())
          reason = "\"" + answer + "\": " + reason;
        break;
      case kPosition: {
        const int rows = dsp.text_rows;
        env.screen().PrintAt(rows - 3, 2,
                             "Your position: latitude longitude, a grid square, or Enter to place "
                             "it on the map later",
                             14);
        answer = frame.Ask("Position (3918.40N 07636.52W, FM19la or 39.31 -76.61)");
        env.screen().ClearText(rows - 3, 1, 80);
        core::PositionAnswer p = core::ReadPositionAnswer(answer);
        reason = p.problem;
        if (reason.empty()) a.position = p;
        break;
      }
      case kTncPort: {
        answer = frame.Ask("Enter TNC COM port (1,2 or None) [1]");
        if (!ReadPort(answer, 1, a.tnc))
          reason = "\"" + answer + "\" is no port: answer 1, 2, 3 or 4, or N for none";
        break;
      }
      case kTncSpeed:
        answer = std::string(core::Trim(frame.Ask("TNC baud rate (4800)")));
        if (answer.empty()) answer = "4800";
        if (IsSerialSpeed(answer))
          a.tnc_speed = answer;
        else
          reason = "\"" + answer +
                   "\" is no speed: 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200";
        break;
      case kBand:
        answer = frame.Ask("Band HF or VHF (VHF)");
        if (answer.empty() || answer[0] == 'V')
          a.hf = false;
        else if (answer[0] == 'H')
          a.hf = true;
        else
          reason = "answer H for HF or V for VHF";
        break;
      case kTncType:
        answer = frame.Ask("Type of TNC (AEA, PICO, or OTHER (TAPR-2)");
        if (answer.starts_with('A'))
          a.type = core::TncType::kAea;
        else if (answer.starts_with('P'))
          a.type = core::TncType::kPico;
        else if (answer.empty() || answer[0] == 'O' || answer[0] == 'T')
          a.type = core::TncType::kOther;
        else
          reason = "answer A for AEA, P for PICO or O for other (TAPR-2)";
        break;
      case kDualPort:
        answer = frame.Ask("Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
        if (answer.starts_with('K'))
          a.dual = 1;
        else if (answer.starts_with('A'))
          a.dual = 2;
        else if (answer.empty() || answer[0] == 'N')
          a.dual = 0;
        else
          reason = "answer K for a KAM, A for an AEA PK-900/2232 or N for neither";
        break;
      case kClock:
        answer = frame.Ask("PC clock in (Z)ulu or (L)ocal? (L)");
        if (answer.starts_with('Z') || answer.starts_with('U'))
          a.utc = true;
        else if (answer.empty() || answer[0] == 'L')
          a.utc = false;
        else
          reason = "answer Z if the clock runs on UTC, L if on local time";
        break;
      case kZone: {
        answer = std::string(core::Trim(
            frame.Ask("Enter Time Zone (-5 if EST, -8 if PST etc) [" + zone_text + "]")));
        float zone = proposed;
        if (!answer.empty()) {
          std::string_view n = answer;
          // std::from_chars does not take a leading plus, so +1 is cut to 1 first.
          if (n.starts_with('+')) n.remove_prefix(1);
          double v = 0;
          auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
          // The number must use up the whole answer: 5h stops at the h and is refused, where a
          // looser read would take it for 5.
          if (ec != std::errc() || end != n.data() + n.size()) {
            reason =
                "\"" + answer + "\" is no zone: the zone is a number of hours, such as -5 or 1";
            break;
          }
          zone = float(v);
        }
        if (zone < -12 || zone > 14)
          reason = "\"" + answer + "\" is no zone: the zone is from -12 to 14 hours";
        else
          a.zone = zone;
        break;
      }
      case kSecondPort: {
        answer = frame.Ask("What port is your other TNC on?  (1,2 or None) [2]");
        if (!ReadPort(answer, 2, a.other)) {
          reason = "\"" + answer + "\" is no port: answer 1, 2, 3 or 4, or N for none";
          break;
        }
        if (PortsConflict(a.tnc, a.other)) {
          frame.Ask("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
          // Esc at this notice returns to the port question itself. The continue is needed:
          // falling through to the check for Esc below would go back one question further, to the
          // zone.
          if (frame.cancelled()) {
            step = kSecondPort;
            continue;
          }
        }
        break;
      }
      case kSecondSpeed:
        answer = std::string(core::Trim(frame.Ask(" Enter TNC baudrate (" + a.second_speed + ")")));
        if (answer.empty()) answer = a.second_speed;
        if (IsSerialSpeed(answer))
          a.second_speed = answer;
        else
          reason = "\"" + answer +
                   "\" is no speed: 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200";
        break;
      case kSave:
        answer = frame.AskAsShown("Save this set-up (Y/N)? [Y]");
        if (answer.empty() || answer[0] == 'Y')
          a.save = true;
        else if (answer[0] == 'N')
          a.save = false;
        else
          reason = "answer Y to save the set-up, N to keep it for this run only";
        break;
      // The loop ends before this step can be asked; the case completes the switch.
      case kDone:
        break;
    }
    // Tested before the reason, so that Esc brings no complaint about the reply it left behind.
    if (frame.cancelled()) {
      frame.Show(core::Region::kSwitch, "", 0);
      step = back(step);
      continue;
    }
    // step stays as it is, so the question comes again; the reason remains under it until an
    // answer passes or Esc clears the line.
    if (!reason.empty()) {
      SayWhy(env, reason);
      continue;
    }
    frame.Show(core::Region::kSwitch, "", 0);
    step = next(step);
  }
  frame.ClearScreen();

  // The answers, in the order the settings take them.
  const std::string call = core::Pad(core::Upper(a.call), 9);
  s.own_call = call;
  s.tnc_speed = a.tnc_speed;
  s.second_speed = a.second_speed;
  s.carried_text = "TNC";
  if (a.tnc == 0) {
    s.tnc_port = "NONE";
    s.tnc_present = false;
    s.xmt = false;
  } else {
    s.tnc_port = PortName(a.tnc);
    s.tnc_present = true;
    frame.Alert(core::AlertKind::kBeep);
    if (a.hf) {
      s.hf_mode = true;
      s.digi_path.clear();
    }
    s.tnc_type = a.type;
    s.dual_port_kind = a.dual;
  }
  s.clock_utc = a.utc;
  // Typing the zone the machine already gave leaves it following the machine; a different zone or
  // a UTC clock makes it the user's own.
  if (a.utc || a.zone != proposed) s.zone_from_system = false;
  s.time_zone_h = a.zone;
  const bool conflict = PortsConflict(a.tnc, a.other);
  // The devices of a conflicting second port cannot work there; it stays unused.
  s.second_port = a.other == 0 || conflict ? "NONE" : PortName(a.other);
  // COM3 and COM4 are warned about even without a conflict: the TNC on COM1 and the other on COM4
  // do not clash, 1 - 4 being odd, yet the user must see to the interrupts.
  const bool warning = a.tnc > 2 || a.other > 2;
  if (warning)
    frame.Show(core::Region::kPrompt,
               "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!", 12);
  if (conflict || warning) {
    frame.Alert(core::AlertKind::kError);
    frame.Alert(core::AlertKind::kError);
  }

  // The own rows, stamped now, at the position given or at none yet.
  env.RefreshClockStrings();
  st.display_mode = core::DisplayMode::kMap;
  stations::Database& db = env.db();
  const core::LatLongText where =
      a.position.given ? core::LatLongString(a.position.at.latitude, a.position.at.longitude)
                       : core::LatLongString(0, 0);
  // The call fills columns 1 to 9, a space follows and the @ stands in column 11. The stamps were
  // refreshed after the zone was set, so they already follow the answers given.
  std::string own = call + " @" + st.utc_stamp + std::string(core::View(where)) + "/NewUser-" +
                    std::string(core::kProgramVersion) + "-";
  db.position_line(0).Assign(own);
  // Takes the call and its space from row 0, so both own rows begin with the same ten characters.
  db.status_line(0).Assign(std::string(db.position_line(0).Get(1, 10)) + st.local_stamp + ">" +
                           st.utc_stamp + "Startup.");
  if (a.position.given) {
    // The map opens on the station's own area from now on.
    db.set_own_position(a.position.at.latitude, a.position.at.longitude);
    env.map_view().SetView(a.position.at.latitude, a.position.at.longitude, 64);
    env.gps().own_position().new_user_hint = false;
  } else {
    // No view yet: the map list supplies its default one. The hint shows the way meanwhile.
    db.set_own_position(0, 0);
    env.map_view().SetView(0, 0, 8192);
    // Turns on DrawNewUserHint and NewUserPortsNotice, which draw nothing while this is false.
    env.gps().own_position().new_user_hint = true;
  }
  // A save writes the ports kept in Persistence, not those in the settings, so they are remembered
  // before the configuration is written.
  RememberConfiguredPorts(env);
  env.Trace("config: new-user set-up for " + std::string(core::RTrim(call)));
  // Answering N skips the file alone: the settings above already hold for this run.
  if (a.save) WriteConfiguration(env, env.persistence().config_extension);
}

void DrawNewUserHint(Env& env) {
  if (!env.gps().own_position().new_user_hint) return;
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows, h = env.display().char_height;
  screen.PrintAt(3, 52, "Move cursor to your QTH with", 10);
  screen.PrintAt(4, 52, "the mouse or arrows, PgDn to", 10);
  screen.PrintAt(5, 52, "zoom in. Then press I M P", 10);
  // Text counts rows from 1 and boxes count pixels from 0, so rows 3 to 5 span 2h to 5h: with a
  // height of 14, from 28 to 70.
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
  // Frames the last two rows. Pixels count from 0, so 25 rows of 14 end at 349; without the - 1
  // the line would fall one below them.
  screen.Box(0, (rows - 2) * h, 639, rows * h - 1, 12);
}

}  // namespace files
