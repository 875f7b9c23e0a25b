// Track histories, logs, the NMEA log and the print selection.
#include "files/logs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "app/merge.h"
#include "files/backup.h"
#include "files/commands.h"
#include "files/persistence.h"
#include "files_fixture.h"
#include "platform/files.h"

namespace {

using files_test::FilesTest;
using files_test::PosLine;

// Counts line ends, not lines: a last line without its "\n" is not counted, and a file that cannot
// be opened reads as empty and gives 0.
int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Writes rows 1 to n straight into the table and then sets the count, so rows left over from a
// longer earlier fill lie past the count.
void FillTracks(stations::Database& db, int n) {
  for (int r = 1; r <= n; ++r) db.track_line(r).Assign(PosLine("TRK" + std::to_string(r)));
  db.set_track_count(n);
}

TEST_F(FilesTest, FullTrackMemoryIsWrittenOnlyWithLog) {
  // The pass with the log off must come first: the clock does not move, so both passes share one
  // file name, and a file left by the other pass would make Exists true.
  for (bool log : {false, true}) {
    SCOPED_TRACE(log);
    vexo->settings().log = log;
    FillTracks(db, 198);
    int row = db.AddStation("MOVER");
    app::MergeReport(*vexo, row, PosLine("MOVER", "3410.00N"));
    EXPECT_EQ(db.track_count(), 1) << "emptied, then the new move";
    EXPECT_EQ(Exists("HSTS/TK221200.HST"), log);
  }
  // The 198 rows held before the move; the report that emptied the memory is not among them.
  EXPECT_EQ(LineCount(Read("HSTS/TK221200.HST")), 198);
}

TEST_F(FilesTest, NamedSavesKeepHistoryAndLogEvenWithLogOff) {
  struct Case {
    const char* name;
    bool written;
  };
  for (const Case& c : {Case{"BAKS\\BACKUP.BK", false}, Case{"BAKS\\PERIODIC\\VEXO.DAT", false},
                        Case{"BAKS\\TEST.BK", true}}) {
    SCOPED_TRACE(c.name);
    // Each case saves in the same minute under the same names, so both directories go first;
    // otherwise a file from an earlier case could pass for this one's.
    std::string rm = "rm -rf '" + dir.path() + "/HSTS' '" + dir.path() + "/LOGS'";
    ASSERT_EQ(std::system(rm.c_str()), 0);
    Fill(2);
    FillTracks(db, 5);
    ASSERT_TRUE(files::WriteBackup(env, c.name));
    EXPECT_EQ(Exists("HSTS/TK221200.HST"), c.written);
    EXPECT_EQ(Exists("LOGS/BL221200.LOG"), c.written);
    // The tracks are emptied by all three saves, including the two that write no history.
    EXPECT_EQ(db.track_count(), 0);
  }
  // The log left here is that of the last case, the one name of the three that writes it.
  EXPECT_EQ(LineCount(Read("LOGS/BL221200.LOG")), db.all_count());
  EXPECT_EQ(db.last_logged(), db.all_line(db.all_count() - 1).str());
}

TEST_F(FilesTest, TwoHistoriesInOneMinuteKeepBothTracks) {
  FillTracks(db, 3);
  files::SaveTrackHistory(env, true);
  FillTracks(db, 2);
  files::SaveTrackHistory(env, true);
  // The second save adds to the file of the same minute: 3 + 2 lines. Replacing it would leave 2.
  EXPECT_EQ(LineCount(Read("HSTS/TK221200.HST")), 5);
}

TEST_F(FilesTest, FullAllListAsksForALogOnTheNextPass) {
  vexo->settings().log = true;
  for (int i = 0; i < 95; ++i) db.AppendAll("LINE" + std::to_string(i));
  ASSERT_TRUE(db.log_save_requested());
  // Appending only raises the request; the file is written here, and the request is cleared with
  // it.
  files::PendingLogWrite(env);
  EXPECT_FALSE(db.log_save_requested());
  EXPECT_EQ(LineCount(Read("LOGS/BL221200.LOG")), 94);
}

TEST_F(FilesTest, NmeaLogTakesEachSentenceUntilABackupClosesIt) {
  // Day 21 and time 1530 change places: the time ends the name and the day becomes the extension.
  EXPECT_EQ(files::NmeaLogName("211530 "), "LOGS\\NMEA1530.21");
  files::ToggleNmeaLog(env);
  const std::string name = vexo->persistence().nmea_log_name;
  ASSERT_EQ(name, "LOGS\\NMEA1200.22");
  EXPECT_NE(Top().find("OPENING NMEA FILE: LOGS\\NMEA1200.22"), std::string::npos);
  files::NmeaLogAppend(env, "GPS", "$GPRMC,1");
  files::NmeaLogAppend(env, "GPS", "$GPGGA,2");
  files::WriteBackup(env, "BAKS\\BACKUP.BK");
  EXPECT_TRUE(vexo->persistence().nmea_log_name.empty());
  files::NmeaLogAppend(env, "GPS", "$GPGGA,3");
  // The source is padded to nine columns, and the sentence after the backup is dropped, not put in
  // a new file.
  EXPECT_EQ(Read("LOGS/NMEA1200.22"), "GPS      $GPRMC,1\r\nGPS      $GPGGA,2\r\n");
}

TEST(PrintSelection, KeysOfThePrintMenu) {
  struct Case {
    int before;
    const char* key;
    int after;
  };
  // The selection is a sum of bits: B pressed twice goes 0, 1, 0, and O and A move between 23 and
  // 19, a difference of 4. W replaces what was there (64 becomes 35, without the 64), N clears it,
  // and an unknown or empty key leaves it alone.
  for (const Case& c : {Case{23, "O", 19}, Case{19, "A", 23}, Case{0, "B", 1}, Case{1, "B", 0},
                        Case{0, "M", 2}, Case{0, "S", 8}, Case{0, "T", 16}, Case{0, "P", 64},
                        Case{64, "W", 35}, Case{99, "N", 0}, Case{5, "X", 5}, Case{5, "", 5}}) {
    EXPECT_EQ(files::PrintSelectionAfter(c.before, c.key), c.after) << c.before << c.key;
  }
}

}  // namespace

// A file of the station written `days_ago` days before the fixture's clock (2026-12-22 12:00).
void WriteAged(testing_support::VexoFixture& f, const std::string& rel, int days_ago) {
  // A failed ASSERT in this helper ends only the helper; the calling test runs on.
  ASSERT_TRUE(f.machine->files().WriteAll(rel, "x\r\n"));
  std::string host = f.dir.path() + "/" + rel;
  // utimensat takes a host path, so the DOS separators are turned round.
  for (char& c : host)
    if (c == '\\') c = '/';
  struct tm noon {};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 11;
  noon.tm_mday = 22 - days_ago;  // mktime carries into earlier months
  noon.tm_hour = 12;
  // Lets mktime work out summer time for the date reached, so the hour stays noon even when the
  // days carry back into summer.
  noon.tm_isdst = -1;
  const time_t when = mktime(&noon);
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
}

TEST(KeepDays, LogsAndHistoriesPastTheirDaysGoOnceADay) {
  core::Options options;
  // The limit itself is tested: a file exactly 30 days old goes, one of 29 days stays.
  options.keep_days = 30;
  testing_support::VexoFixture f(options);
  WriteAged(f, "LOGS\\BL010101.LOG", 120);
  WriteAged(f, "HSTS\\TK230101.HST", 30);
  WriteAged(f, "LOGS\\BL221000.LOG", 29);
  WriteAged(f, "HSTS\\TK221100.HST", 0);
  files::PruneOldRecords(*f.vexo);
  auto& files = f.machine->files();
  EXPECT_FALSE(files.Exists("LOGS\\BL010101.LOG"));
  EXPECT_FALSE(files.Exists("HSTS\\TK230101.HST"));
  EXPECT_TRUE(files.Exists("LOGS\\BL221000.LOG"));
  EXPECT_TRUE(files.Exists("HSTS\\TK221100.HST"));
  // Once a day: an old file that turns up later the same day waits for the next one.
  WriteAged(f, "LOGS\\BL020101.LOG", 90);
  files::PruneOldRecords(*f.vexo);
  EXPECT_TRUE(files.Exists("LOGS\\BL020101.LOG"));
  // From noon to 01:00 the next day: a new date is enough, without 24 hours having passed.
  f.clock->Advance(13 * 3600);
  files::PruneOldRecords(*f.vexo);
  EXPECT_FALSE(files.Exists("LOGS\\BL020101.LOG"));

  // Without the option everything stays, as it always did.
  testing_support::VexoFixture all;
  WriteAged(all, "LOGS\\BL010101.LOG", 400);
  files::PruneOldRecords(*all.vexo);
  EXPECT_TRUE(all.machine->files().Exists("LOGS\\BL010101.LOG"));
}
