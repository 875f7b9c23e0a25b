// The FILE menu and the backup duties of start-up, the periodic pass, a TNC restore and Quit.
#include <algorithm>
#include <string>

#include "core/basic.h"
#include "core/frame.h"
#include "files/backup.h"
#include "files/commands.h"
#include "files/logs.h"
#include "files/needs.h"
#include "files/persistence.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "stations/database.h"

namespace files {

namespace {

// FILE N: where the periodic backup goes ("N" none) and how often.
void BackupPathAndPeriod(Env& env) {
  core::Settings& s = env.settings();
  std::string path = env.frame().Ask("Enter path for BACKUP file");
  if (path == "N") {
    // An empty answer matches no branch and keeps the present path; the period is asked next, as
    // it is after N.
    s.backup_dir.clear();
  } else if (!path.empty()) {
    // The stored path ends in a separator because SavePeriodicBackup joins the file name straight
    // onto it: "C:\BK" is kept as "C:\BK\". A bad path ends the dialog before the period is asked.
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    if (platform::IsGoodDosPath(path + std::string(kPeriodicBackupName))) {
      s.backup_dir = path;
    } else {
      ReportFileProblem(env, "BAD PATH:", path);
      return;
    }
  }
  std::string answer;
  float period = s.backup_period_s;
  env.frame().Prompt(answer, period, "Enter update periodicity in Seconds");
  // An empty answer, zero or a negative number leaves the old period in force.
  if (!answer.empty() && period > 0) s.backup_period_s = period;
}

}  // namespace

void FileMenu(Env& env) {
  std::string key =
      env.frame().Menu("FILE:  Append, DOS, Load, Nbackup, OrderLists, Print, Replay, Save, Zero");
  if (key == "A" || key == "L") {
    LoadBackupPrompted(env);
  } else if (key == "D") {
    env.needs().CommandShell();
  } else if (key == "N") {
    BackupPathAndPeriod(env);
  } else if (key == "O") {
    core::Frame& frame = env.frame();
    frame.Show(core::Region::kPrompt, "Ordering LATEST STATUS with latest last.", 14);
    env.db().SortStatusLatestLast();
    frame.Show(core::Region::kPrompt, "Ordering POSITS list with latest last...", 14);
    env.db().SortPositionsLatestLast();
    env.state().pushed_key = "L";
  } else if (key == "P") {
    PrintMenu(env);
  } else if (key == "R") {
    ReplayFile(env);
  } else if (key == "S") {
    // Renewed first, so that the name carries the present minute: the 14th at 15:30 gives
    // BK141530.
    env.RefreshClockStrings();
    SaveBackupPrompted(env, "BK" + std::string(core::Left(env.state().local_stamp, 6)));
  } else if (key == "Z") {
    env.db().ClearLists();
    env.state().pushed_key = "L";
  }
}

// A notice from the read is only queued here, so this has to run before ShowStartupNotices, which
// empties the queue.
void LoadStartupBackup(Env& env) {
  ReadBackup(env, kStandardBackup, false);
  Persistence& p = env.persistence();
  if (!p.load_notice.empty()) p.startup_notices.push_back(p.load_notice);
}

void ShowStartupNotices(Env& env) {
  Persistence& p = env.persistence();
  if (p.startup_notices.empty()) return;
  platform::Screen& screen = env.screen();
  const int h = env.display().char_height;
  constexpr int kFirst = 3, kWidth = 78;
  int row = kFirst;
  // On the page under the top line, where they stay until the next key redraws the screen;
  // a long one goes on over more rows, broken between words.
  for (const std::string& text : p.startup_notices) {
    std::string_view rest = text;
    // With 25 text rows the last one used is 21; what does not fit is still traced and sent to the
    // terminal whole.
    while (!rest.empty() && row < env.display().text_rows - 3) {
      // A piece holds at most 78 characters. Without a usable blank the cut falls at 78 or the end
      // of the text, so each pass takes something and the loop ends.
      size_t cut = rest.size() <= size_t(kWidth) ? rest.size() : rest.rfind(' ', size_t(kWidth));
      if (cut == std::string_view::npos || cut == 0) cut = std::min(rest.size(), size_t(kWidth));
      screen.PrintAt(row++, 1, core::Pad(" " + std::string(rest.substr(0, cut)), 80), 12);
      rest = core::Trim(rest.substr(cut));
    }
    env.Trace(text);
    platform::TellTerminal("vexo: " + text);
  }
  // Rows count from 1 and row is now one past the last printed: after two rows it is 5, and
  // 14-pixel characters give a box from 28 to 56.
  screen.Box(0, (kFirst - 1) * h, 639, (row - 1) * h, 12);
  env.frame().Alert(core::AlertKind::kError);
  p.startup_notices.clear();
}

void SaveBackupBeforeRestore(Env& env) { SaveBackupPrompted(env, "BACKUP.BK"); }

SaveFailures SaveBackupOnQuit(Env& env) { return SaveBackupFiles(env, kStandardBackup); }

void SavePeriodicBackup(Env& env) {
  WriteBackup(env, env.settings().backup_dir + std::string(kPeriodicBackupName));
}

// With LOG off the track memory is emptied without a file being written.
void SaveTrackMemory(Env& env) {
  if (std::optional<SaveFailure> f = SaveTrackHistory(env, false)) ReportSaveFailures(env, {*f});
}

}  // namespace files
