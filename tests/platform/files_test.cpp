// Station files: DOS paths matched without regard to case with the delivered data as fallback,
// names that would leave the station refused, directories made on first use, wildcard lists,
// line splitting and the input-item reader.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "support/platform_fixture.h"

using platform::ItemReader;
using platform::LastErrorSink;
using platform::StationFiles;
using testing_support::ScratchDir;

namespace {

void Put(const std::string& path, const std::string& bytes) {
  size_t slash = path.rfind('/');
  std::string cmd = "mkdir -p '" + path.substr(0, slash) + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool HostExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A station directory with its own lower-case files and a data directory with delivered ones.
struct Station {
  Station() : files(station.path(), data.path(), errors) {
    Put(station.path() + "/maps/la.map", "station copy\n");
    Put(data.path() + "/MAPS/LA.MAP", "delivered copy\n");
    Put(data.path() + "/MAPS/SF.MAP", "sf\n");
    Put(data.path() + "/SYSTEM/CHARS.SYS", "glyphs\r\n");
  }
  ScratchDir station, data;
  LastErrorSink errors;
  StationFiles files;
};

}  // namespace

TEST(StationFiles, ResolvesWithoutCaseStationFirstThenData) {
  Station s;
  EXPECT_EQ(s.files.FindForRead("MAPS\\LA.MAP"), s.station.path() + "/maps/la.map");
  EXPECT_EQ(s.files.FindForRead("maps\\sf.map"), s.data.path() + "/MAPS/SF.MAP");
  auto lines = s.files.ReadLines("system\\Chars.Sys");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, std::vector<std::string>{"glyphs"});
  // A leading backslash is the top of the station directory.
  EXPECT_EQ(s.files.FindForRead("\\MAPS\\LA.MAP"), s.station.path() + "/maps/la.map");

  // Writing a delivered file makes the station's own copy and leaves the data alone; a write
  // into an existing directory keeps its spelling.
  EXPECT_TRUE(s.files.WriteLines("SYSTEM\\CHARS.SYS", {"mine"}));
  EXPECT_EQ(Get(s.station.path() + "/SYSTEM/CHARS.SYS"), "mine\r\n");
  EXPECT_EQ(Get(s.data.path() + "/SYSTEM/CHARS.SYS"), "glyphs\r\n");
  EXPECT_EQ(s.files.PathForWrite("MAPS\\LA.MAP"), s.station.path() + "/maps/la.map");
  EXPECT_EQ(s.files.PathForWrite("MAPS\\NEW.MAP"), s.station.path() + "/maps/NEW.MAP");
  EXPECT_EQ(s.errors.count, 0);
}

TEST(StationFiles, ErrorNumbersAndNamesThatLeaveTheStation) {
  struct Case {
    const char* name;
    int error;
  } cases[] = {
      {"NOPE.TXT", platform::err::kFileNotFound},
      {"MAPS\\NOPE.MAP", platform::err::kFileNotFound},
      {"NODIR\\X.TXT", platform::err::kPathNotFound},
      {"MAPS\\LA.MAP\\X", platform::err::kPathNotFound},  // a file where a directory should be
      {"..\\x", platform::err::kBadFileName},
      {"MAPS\\..\\..\\etc\\passwd", platform::err::kBadFileName},
      {"/etc/passwd", platform::err::kBadFileName},
      {"C:\\AUTOEXEC.BAT", platform::err::kBadFileName},
      {"A<B.TXT", platform::err::kBadFileName},
      {"MAPS\\*.MAP", platform::err::kBadFileName},
      {"", platform::err::kBadFileName},
  };
  for (const Case& c : cases) {
    Station s;
    EXPECT_FALSE(s.files.ReadLines(c.name)) << c.name;
    EXPECT_EQ(s.errors.last, c.error) << c.name;
    EXPECT_EQ(s.errors.count, 1) << c.name;
  }

  // Writes by such names touch nothing outside the station directory.
  Station s;
  std::string outside = s.station.path() + "/../vexo-escape.txt";
  EXPECT_EQ(s.files.PathForWrite("..\\vexo-escape.txt"), "");
  EXPECT_FALSE(s.files.AppendLine("..\\vexo-escape.txt", "x"));
  EXPECT_FALSE(s.files.WriteAll("\\..\\vexo-escape.txt", "x"));
  EXPECT_EQ(s.errors.last, platform::err::kBadFileName);
  EXPECT_FALSE(HostExists(outside));
  EXPECT_FALSE(s.files.Remove("MAPS\\SF.MAP"));  // delivered files are never removed
  EXPECT_EQ(s.errors.last, platform::err::kFileNotFound);
  EXPECT_TRUE(HostExists(s.data.path() + "/MAPS/SF.MAP"));
}

// Only regular files are read, each up to the limit of its kind: a pipe, a link to a device or a
// file over its limit is refused by name (a bad file name) where it used to hang the station or
// fill the memory. The large files are sparse, so they take no room on the disk.
TEST(StationFiles, ReadsOnlyRegularFilesWithinTheLimitOfTheirKind) {
  Station s;
  auto sized = [&](const std::string& rel, size_t bytes) {
    Put(s.station.path() + "/" + rel, "");
    EXPECT_EQ(::truncate((s.station.path() + "/" + rel).c_str(), off_t(bytes)), 0) << rel;
  };
  ::mkdir((s.station.path() + "/SYSTEM").c_str(), 0777);
  ASSERT_EQ(::mkfifo((s.station.path() + "/SYSTEM/CHARS.SYS").c_str(), 0666), 0);
  ASSERT_EQ(::symlink("/dev/zero", (s.station.path() + "/SYSTEM/SYMBOLS.SYS").c_str()), 0);
  ::mkdir((s.station.path() + "/FOLDER.TXT").c_str(), 0777);
  sized("HUGE.TXT", size_t{3} << 30);
  struct Case {
    std::string name;
    size_t limit;
  } kinds[] = {
      {"MAPS\\BIG.MAP", platform::kMapFileLimit},
      {"MAPLISTS\\MAPLIST.BIG", platform::kMapListLimit},
      {"POS\\BIG.POS", platform::kPositionFileLimit},
      {"BAKS\\BIG.BK", platform::kBackupLimit},
      {"LOGS\\BIG.LOG", platform::kLogLimit},
      {"SYSTEM\\BIG.SYS", platform::kOtherFileLimit},
      {"BIG.CFG", platform::kOtherFileLimit},
  };
  std::vector<std::string> refused = {"SYSTEM\\CHARS.SYS", "SYSTEM\\SYMBOLS.SYS", "HUGE.TXT"};
  for (const Case& c : kinds) {
    EXPECT_EQ(platform::ReadLimitFor(c.name), c.limit) << c.name;
    std::string rel = c.name;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    sized(rel, c.limit + 1);
    refused.push_back(c.name);
  }
  for (const std::string& name : refused) {
    int before = s.errors.count;
    EXPECT_TRUE(s.files.Exists(name)) << name;
    EXPECT_FALSE(s.files.ReadAll(name)) << name;
    EXPECT_EQ(s.errors.count, before + 1) << name;
    EXPECT_EQ(s.errors.last, platform::err::kBadFileName) << name;
  }
  // A directory is still not a file to read.
  EXPECT_FALSE(s.files.ReadLines("FOLDER.TXT"));
  EXPECT_EQ(s.errors.last, platform::err::kFileNotFound);

  // Up to the limit a file reads whole.
  sized("MAPS/FULL.MAP", platform::kMapFileLimit);
  auto full = s.files.ReadAll("MAPS\\FULL.MAP");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->size(), platform::kMapFileLimit);
}

// The delivered copy of a file can be read past the station's own.
TEST(StationFiles, DeliveredCopyOnly) {
  Station s;
  EXPECT_EQ(*s.files.ReadLines("MAPS\\LA.MAP"), std::vector<std::string>{"station copy"});
  EXPECT_EQ(*s.files.ReadLines("MAPS\\LA.MAP", StationFiles::Copy::kDelivered),
            std::vector<std::string>{"delivered copy"});
  Put(s.station.path() + "/MAPS/MINE.MAP", "mine\n");
  EXPECT_TRUE(s.files.Exists("MAPS\\MINE.MAP"));
  EXPECT_FALSE(s.files.Exists("MAPS\\MINE.MAP", StationFiles::Copy::kDelivered));
  EXPECT_FALSE(s.files.ReadAll("MAPS\\MINE.MAP", StationFiles::Copy::kDelivered));
  EXPECT_EQ(s.errors.last, platform::err::kFileNotFound);
}

TEST(StationFiles, NewStationMakesDirectoriesAndAppendsSafely) {
  Station s;
  EXPECT_TRUE(s.files.AppendLine("LOGS\\HEARD.LOG", "one"));
  EXPECT_TRUE(s.files.AppendLine("logs\\heard.log", "two"));
  EXPECT_EQ(Get(s.station.path() + "/LOGS/HEARD.LOG"), "one\r\ntwo\r\n");
  EXPECT_TRUE(s.files.WriteLines("BAKS\\BACKUP.BK", {"P,a", "S,b"}));
  EXPECT_EQ(*s.files.ReadLines("BAKS\\BACKUP.BK"), (std::vector<std::string>{"P,a", "S,b"}));
  EXPECT_TRUE(s.files.WriteAll("HSTS\\N0CALL.HST", ""));
  EXPECT_TRUE(HostExists(s.station.path() + "/HSTS/N0CALL.HST"));

  // A file someone edited without a final line end, or with a DOS end-of-file mark, still gets
  // the new line as a line of its own that readers see.
  Put(s.station.path() + "/NOTES.TXT", "edited");
  EXPECT_TRUE(s.files.AppendLine("NOTES.TXT", "added"));
  EXPECT_EQ(*s.files.ReadLines("NOTES.TXT"), (std::vector<std::string>{"edited", "added"}));
  Put(s.station.path() + "/OLD.TXT", "dos\r\n\x1a");
  EXPECT_TRUE(s.files.AppendLine("OLD.TXT", "new"));
  EXPECT_EQ(*s.files.ReadLines("OLD.TXT"), (std::vector<std::string>{"dos", "new"}));

  // A whole-file write replaces the old file and leaves no temporary behind.
  EXPECT_TRUE(s.files.WriteLines("BAKS\\BACKUP.BK", {"X"}));
  EXPECT_EQ(s.files.List("BAKS\\*.*"), std::vector<std::string>{"BACKUP.BK"});
  EXPECT_EQ(s.errors.count, 0);

  // A directory that cannot be made: a file stands in its place.
  Put(s.station.path() + "/BLOCK", "");
  EXPECT_FALSE(s.files.WriteAll("BLOCK\\X.TXT", "x"));
  EXPECT_EQ(s.errors.last, platform::err::kPathNotFound);
}

TEST(StationFiles, WildcardListsMergeBothDirectories) {
  Station s;
  Put(s.station.path() + "/maps/extra.map", "");
  Put(s.station.path() + "/maps/readme.txt", "");
  Put(s.data.path() + "/MAPLISTS/MAPLIST", "");
  Put(s.data.path() + "/MAPLISTS/MAPLIST.USA", "");
  Put(s.data.path() + "/MAPLISTS/OTHER.USA", "");
  ::mkdir((s.data.path() + "/MAPLISTS/SUB.USA").c_str(), 0777);
  EXPECT_EQ(s.files.List("MAPS\\*.MAP"),
            (std::vector<std::string>{"extra.map", "la.map", "SF.MAP"}));
  EXPECT_EQ(s.files.List("maplists\\maplist.*"),
            (std::vector<std::string>{"MAPLIST", "MAPLIST.USA"}));
  EXPECT_EQ(s.files.List("MAPLISTS\\*.USA"),
            (std::vector<std::string>{"MAPLIST.USA", "OTHER.USA"}));
  EXPECT_TRUE(s.files.List("BAKS\\*.*").empty());  // a new station has no backups yet
  EXPECT_EQ(s.errors.count, 0);
  EXPECT_TRUE(s.files.List("..\\*.*").empty());
  EXPECT_EQ(s.errors.last, platform::err::kBadFileName);
}

TEST(StationFiles, WildcardMatchTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "ANYTHING", true},
      {"*.BK", "bk221030.bk", true},
      {"*.BK", "BACKUP.BAK", false},
      {"BK??????.BK", "BK221030.BK", true},
      {"BK??????.BK", "BK2210.BK", false},
      {"MAPLIST.*", "MAPLIST", true},
      {"MAPLIST.*", "MAPLISTX", false},
      {"*LA*", "ATLANTA.MAP", true},
      {"A*B*C", "AXBYC", true},
      {"A*B*C", "AXBYCD", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(StationFiles, SplitTextLinesTable) {
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    V lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\n\x1a"
       "junk",
       {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitTextLines(c.text), c.lines) << c.text;
}

TEST(StationFiles, LeadingNumberTable) {
  struct Case {
    std::string text;
    size_t used;
    double value;
  } cases[] = {
      {"12.5", 4, 12.5}, {"-3", 2, -3}, {"+.5x", 3, 0.5}, {"1D3", 3, 1000},
      {"2e-1,", 4, 0.2}, {"1E", 1, 1},  {"1E+", 1, 1},    {"1.2.3", 3, 1.2},
      {".", 0, 0},       {"-", 0, 0},   {"", 0, 0},       {"x1", 0, 0},
  };
  for (const Case& c : cases) {
    size_t used = 99;
    EXPECT_DOUBLE_EQ(platform::LeadingNumber(c.text, used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
}

TEST(ItemReader, ReadsItemsAsInputDid) {
  // Each case reads the items named by `ops` (T text, N number, L line) and expects their
  // texts (numbers printed with %g).
  struct Case {
    std::vector<std::string> lines;
    const char* ops;
    std::vector<std::string> want;
  } cases[] = {
      {{"LA.MAP,34.05,118.25,50,free text"},
       "TNNNT",
       {"LA.MAP", "34.05", "118.25", "50", "free text"}},
      {{"  \"quoted, with comma\"  ,12"}, "TN", {"quoted, with comma", "12"}},
      {{"\"a\"junk,b"}, "TT", {"a", "b"}},
      {{"A,,B"}, "TTT", {"A", "", "B"}},
      {{"12 34,56"}, "NNN", {"12", "34", "56"}},
      {{"12 34,56"}, "TN", {"12 34", "56"}},
      {{"NAME  ,1"}, "TN", {"NAME  ", "1"}},
      {{"-1.5E+02,x,1e"}, "NNN", {"-150", "0", "1"}},
      {{"1,", "", "  2"}, "NN", {"1", "2"}},
      {{"a,b", "whole, line", "c"}, "TTLT", {"a", "b", "whole, line", "c"}},
      {{"a,rest of it"}, "TL", {"a", "rest of it"}},
      {{"\"unclosed, text", "9"}, "TN", {"unclosed, text", "9"}},
  };
  for (const Case& c : cases) {
    ItemReader r(c.lines);
    std::vector<std::string> got;
    for (const char* op = c.ops; *op; ++op) {
      if (*op == 'T') got.push_back(r.NextText());
      if (*op == 'L') got.push_back(r.NextLine());
      if (*op == 'N') {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", r.NextNumber());
        got.push_back(buf);
      }
    }
    EXPECT_EQ(got, c.want) << c.lines[0];
    EXPECT_TRUE(r.eof()) << c.lines[0];
  }
}

TEST(ItemReader, EndOfFileAndReadingPastIt) {
  Station s;
  Put(s.station.path() + "/ITEMS.TXT", "1,2\r\n\r\n");
  auto r = s.files.ReadItems("items.txt");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->eof());
  EXPECT_EQ(r->NextNumber(), 1);
  EXPECT_EQ(r->NextNumber(), 2);
  // The trailing empty line is no item, so a loop on eof() stops here.
  EXPECT_TRUE(r->eof());
  EXPECT_EQ(s.errors.count, 0);
  EXPECT_EQ(r->NextText(), "");
  EXPECT_EQ(s.errors.last, platform::err::kPastEnd);
  EXPECT_EQ(r->NextNumber(), 0);
  EXPECT_EQ(s.errors.count, 2);
}

TEST(StationFiles, UnfinishedWritesAreRemovedAndNothingElse) {
  ScratchDir station, data;
  LastErrorSink errors;
  StationFiles files(station.path(), data.path(), errors);
  ASSERT_TRUE(files.WriteAll("BAKS\\BACKUP.BK", "v,2\r\n"));
  ASSERT_TRUE(files.WriteAll("CFIGtov2.VXO", "x\r\n"));
  // What two saves killed in the middle of their write left.
  ASSERT_TRUE(files.WriteAll("BAKS\\.BACKUP.BK.vexo-new", "v,2\r\nc,"));
  ASSERT_TRUE(files.WriteAll(".CFIGtov2.VXO.vexo-new", "x"));
  ASSERT_TRUE(files.WriteAll("BAKS\\.hidden", "mine"));
  EXPECT_EQ(files.RemoveUnfinishedWrites(), 2);
  EXPECT_FALSE(files.Exists("BAKS\\.BACKUP.BK.vexo-new"));
  EXPECT_FALSE(files.Exists(".CFIGtov2.VXO.vexo-new"));
  EXPECT_TRUE(files.Exists("BAKS\\.hidden"));
  EXPECT_EQ(files.ReadAll("BAKS\\BACKUP.BK").value_or(""), "v,2\r\n");
  EXPECT_EQ(files.RemoveUnfinishedWrites(), 0);
}
