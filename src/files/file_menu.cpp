// The FILE menu and the backup duties of start-up, the periodic pass, a TNC restore and Quit.
#include <string>

#include "core/basic.h"
#include "core/frame.h"
#include "files/backup.h"
#include "files/commands.h"
#include "files/logs.h"
#include "files/needs.h"
#include "platform/files.h"
#include "stations/database.h"

namespace files {

namespace {

// FILE N: where the periodic backup goes ("N" none) and how often.
void BackupPathAndPeriod(Env& env) {
  core::Settings& s = env.settings();
  std::string path = env.frame().Ask("Enter path for BACKUP file");
  if (path == "N") {
    s.backup_dir.clear();
  } else if (!path.empty()) {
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
    env.RefreshClockStrings();
    SaveBackupPrompted(env, "BK" + std::string(core::Left(env.state().local_stamp, 6)));
  } else if (key == "Z") {
    env.db().ClearLists();
    env.state().pushed_key = "L";
  }
}

void LoadStartupBackup(Env& env) { ReadBackup(env, kStandardBackup, false); }

void SaveBackupBeforeRestore(Env& env) { SaveBackupPrompted(env, "BACKUP.BK"); }

void SaveBackupOnQuit(Env& env) { WriteBackup(env, kStandardBackup); }

void SavePeriodicBackup(Env& env) {
  WriteBackup(env, env.settings().backup_dir + std::string(kPeriodicBackupName));
}

void SaveTrackMemory(Env& env) { SaveTrackHistory(env, false); }

}  // namespace files
