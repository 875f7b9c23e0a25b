// Quit: leave the TNC beaconing the station's position unattended, restore the settings the
// user keeps in the restore file, save the state and end. A stop asked for from outside (a
// signal) does the same without asking.
#include <string>
#include <vector>

#include "core/basic.h"
#include "core/frame.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tnc/command.h"
#include "tnc/needs.h"
#include "tnc/tnc_commands.h"
#include "tnc/user_file.h"

namespace tnc {

namespace {

constexpr int kKam = 1;
constexpr std::string_view kRestoreFile = "SYSTEM\\RESTORE.TNC";

// The beacon interval the user answers: digits only (at most three), else the default.
std::string BeaconEvery(std::string_view answer, bool kam) {
  std::string n(core::Trim(answer));
  bool digits = !n.empty() && n.size() <= 3;
  for (char c : n) digits = digits && c >= '0' && c <= '9';
  if (!digits) n = "120";
  if (kam && n == "120") n = "20";
  return n;
}

// After Ctrl-C on a text TNC: the beacon every `beacon_answer` (the user's answer to the
// silence question), the relay path for a gateway, then the user's restore lines and the line
// feeds back on.
void BeaconCommands(Env& env, std::string_view beacon_answer) {
  const core::Settings& s = env.settings();
  Command(env, Tnc::k1, "B E " + BeaconEvery(beacon_answer, s.dual_port_kind == kKam));
  if (core::Instr(s.digi_path, "GATE") > 0) Command(env, Tnc::k1, "UN VEXO VIA RELAY");
}

void RestoreCommands(Env& env, const FileCommands& restore) {
  for (const std::string& line : restore.commands) Command(env, Tnc::k1, line);
  Command(env, Tnc::k1, env.settings().tnc_type == core::TncType::kAea ? "ALFD ON" : "AUTOLF ON");
}

// The text for the terminal when the program ends without its save, one line per file.
std::string UnsavedText(const std::vector<std::string>& failures) {
  std::string text;
  for (const std::string& f : failures) text += (text.empty() ? "vexo: " : "\nvexo: ") + f;
  return text;
}

}  // namespace

void Quit(Env& env) {
  core::Frame& frame = env.frame();
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows;

  const FileCommands restore = ReadCommandFile(env, kRestoreFile, /*quiet=*/true);
  frame.ClearScreen();
  screen.PrintAt(
      2, 1, " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD", 15);
  screen.PrintAt(
      3, 1, " command.  To also save a Track History and Beacon log, you must give a name", 15);
  screen.PrintAt(
      4, 1, " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG", 15);
  screen.PrintAt(
      5, 1, " and HST files are saved.   Default filenames include  date/time as follows:", 15);
  screen.PrintAt(7, 1, "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST", 15);
  // Shown after the screen is cleared, so that it can be read.
  if (!restore.found)
    screen.PrintAt(rows - 4, 2, "File " + std::string(kRestoreFile) + " not found!...", 12);
  screen.PrintAt(int(rows * 0.4f) + 1, 1, " Hit RETURN to go back to program.  Hit Q to quit..",
                 14);
  const platform::Key key = frame.WaitKey();
  if (key != "Q" && key != "q") {
    frame.ClearScreen();
    ResumeNotice(env);
    return;
  }

  env.needs().OfferSettingsSave();
  const platform::PortKind kind = env.platform().port(1).kind();
  if (TncPresent(env) && kind != platform::PortKind::kText) {
    // A KISS TNC or a network feed sends only what the station gives it: with the station gone
    // nothing beacons, and there is nothing to ask.
    CtrlC(env, Tnc::k1);
    frame.Alert(core::AlertKind::kNotice);
    screen.PrintAt(int(rows * 0.4f) + 3, 2,
                   kind == platform::PortKind::kKiss
                       ? "A KISS TNC does not beacon by itself: nothing beacons while VEXO is off."
                       : "A network feed does not beacon by itself: nothing is sent while VEXO is "
                         "off.",
                   14);
  } else if (TncPresent(env)) {
    CtrlC(env, Tnc::k1);
    frame.Alert(core::AlertKind::kNotice);
    const int row = int(rows * 0.4f) + 3;
    screen.PrintAt(
        row, 2, "VEXO has enabled your TNC BText (with your position) every 20 mins (B E 120)", 14);
    // The question fills the prompt line; its trailing blanks are where the answer is typed.
    constexpr std::string_view kSilence =
        "To SILENCE your BText, enter 0.  Or enter a new value (if not 120)          ";
    std::string shown = "X";
    float unused = 0;
    frame.Prompt(shown, unused, kSilence);
    const int prompt_row = core::LayoutOf(core::Region::kPrompt, frame.positions()).row;
    const int answer_column = int(core::RTrim(kSilence).size()) + 3;
    const std::string answer = env.platform().InputLine(prompt_row, answer_column, 14, 3);
    frame.Show(core::Region::kPrompt, "", 0);
    BeaconCommands(env, answer);
    screen.PrintAt(
        row + 2, 1,
        " VEXO  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ", 15);
    screen.PrintAt(
        row + 3, 1,
        " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ", 15);
    screen.PrintAt(
        row + 4, 1,
        " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ", 15);
    screen.PrintAt(
        row + 5, 1,
        " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. ", 15);
    RestoreCommands(env, restore);
  }
  const std::vector<std::string> failures = env.needs().SaveBackupOnQuit();
  if (failures.empty()) throw platform::ProgramExit(0, "");
  // The save failed: the user decides, knowing it, and a quit without it says so to whoever
  // started the program.
  frame.Alert(core::AlertKind::kNotice);
  const std::string question = failures.front() + ". Quit anyway? (Y/N)";
  frame.Show(core::Region::kPrompt, question, 12);
  platform::Key answer;
  while (answer.empty()) answer = env.platform().WaitKey(-1);
  frame.Show(core::Region::kPrompt, "", 0);
  if (answer == "Y" || answer == "y") throw platform::ProgramExit(1, UnsavedText(failures));
  // Back to the station: the TNC into converse mode again.
  frame.ClearScreen();
  InitTncs(env);
  ResumeNotice(env);
}

void StopOnRequest(Env& env) {
  const FileCommands restore = ReadCommandFile(env, kRestoreFile, /*quiet=*/true);
  if (TncPresent(env)) {
    CtrlC(env, Tnc::k1);
    // A KISS TNC or a network feed keeps nothing of the station's once it is gone.
    if (env.platform().port(1).kind() == platform::PortKind::kText) {
      BeaconCommands(env, "");
      RestoreCommands(env, restore);
    }
  }
  const std::vector<std::string> failures = env.needs().SaveBackupOnQuit();
  if (!failures.empty()) throw platform::ProgramExit(1, UnsavedText(failures));
  throw platform::ProgramExit(0, "");
}

}  // namespace tnc
