// Files that cannot be read or written: the user is told which file and which line, the tables
// and settings stay as they were, and the file on disk is left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/backup.h"
#include "files_fixture.h"

namespace {

using files_test::FilesTest;

struct BadFile {
  const char* name;
  std::string text;
  int line;
};

TEST_F(FilesTest, UnreadableBackupsChangeNothing) {
  const BadFile cases[] = {
      {"binary", "c, 1 , 2 , 3 \r\nl,AB\x01\x02\xff\r\n", 2},
      {"truncated", "l,N0OWN     221200 >own\r\np,ST1      @2212", 2},
      {"long line", "p," + std::string(10000, 'x') + "\r\n", 1},
      {"not numbers", "c, abc , 2 , 3 \r\n", 1},
      {"old heard not numbers", "l,N0OWN\r\nh,N0OWN,3,x4\r\n", 2},
  };
  Fill(3);
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    Write("BAKS/BAD.BK", c.text);
    vexo->state().last_command = "L";
    EXPECT_FALSE(files::ReadBackup(env, "BAKS\\BAD.BK", true));
    EXPECT_EQ(db.station_count(), 3);
    EXPECT_EQ(db.status_count(), 3);
    EXPECT_NE(Top().find("BAKS\\BAD.BK line " + std::to_string(c.line)), std::string::npos)
        << Top();
    EXPECT_EQ(Read("BAKS/BAD.BK"), c.text);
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
  EXPECT_NE(Top().find("NOT SAVED: BAKS\\T.BK"), std::string::npos) << Top();
}

}  // namespace
