// Backups: what is written, in which order, and what each kind of load takes back; files that
// cannot be read or written.
#include "files/backup.h"

#include <gtest/gtest.h>

#include "files/commands.h"
#include "files/persistence.h"
#include "files_fixture.h"
#include "maps/map_view.h"
#include "platform/files.h"

namespace {

using files::LoadMode;
using files_test::FilesTest;
using files_test::PosLine;

// Returns the records of one kind in file order, without the tag and its comma. A matching line
// needs at least two characters, since substr(2) throws on a shorter one.
std::vector<std::string> Tagged(const std::vector<std::string>& lines, char tag) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (!l.empty() && l[0] == tag) out.push_back(l.substr(2));
  return out;
}

TEST_F(FilesTest, RecordsComeInTheirOrderWithTwentyThreeTrafficLines) {
  Fill(3);
  SetMessages({"out one"}, {"in one", "in two"});
  vexo->map_view().SetView(34.5f, -118.25f, 64);
  std::vector<std::string> lines = files::BackupLines(env);
  std::string tags;
  for (const std::string& l : lines) tags += l[0];
  // Framed by the version and the end record, which counts the records between them.
  EXPECT_EQ(tags, "vc" + std::string(4, 'l') + std::string(3, 'd') + "s" + "tt" +
                      std::string(3, 'p') + std::string(3, 'a') + std::string(23, 'r') +
                      std::string(4, 'n') + "e");
  EXPECT_EQ(lines[0], "v,2");
  EXPECT_EQ(lines[1], "c, 34.5 ,-118.25 , 64 ");
  EXPECT_EQ(lines[2], "l,N0OWN     221200 >own status");  // own row first, trailing blanks off
  EXPECT_EQ(lines.back(), "e," + std::to_string(lines.size() - 2));
  // Traffic from the row after the newest (5) round to the newest.
  std::vector<std::string> r = Tagged(lines, 'r');
  EXPECT_EQ(r.front(), "TRF6>X:msg");
  EXPECT_EQ(r.back(), "TRF5>X:msg");
  EXPECT_EQ(Tagged(lines, 'n')[0], "N0OWN    LKJ");
}

TEST_F(FilesTest, OwnBackupComesBackWhole) {
  Fill(50);
  SetMessages({"N0OWN>X:out"}, {"X>N0OWN:in"});
  ASSERT_TRUE(files::WriteBackup(env, "BAKS\\BACKUP.BK"));
  std::vector<std::string> before = files::BackupLines(env);

  db.ClearLists();
  SetMessages({"N0OWN>X:other"}, {});
  vexo->state().last_command = "L";
  ASSERT_TRUE(files::ReadBackup(env, "BAKS\\BACKUP.BK", false));
  EXPECT_EQ(db.status_count(), 50);
  EXPECT_EQ(db.station_count(), 50);
  EXPECT_EQ(db.traffic_row(), 23);
  EXPECT_EQ(Outgoing(), std::vector<std::string>{"N0OWN>X:out"});
  EXPECT_EQ(Incoming(), std::vector<std::string>{"X>N0OWN:in"});
  // The same records again, the traffic ring now starting at row 1.
  std::vector<std::string> after = files::BackupLines(env);
  for (char tag : {'c', 'l', 'd', 'p', 'a', 'r', 'n'})
    EXPECT_EQ(Tagged(after, tag), Tagged(before, tag)) << tag;
  EXPECT_TRUE(vexo->state().fade) << "the station's own reload keeps age dimming";
}

TEST_F(FilesTest, HostileRowsAreWrittenSoThatTheyLoadBackWhole) {
  // What a noisy feed leaves in the tables: control bytes and DEL in calls, texts and headers,
  // heard counts at their highest (DEL) and a message line longer than any row.
  Fill(5);
  db.status_line(2).Assign(std::string("ST\x1b[2J\x7f    221200 >st\x00tus", 25));
  db.position_line(3).Set(1, 9,
                          "ST\x01\x7f"
                          "3");
  db.digi_line(4).Assign("*ST4>VEXO,\x0d\x0aWIDE:");
  db.heard_counts(5).Assign(std::string("\x7f\x7f ") + char(33));
  db.AppendAll(std::string("ALL\x1a\x7f line"));
  // The longest line the message store holds, ending in a control byte.
  SetMessages({std::string(95, 'x') + "\x03"}, {});
  ASSERT_TRUE(files::WriteBackup(env, "BAKS\\BACKUP.BK"));
  const std::string written = Read("BAKS/BACKUP.BK");
  for (char c : written) {
    const unsigned char u = static_cast<unsigned char>(c);
    EXPECT_TRUE((u >= 32 && u != 127) || c == '\r' || c == '\n' || c == 127)
        << "byte " << int(u) << " written";
  }

  db.ClearLists();
  vexo->state().last_command = "L";
  ASSERT_TRUE(files::ReadBackup(env, "BAKS\\BACKUP.BK", false));
  EXPECT_EQ(db.status_count(), 5);
  EXPECT_EQ(db.station_count(), 5);
  EXPECT_EQ(db.status_line(2).Get(1, 10), "ST [2J    ");
  EXPECT_EQ(db.position_line(3).Get(1, 9), "ST  3    ");
  EXPECT_EQ(core::RTrim(db.heard_counts(5).view()), std::string("\x7f\x7f ") + char(33));
  ASSERT_EQ(Outgoing().size(), 1u);
  EXPECT_EQ(Outgoing()[0], std::string(95, 'x'));
  // Whatever its length, a text goes into a record cut to what a record holds.
  EXPECT_LT(files::PrintableRecord(std::string(600, 'x')).size(), 256u);
  EXPECT_EQ(vexo->screen().GridRow(23).find("damaged"), std::string::npos)
      << vexo->screen().GridRow(23);
}

TEST_F(FilesTest, ForeignBackupReplacesTablesButNotMessages) {
  SetOwnCall("N0FAR");
  Fill(4, "FAR");
  SetMessages({"N0FAR>X:out"}, {});
  std::vector<std::string> lines = files::BackupLines(env);

  SetOwnCall("N0OWN");
  db.ClearLists();
  files::LoadOutcome o = files::ApplyBackupLines(env, lines, LoadMode::kReplace);
  EXPECT_FALSE(o.from_this_station);
  EXPECT_TRUE(Outgoing().empty());
  // The other station's own row is one more heard station, and every digi line and heard count
  // stays with its own station.
  ASSERT_EQ(db.status_count(), 5);
  EXPECT_EQ(db.status_line(1).Get(1, 9), "N0FAR    ");
  EXPECT_EQ(db.status_line(0).Get(1, 9), "N0OWN    ");
  for (int r = 2; r <= 5; ++r) {
    std::string call = "FAR" + std::to_string(r - 1);
    EXPECT_EQ(db.status_line(r).Get(1, 9), core::Pad(call, 9));
    EXPECT_EQ(core::RTrim(db.digi_line(r).view()), "*" + call + ">VEXO,WIDE:");
    EXPECT_EQ(core::RTrim(db.heard_counts(r).view()),
              std::string(size_t(1 + (r - 1) % 5), char(32 + (r - 1) % 90)));
  }
  EXPECT_EQ(db.station_count(), 4);
  EXPECT_EQ(db.traffic_row(), 23);
}

TEST_F(FilesTest, AppendAddsStationsAndLeavesTrafficMessagesAndHeardCounts) {
  Fill(3, "FAR");
  std::vector<std::string> lines = files::BackupLines(env);
  db.ClearLists();
  Fill(2, "HERE");
  db.traffic_line(1).Assign("KEPT>X:msg");
  SetMessages({"N0OWN>X:kept"}, {"X>N0OWN:kept"});
  files::ApplyBackupLines(env, lines, LoadMode::kMerge);
  EXPECT_EQ(db.station_count(), 5);
  EXPECT_EQ(db.position_line(3).Get(1, 9), "FAR1     ");
  EXPECT_EQ(db.status_count(), 5) << "the file's own row is ours and is not added";
  EXPECT_EQ(db.status_line(3).Get(1, 9), "FAR1     ");
  EXPECT_EQ(core::RTrim(db.digi_line(3).view()), "*FAR1>VEXO,WIDE:");
  EXPECT_TRUE(core::RTrim(db.heard_counts(3).view()).empty());
  EXPECT_EQ(db.traffic_row(), 5);
  EXPECT_EQ(core::RTrim(db.traffic_line(1).view()), "KEPT>X:msg");
  EXPECT_EQ(Outgoing(), std::vector<std::string>{"N0OWN>X:kept"});
  EXPECT_EQ(Incoming(), std::vector<std::string>{"X>N0OWN:kept"});
}

TEST_F(FilesTest, OlderLayoutsAndReloadedObjects) {
  std::string old_row = PosLine("OLD");
  old_row.insert(10, "1234567");  // seven more characters after column 10: a "." at 30
  // The point of the latitude, normally at index 22, has moved seven places to 29. The load has to
  // take the seven characters out again to give the plain row checked below.
  ASSERT_EQ(old_row[29], '.');
  std::vector<std::string> lines = {
      "l,N0OWN     221200 >own",
      "l,OLD       221200 >old",
      "p," + old_row,
      "p," + PosLine("MYOBJ", "3400.00N", "11800.00W", "", '+'),
      "h,N0OWN,3,4,999",
      "h,OLD,200,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,990,7",
  };
  files::LoadOutcome o = files::ApplyBackupLines(env, lines, LoadMode::kReplace);
  EXPECT_TRUE(o.old_heard_layout);
  EXPECT_TRUE(o.from_this_station);
  EXPECT_EQ(db.position_line(1).str(), PosLine("OLD"));
  // The object was stored with "+" and comes back with "*" in column 11.
  EXPECT_EQ(db.position_line(2).At(11), '*');
  // Each count goes in front: the last one read is the newest hour. 990 ends the counts, and
  // a count is held at the 95 one character holds.
  EXPECT_EQ(core::RTrim(db.hour_labels().view()), "$#");
  std::string heard(db.heard_counts(1).view());
  // 200 and then 1 to 22 make 23 counts, so 22 ends up at index 0 and the first one, cut to 95, at
  // index 22. Had the 7 after 990 been read, it would be in front.
  EXPECT_EQ(heard[0], char(22 + 32));
  EXPECT_EQ(heard[22], char(95 + 32));
}

TEST_F(FilesTest, AFramedFileHasNoOlderLayout) {
  // A present-layout row with a "." at column 30 is read as it stands from a framed file, so a
  // reload writes the same row again; unframed, it is taken for the older layout.
  const std::string row = core::Pad("OLD       @221200z3910.00N/05.62700W-Row", 80);
  ASSERT_EQ(row[29], '.');
  files::ApplyBackupLines(env, {"v,2", "p," + row}, LoadMode::kReplace);
  EXPECT_EQ(db.position_line(1).str(), row);
  files::ApplyBackupLines(env, {"p," + row}, LoadMode::kReplace);
  EXPECT_NE(db.position_line(1).str(), row);
}

// Once a table is full, further records overwrite its last row. Traffic T23 to T30 pass through
// row 23 and stations P94 to P100 through row 94, so the last one read remains.
TEST_F(FilesTest, OverflowingRecordsKeepTheLastRow) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("r,T" + std::to_string(i));
  for (int i = 1; i <= 100; ++i) lines.push_back("p," + PosLine("P" + std::to_string(i)));
  files::ApplyBackupLines(env, lines, LoadMode::kReplace);
  EXPECT_EQ(db.traffic_row(), 23);
  EXPECT_EQ(core::RTrim(db.traffic_line(22).view()), "T22");
  EXPECT_EQ(core::RTrim(db.traffic_line(23).view()), "T30");
  EXPECT_EQ(db.station_count(), 94);
  EXPECT_EQ(db.position_line(94).Get(1, 9), "P100     ");
}

TEST_F(FilesTest, NoneWritesNothingAndNamesAreCompleted) {
  // A name without a dot gains .BK, while one with its own extension keeps it. Both go into BAKS
  // and keep their letter case.
  EXPECT_EQ(files::CompleteBackupName("test"), "BAKS\\test.BK");
  EXPECT_EQ(files::CompleteBackupName("SAVE.DAT"), "BAKS\\SAVE.DAT");
  Fill(2);
  for (const char* k : {"N", "\r"}) machine->PushKey(k);
  files::SaveBackupPrompted(env, "BK221200");
  // The refusal must come before any work on disk: not even the folder is made.
  EXPECT_FALSE(Exists("BAKS"));
  // Enter alone accepts the suggested name, which is then completed like a typed one.
  for (const char* k : {"\r"}) machine->PushKey(k);
  files::SaveBackupPrompted(env, "BK221200");
  EXPECT_TRUE(Exists("BAKS/BK221200.BK"));
}

}  // namespace
