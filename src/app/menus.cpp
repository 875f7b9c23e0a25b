// The one-key menus of the frame: CONTROLS with its BANDS, CW and FILTERS menus, OPERATIONS
// and HELP.

#include "app/help.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "core/frame.h"
#include "features/commands.h"
#include "files/commands.h"
#include "lists/station_commands.h"
#include "platform/install_paths.h"
#include "symbols/commands.h"
#include "symbols/symbols.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"

namespace app {

// Runs the CONTROLS, OPERATIONS and HELP menus by comparing the frame's answer with single
// letters; a letter without a branch starts no command. CONTROLS mainly changes switches in the
// shared settings and state, which the main loop and the transmit code then act on, and redraws
// the control panel to show them. Its return value is the first answer, not the one given in a
// submenu. OPERATIONS hands most of its work to other subsystems, and the help texts take over the
// screen before the earlier display is put back.
std::string Vexo::ControlsMenu() {
  core::Settings& s = settings();
  core::State& st = state();
  const std::string answer =
      frame().Menu("CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks");
  if (answer == "B") {
    const std::string band = frame().Menu("BANDS:  2PORT,  HF,  VHF");
    bool path_changed = false;
    if (band == "H" || band == "V") {
      if (band == "H") {
        s.hf_mode = true;
        // Counted from 1, RELAY fills places 6 to 10 of " VIA RELAY", the path that the VHF choice
        // sets. Going to HF clears a path that begins this way, with whatever follows it, while "
        // VIA WIDE" is kept.
        if (core::Mid(s.digi_path, 6, 5) == "RELAY") {
          s.digi_path.clear();
          path_changed = true;
        }
      } else {
        s.hf_mode = false;
        // Only an empty path gets the default, so one chosen by the user survives the change to
        // VHF.
        if (s.digi_path.empty()) {
          s.digi_path = " VIA RELAY";
          path_changed = true;
        }
      }
      // A changed path exists only in the settings until the TNCs are set up again, which is why
      // path_changed alone is enough to ask for it.
      if (s.dual_port_kind != 0 || s.tnc_type == core::TncType::kAea || path_changed)
        tnc::InitTncs(*this);
    } else if (band == "2") {
      s.both_ports = !s.both_ports;
    }
  } else if (answer == "C") {
    const std::string cw =
        frame().Menu("CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test");
    if (cw == "E") s.cw = true;
    if (cw == "D") s.cw = false;
    if (cw == "F") s.freq = !s.freq;
    if (cw == "T") features::SendCw(*this, "test de " + std::string(core::RTrim(s.own_call)));
    if (cw == "S") {
      std::string speed;
      // Prompt changes the number in place through its second argument; the text left in speed is
      // not used.
      frame().Prompt(speed, s.cw_speed_wpm, "Speed in WPM");
    }
  } else if (answer == "D") {
    s.dr = !s.dr;
  } else if (answer == "M") {
    s.metric = !s.metric;
  } else if (answer == "L") {
    s.log = !s.log;
  } else if (answer == "U") {
    s.up = !s.up;
  } else if (answer == "X") {
    s.xmt = !s.xmt;
    // Clearing the time ends the NET MINIMIZED reminder in AfterKey. It also keeps PeriodicPass
    // from turning xmt back on later, when the user may have switched it off again.
    if (s.xmt) st.net_minimized_time = 0;
  } else if (answer == "F") {
    const std::string f =
        frame().Menu("FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, dX");
    if (f == "D") st.direct_only = !st.direct_only;
    if (f == "F") {
      st.fade = !st.fade;
      // PeriodicPass measures from this time and turns fade back on after kFadeRestore seconds.
      if (!st.fade) symbols().fade_off_time = Now();
    }
    if (f == "H") s.hf_gate = !s.hf_gate;
    if (f == "P") st.position_filter = !st.position_filter;
    if (f == "J") {
      s.junk_filter = !s.junk_filter;
      if (s.junk_filter)
        frame().Show(
            core::Region::kBottom,
            "The JUNK filter will slow packet processing.  May be a problem on slow PC's...", 14);
    }
    if (f == "O") {
      s.other_filter = !s.other_filter;
      // Logging goes off together with this filter but does not come back with it; L in the
      // CONTROLS menu switches it on again.
      if (!s.other_filter) s.log = false;
    }
    if (f == "X") {
      const std::string dx = frame().Menu("Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs");
      // Any answer other than H or V, an empty one included, selects 0, so leaving this menu also
      // resets an earlier choice.
      s.dx_spot_filter = dx == "H" ? 1 : (dx == "V" ? 2 : 0);
    }
  }
  frame().DrawControlPanel();
  return answer;
}

void Vexo::OperationsMenu() {
  const std::string answer =
      frame().Menu("OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar");
  // Find returns at once and skips the panel redraw and the clearing of the bottom line that end
  // the other choices.
  if (answer == "F") {
    lists::FindCommand(*this);
    return;
  }
  if (answer == "D") {
    tnc::PathMenu(*this);
  } else if (answer == "P") {
    // The path is chosen before sending, so that the frame goes out over it. The path text brings
    // its own leading blank: " VIA RELAY" makes the message "Ping! VIA RELAY".
    tnc::ChoosePath(*this, tnc::RandomChoice::kOff);
    transmit::Send(*this, 1, "Ping!" + settings().digi_path);
  } else if (answer == "Q") {
    lists::SendQuery(*this);
  } else if (answer == "R") {
    files::ReplayTracks(*this);
  } else if (answer == "U") {
    frame().Show(core::Region::kTop, "UNPROTO changed to OPS-DIGI-ENTER", 14);
  } else if (answer == "S") {
    std::string miles;
    // The stored factor is miles divided by 70: a factor of 0.5 is offered as 35, and an answer of
    // 140 is stored as 2.
    float value = db().radar_factor() * 70;
    frame().Prompt(miles, value, "Set Proximity radar range in miles");
    db().set_radar_factor(value / 70);
    // Ten seconds back is more than the main loop's kPeriodicGap of 4.5, so the periodic pass is
    // due at once.
    loop().periodic_due = Now() - 10;  // the radar is drawn on the next pass
  } else if (answer == "C") {
    if (!settings().lock) {
      // A line answer, so that Enter (the TNC) is told apart from walking away.
      std::string which = frame().Ask("COMMunicate with GPS, WX, DF or TNC port");
      const std::string k(core::Left(which, 1));
      // Any one of these three settings lets G through. G or D without its device, and other
      // letters such as W, end in DeviceTerminal.
      const bool gps = settings().gps_device || settings().spm_device || settings().hsp_mode != 0;
      if (k.empty() || k == "T") {
        tnc::TncTerminal(*this, "T", "Entering CMD: mode...");
      } else if ((k == "G" && gps) || (k == "D" && settings().df_device)) {
        tnc::TncTerminal(*this, k, "Entering HSP: mode...");
      } else {
        tnc::DeviceTerminal(*this);
      }
    }
  } else if (answer == "E") {
    tnc::ChangePath(*this);
  }
  if (answer != "E") frame().DrawControlPanel();
  frame().ClearBottomLine();
}

namespace {

// Two figures of free memory in megabytes: free RAM, and free RAM with the buffers the system
// would give back.
std::string MemoryFigures() {
  const platform::FreeMemory m = platform::FreeMemoryFigures();
  // Only when both figures are zero is the unit left off; a single zero is still shown with it.
  if (m.free_mb == 0 && m.with_buffers_mb == 0) return core::NumText(0) + core::NumText(0);
  return core::NumText(double(m.free_mb)) + core::NumText(double(m.with_buffers_mb)) + " MB free";
}

}  // namespace

// The mode is remembered before any page is drawn, because the H and N branches overwrite
// display_mode and ReturnToDisplay needs the earlier value.
void Vexo::HelpMenu() {
  const std::string answer = frame().Menu("HELP:  Digi,  Files,  Help,  Link,  NEW,  Symbols");
  // Leaving a help text (Q or Esc) comes back to where it was opened.
  const core::DisplayMode opened_from = state().display_mode;
  if (answer == "D") {
    ShowTextFile(*this, "UNPROTO.sys", TextSource::kSystem);
    ReturnToDisplay(*this, opened_from);
  } else if (answer == "L") {
    ShowLinkHelp(*this);
    ReturnToDisplay(*this, opened_from);
  } else if (answer == "H") {
    frame().ClearScreen();
    state().display_mode = core::DisplayMode::kHelp;
    // The memory figures take row 1 and the text starts on row 2. ShowTextFiles is used because
    // ShowTextFile clears the screen and would wipe them.
    screen().PrintAt(1, 52, " Memory:" + MemoryFigures(), 14);
    ShowTextFiles(*this, {"VEXOHLP.sys"}, TextSource::kSystem, 2);
    ReturnToDisplay(*this, opened_from);
  } else if (answer == "N") {
    frame().ClearScreen();
    state().display_mode = core::DisplayMode::kHelpNew;
    screen().PrintAt(2, 3, " SIMPLIFIED HELP FOR NEW USERS ", 14);
    // Both files run in one pager call below the title on row 2, so leaving the first one also
    // skips the second.
    ShowTextFiles(*this, {"HELPNEW.sys", "SUMMARY.sys"}, TextSource::kSystem, 3);
    ReturnToDisplay(*this, opened_from);
  } else if (answer == "S") {
    symbols::SymbolTableScreen(*this);
  } else if (answer == "F") {
    frame().ClearScreen();
    screen().PrintAt(
        1, 1, "The following TXT files are available in the VEXO\\README directory.  You may", 15);
    screen().PrintAt(2, 1, "read any of them here: type its name (.TXT may be left off), or END.",
                     15);
    std::vector<std::string> names = platform().files().List("README\\*.*");
    int row = 4, column = 1;
    for (const std::string& name : names) {
      // With 25 text rows the names fill rows 4 to 21, which leaves room for the question. Names
      // beyond that are not listed but can still be typed.
      if (row > display().text_rows - 4) break;
      screen().PrintAt(row, column, core::Pad(name, 16), 11);
      column += 16;
      // Names start at columns 1, 17, 33, 49 and 65; the next would be 81, so five fit on a row.
      if (column > 65) {
        column = 1;
        ++row;
      }
    }
    std::string name = frame().Ask("Enter filename (or END)");
    // An empty answer counts as END, and either way the earlier display is restored below.
    if (!name.empty() && name != "END") ShowTextFile(*this, name, TextSource::kReadme);
    ReturnToDisplay(*this, opened_from);
  }
}

}  // namespace app
