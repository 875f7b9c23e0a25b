// The key tables: every key reaches the command of the subsystem it belongs to. Single keys
// arrive upper-cased; extended keys by their scan code.
#include "app/help.h"
#include "app/vexo.h"
#include "core/frame.h"
#include "decode/commands.h"
#include "features/commands.h"
#include "files/commands.h"
#include "lists/commands.h"
#include "lists/station_commands.h"
#include "maps/commands.h"
#include "messages/commands.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"

namespace app {

// Splits a key by its form: an extended one goes on by its second byte, the scan code, a
// one-character one by that character, and anything else is dropped. The single-key table can act
// twice for one press, because a digit recalls a view before the switch runs. The extended table
// works in stages, zoom and paging keys first, then three Alt letters, then the rest, and a key
// taken by an early stage goes no further. Handlers get the whole program object, so what a key
// does can depend on the display mode, hooked station and lock that earlier keys left behind.
void Vexo::Dispatch(const platform::Key& key) {
  if (platform::IsExtended(key)) {
    DispatchExtended(uint8_t(key[1]));
  } else if (key.size() == 1) {
    DispatchSingle(key[0]);
  }
}

void Vexo::DispatchSingle(char key) {
  using lists::Page;
  // A digit is first a stored view; the table below still runs, so 2, 4, 6 and 8 also move
  // the cursor.
  if (key >= '1' && key <= '9') maps::RecallView(*this, key - '0');

  switch (key) {
    case '\r':
      lists::ActOnSelection(*this);
      break;
    case 'A':
      lists::ShowPage(*this, Page::kAll);
      break;
    case 'B':
      messages::ShowBulletins(*this);
      break;
    case 'C': {
      ControlsMenu();
      // The value is read after the menu has closed, so the tests below see what the menu left in
      // last_command; the main loop put "C" there before dispatching. The order matters as well:
      // the stations are drawn first, so that the posits page ends up on top.
      const std::string last = state().last_command;
      if (last != "F") symbols::DrawAllStations(*this);
      if (last == "P") lists::ShowPage(*this, Page::kPosits);
      break;
    }
    case 'D':
      // -1 means that no station is hooked. AfterKey drops the hook when a key ends off the map,
      // so D deletes after a hook on the map and otherwise opens a page.
      if (db().hooked_station() != -1)
        lists::DeleteHooked(*this);
      else
        lists::ShowPage(*this, Page::kLsd);
      break;
    case 'E':
      messages::EraseOutgoing(*this);
      break;
    case 'F':
      files::FileMenu(*this);
      break;
    case 'G':
      lists::GoToTracked(*this);
      break;
    case 'H':
      lists::ShowPage(*this, Page::kLsh);
      break;
    case '?':
      HelpMenu();
      break;
    case 'I':
      if (!settings().lock) lists::InputsMenu(*this);
      break;
    case 'J':
      lists::JustMenu(*this);
      break;
    case 'K':
      // Killing needs the message page in view, except in the kCga2 screen mode, where any page
      // will do. Elsewhere the first K just opens the page and a second one kills; with the lock
      // on, K does no more than show the messages.
      if (!settings().lock && (state().display_mode == core::DisplayMode::kMsgs ||
                               display().screen_mode == platform::ScreenMode::kCga2))
        messages::KillIncoming(*this);
      messages::ShowMessages(*this);
      break;
    case 'L':
      lists::ShowPage(*this, Page::kLsl);
      break;
    case 'M':
      maps::MapsMenu(*this);
      break;
    case 'N':
      lists::ShowNextWeatherStation(*this);
      break;
    case 'O':
      OperationsMenu();
      break;
    case 'P':
      lists::ShowPage(*this, Page::kPosits);
      break;
    case 'Q':
      tnc::Quit(*this);
      break;
    case 'R':
      messages::ShowMessages(*this);
      break;
    case 'S':
      messages::EnterMessage(*this, messages::EntryKey::kS);
      break;
    case 'T':
      messages::ShowTraffic(*this);
      break;
    case ' ':
      // Doze has to end before the map comes back: while display().doze is set, AfterKey puts the
      // mode to kDoz again after each key.
      frame().LeaveDoze();
      maps::BackToMap(*this);
      break;
    case 'U':
      // With kLeave the pager ends at its last line, so the path prompt follows directly; kStay
      // would hold the user in the text until Q or Esc.
      ShowTextFile(*this, "UNPROTO.sys", TextSource::kSystem, AtEnd::kLeave);
      tnc::ChangePath(*this);
      break;
    case 'V':
      decode::ShowViewMode(*this);
      break;
    case 'W':
      if (features::WxMenu(*this)) maps::DrawMap(*this);
      break;
    case 'X':
      transmit::XmtWhichMenu(*this);
      break;
    case 'Y':
      maps::TogglePerspective(*this);
      break;
    case 'Z':
      break;
    case '+':
    case '>':
    case '.':
    case '-':
    case '<':
    case ',':
      maps::StepStation(*this, key);
      break;
    case '6':
    case '4':
    case '8':
    case '2':
      maps::MoveCursor(*this, key);
      break;
    case '\x1b':
      maps::CursorToCentre(*this);
      break;
    case '\t':
      if (!display().doze) frame().DrawControlPanel();
      break;
    default:
      break;
  }
}

void Vexo::DispatchExtended(uint8_t scan) {
  namespace sc = platform::scan;
  using lists::Page;
  // The paging keys first: zoom on the map, page on the list pages.
  float zoom = 0;
  // Zero stands for "not one of these keys". Home gives 1, which is not zero and therefore still
  // counts as one. The Ctrl keys equal three plain presses: 2 x 2 x 2 = 8 and 0.5 x 0.5 x 0.5 =
  // 0.125.
  switch (scan) {
    case sc::kPgUp:
      zoom = 2;
      break;
    case sc::kPgDn:
      zoom = 0.5f;
      break;
    case sc::kCtrlPgUp:
      zoom = 8;
      break;
    case sc::kCtrlPgDn:
      zoom = 0.125f;
      break;
    case sc::kHome:
      zoom = 1;
      break;
    default:
      break;
  }
  // Off the map the factor is ignored and the key is rebuilt from its scan code for the list page.
  // The return is taken even if the page has no use for the key.
  if (zoom != 0) {
    if (state().display_mode == core::DisplayMode::kMap)
      maps::ZoomMap(*this, zoom);
    else
      lists::PageKey(*this, platform::Extended(scan));
    return;
  }

  // The return stands outside the mode test, so Alt-E anywhere but on the bulletin page does
  // nothing.
  if (scan == sc::AltLetter('E')) {
    if (state().display_mode == core::DisplayMode::kBltns) messages::EraseBulletins(*this);
    return;
  }
  if (scan == sc::AltLetter('T')) {
    messages::ShowTelemetryPage(*this);
    return;
  }
  if (scan == sc::AltLetter('S')) {
    std::string answer = files::SetupMenu(*this);
    if (answer == "SAVE") files::SaveConfiguration(*this);
    if (answer == "DoPos") {
      lists::ShowPage(*this, Page::kPosits);
      frame().DrawSwitchLine();
    }
    return;
  }

  switch (scan) {
    case sc::kInsert:
      if (db().hooked_station() != -1) lists::MoveHooked(*this);
      break;
    // Steps are signed, with y growing downwards: Right is 5, 0 and Up is 0, -5. Left and Right go
    // straight to the map code, while Up and Down are first offered to the list page.
    case sc::kRight:
      maps::PanMap(*this, 5, 0);
      break;
    case sc::kLeft:
      maps::PanMap(*this, -5, 0);
      break;
    case sc::kUp:
      // On a list page the cursor keys move the row cursor; elsewhere they pan the map.
      if (!lists::PageKey(*this, platform::Extended(scan))) maps::PanMap(*this, 0, -5);
      break;
    case sc::kDown:
      if (!lists::PageKey(*this, platform::Extended(scan))) maps::PanMap(*this, 0, 5);
      break;
    case sc::kEnd:
      maps::RestoreHomeView(*this);
      break;
    case sc::kF1:
      HelpMenu();
      break;
    case sc::kF2:
      messages::EnterMessage(*this, messages::EntryKey::kF2);
      break;
    case sc::kF3:
      maps::ScaleSecondary(*this, 0.5f);
      break;
    case sc::kF4:
      maps::ScaleSecondary(*this, 2);
      break;
    case sc::kF5:
      features::FadePoint(*this);
      break;
    case sc::kF6:
      settings().qrt = !settings().qrt;
      frame().DrawSwitchLine();
      break;
    case sc::kF7:
      frame().ToggleRows();
      break;
    case sc::kF9:
      maps::FitAllStations(*this);
      break;
    case sc::kF10:
      // From doze, F10 opens the kLsl page, whereas the space bar returns to the map. When doze is
      // entered here, AfterKey then sets the mode to kDoz and prints the notice.
      if (display().doze) {
        frame().ClearScreen();
        lists::ShowPage(*this, Page::kLsl);
      } else {
        frame().EnterDoze();
      }
      break;
    default:
      break;
  }
}

}  // namespace app
