// Files that cannot be read or written: the user is told which file and which line, the tables
// and settings stay as they were, and the file on disk is left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/backup.h"
#include "files/logs.h"
#include "files_fixture.h"

namespace {

using files_test::FilesTest;

struct BadFile {
  const char* name;
  std::string text;
  int line;
};

TEST_F(FilesTest, BackupsWithNothingGoodInThemChangeNothing) {
  const BadFile cases[] = {
      {"binary", "\x01\x02\xff\xfe\r\n\x7f\x7f,\x01\r\n", 1},
      {"cut in its only record", "p,ST1      @2212", 1},
      {"long line", "p," + std::string(10000, 'x') + "\r\n", 1},
      {"not numbers", "c, abc , 2 , 3 \r\n", 1},
      {"old heard not numbers", "h,N0OWN,3,x4\r\n", 1},
      {"framed, nothing but the frame", "v,2\r\n", 0},
  };
  Fill(3);
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    Write("BAKS/BAD.BK", c.text);
    vexo->state().last_command = "L";
    EXPECT_FALSE(files::ReadBackup(env, "BAKS\\BAD.BK", true));
    EXPECT_EQ(db.station_count(), 3);
    EXPECT_EQ(db.status_count(), 3);
    const std::string want = c.line ? "BAKS\\BAD.BK line " + std::to_string(c.line) : "BAD.BK";
    EXPECT_NE(Prompt().find(want), std::string::npos) << Prompt();
    EXPECT_EQ(Read("BAKS/BAD.BK"), c.text);
  }
}

// A backup of five stations written by the station, then damaged on disk.
struct DamagedBackup {
  const char* name;
  int drop_last;        // lines cut off the end (the end record first)
  int garble_line;      // 1-based line given a control byte (0: none)
  bool cut_mid_record;  // the last line loses its end and half its text
  int stations;         // stations loaded
  const char* notice;   // on the prompt line ("" = none)
};

TEST_F(FilesTest, DamagedLinesCostOnlyThemselvesAndTheScreenSaysSo) {
  // v, c, 6 l, 5 d, 5 p, 5 a, 23 r, 6 n, e: the p records are lines 14 to 18.
  const DamagedBackup cases[] = {
      {"whole", 0, 0, false, 5, ""},
      {"a station garbled", 0, 16, false, 4, "BAD.BK: 1 damaged line skipped, first line 16"},
      {"cut at a line end", 8, 0, false, 5, "BAD.BK: cut short after line 45"},
      {"cut among the stations", 37, 0, false, 3, "BAD.BK: cut short after line 16"},
      {"cut mid-record", 37, 0, true, 2,
       "BAD.BK: 1 damaged line skipped, first line 16; cut short after line 16"},
  };
  for (const DamagedBackup& c : cases) {
    SCOPED_TRACE(c.name);
    db.ClearLists();
    Fill(5);
    std::vector<std::string> lines = files::BackupLines(env);
    ASSERT_EQ(lines.size(), 53u);
    ASSERT_EQ(lines[13].substr(0, 2), "p,");
    if (c.garble_line) lines[size_t(c.garble_line - 1)].insert(5, "\x1b");
    lines.resize(lines.size() - size_t(c.drop_last));
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    if (c.cut_mid_record) text.resize(text.size() - 30);
    Write("BAKS/BAD.BK", text);

    db.ClearLists();
    vexo->frame().Show(core::Region::kPrompt, "", 0);
    vexo->state().last_command = "L";
    EXPECT_TRUE(files::ReadBackup(env, "BAKS\\BAD.BK", false));
    EXPECT_EQ(db.station_count(), c.stations);
    if (*c.notice)
      EXPECT_NE(Prompt().find(c.notice), std::string::npos) << Prompt();
    else
      EXPECT_EQ(Prompt().find("BAD.BK"), std::string::npos) << Prompt();
  }
}

TEST_F(FilesTest, ADamagedStatusRecordKeepsTheOthersHeardDataInPlace) {
  Fill(3);
  std::vector<std::string> lines = files::BackupLines(env);
  // The l record of ST2 (v, c, the own row, ST1, ST2).
  ASSERT_EQ(lines[4].substr(0, 5), "l,ST2");
  lines[4][3] = '\x01';
  db.ClearLists();
  const files::BackupCheck check = files::CheckBackupLines(lines, true);
  files::ApplyBackupLines(env, lines, files::LoadMode::kReplace, &check.damaged);
  ASSERT_EQ(db.status_count(), 2);
  EXPECT_EQ(db.status_line(2).Get(1, 9), "ST3      ");
  EXPECT_EQ(core::RTrim(db.digi_line(2).view()), "*ST3>VEXO,WIDE:");
  EXPECT_EQ(core::RTrim(db.heard_counts(2).view()), std::string(4, char(35)));
}

TEST_F(FilesTest, OlderBackupsWithoutTheFrameStillLoadWhole) {
  // Written before the version and end records: whole when its last line has its line end.
  Write("BAKS/OLD.BK", std::string("c, 34 , -118 , 64 \r\nl,N0OWN     221200 >own\r\np,") +
                           std::string(core::RTrim(files_test::PosLine("OLD1"))) + "\r\n");
  vexo->state().last_command = "L";
  EXPECT_TRUE(files::ReadBackup(env, "BAKS\\OLD.BK", false));
  EXPECT_EQ(db.station_count(), 1);
  EXPECT_EQ(Prompt().find("OLD.BK"), std::string::npos) << Prompt();
}

TEST_F(FilesTest, AFileNotTakenWholeIsKeptAsideBeforeTheNextSave) {
  const std::string refused = "\x01\x02 not a backup\r\n";
  const std::string partial = "v,2\r\nc, 1 , 2 , 3 \r\nl,N0OWN     221200 >own\r\n";
  for (const std::string& text : {refused, partial}) {
    Write("BAKS/BACKUP.BK", text);
    ::unlink((dir.path() + "/BAKS/BACKUP.BK.1").c_str());
    files::ReadBackup(env, "BAKS\\BACKUP.BK", false);
    ASSERT_TRUE(files::WriteBackup(env, "BAKS\\BACKUP.BK"));
    EXPECT_EQ(Read("BAKS/BACKUP.BK.1"), text);
    EXPECT_EQ(Read("BAKS/BACKUP.BK").substr(0, 3), "v,2");
    // Kept once: the save after that replaces the file as always.
    ASSERT_TRUE(files::WriteBackup(env, "BAKS\\BACKUP.BK"));
    EXPECT_EQ(Read("BAKS/BACKUP.BK.1"), text);
  }
}

TEST_F(FilesTest, BackupThatIsADirectoryOrMissingChangesNothing) {
  Fill(3);
  ::mkdir((dir.path() + "/BAKS").c_str(), 0777);
  ::mkdir((dir.path() + "/BAKS/DIR.BK").c_str(), 0777);
  vexo->state().last_command = "L";
  EXPECT_FALSE(files::ReadBackup(env, "BAKS\\DIR.BK", false));
  EXPECT_FALSE(files::ReadBackup(env, "BAKS\\MISSING.BK", false));
  EXPECT_EQ(db.station_count(), 3);
}

TEST_F(FilesTest, FailedSaveLeavesThePreviousFileWhole) {
  Fill(3);
  Write("BAKS/T.BK", "l,previous\r\n");
  // The new copy cannot be made beside the old one, as on a full or read-only disk.
  ::mkdir((dir.path() + "/BAKS/.T.BK.vexo-new").c_str(), 0777);
  EXPECT_FALSE(files::WriteBackup(env, "BAKS\\T.BK"));
  EXPECT_EQ(Read("BAKS/T.BK"), "l,previous\r\n");
  EXPECT_NE(Top().find("Backup NOT saved"), std::string::npos) << Top();
}

TEST_F(FilesTest, EveryFailureOfASaveIsShownOnALineOfItsOwn) {
  // The disk is full for the backup and for the log: each is written through a link to a device
  // that refuses every byte (this works as root too, where permissions would not).
  Fill(3);
  Write("BAKS/FULL.BK", "");
  ::unlink((dir.path() + "/BAKS/FULL.BK").c_str());
  ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/BAKS/FULL.BK").c_str()), 0);
  ::mkdir((dir.path() + "/LOGS").c_str(), 0777);
  vexo->RefreshClockStrings();
  const std::string log = files::LogName(vexo->state().local_stamp).substr(5);
  ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/LOGS/" + log).c_str()), 0);
  files::SaveFailures failures = files::SaveBackupFiles(env, "BAKS\\FULL.BK");
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].Text(), "Backup NOT saved (No space left on device)");
  EXPECT_EQ(failures[1].what, "Log");
  EXPECT_NE(Top().find("Backup NOT saved"), std::string::npos) << Top();
  EXPECT_NE(vexo->screen().GridRow(2).find("Log NOT saved (No space left on device)"),
            std::string::npos)
      << vexo->screen().GridRow(2);
}

}  // namespace
