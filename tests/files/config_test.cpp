// The configuration file's lines: every line written reads back to the same settings, the
// layout is the one older stations read, the corrections of reading, and the files that cannot
// be used, each reported with the line that failed.
#include "files/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace {

using files::ConfigLines;
using files::Configuration;
using files::ReadConfigLines;

// A configuration in which every item differs from the value in force before the file is read,
// so an item the reader drops shows up as a difference.
Configuration EveryItemChanged() {
  Configuration c;
  core::Settings& s = c.settings;
  // The comma inside the comment part is on purpose: this line is one whole text, so a reader that
  // split it at commas would lose everything after "Mobile" and the round trip would show it.
  c.own_line = "Q1ABC-9   @221200z3917.50N/07636.60W>Mobile, with a comma";
  c.own_status = "Q1ABC-9   221200 >221200zOn the road";
  c.view = {39.25f, 76.5f, 32};
  // Neither -33.9 nor -151.2 has an exact binary form, so these presets pass only if the decimal
  // text written leads back to the very same float.
  c.presets = {maps::View{1.5f, -2.25f, 64}, {-33.9f, -151.2f, 128}, {51.5f, 0.125f, 8}, {}};
  s.map_list_file = "MAPLIST.EUR";
  s.tnc_port = "COM3:";
  s.carried_text = "KPC3";
  s.tnc_type = core::TncType::kPico;
  s.dual_port_kind = 2;
  s.tnc_present = true;
  s.tnc_speed = "9600";
  s.hf_alias = "HFGATE";
  s.max_interval_s = 3600;
  s.digi_path = " VIA WIDE1-1,WIDE2-2";
  s.hf_mode = true;
  s.gps_device = true;
  s.second_port = "tcp:localhost:8001";
  s.spm_device = true;
  s.hsp_mode = -1;
  s.second_speed = "1200";
  s.wx_device = -4;
  s.carried_number = 7;
  s.wx_logging = true;
  s.df_device = true;
  s.df_type = core::DfUnit::kDfJr;
  s.street_atlas = true;
  s.pacsat_mode = false;
  s.grid_in_to = true;
  s.space_mode = true;
  s.device_refresh_s = 12.5f;
  s.device_report_s = 180;
  s.dgps = true;
  s.arnav = true;
  s.time_zone_h = 5.5f;
  s.clock_utc = true;
  s.other_filter = true;
  s.quiet = true;
  s.screen_saver = true;
  s.link_mode = false;
  s.cw_speed_wpm = 22;
  s.log = true;
  s.freq = true;
  s.dx_spot_filter = 2;
  s.redraw_period_s = 600;
  s.mag_variation_deg = -11;
  s.ground_level_ft = 1234.5f;
  s.wx_alarm_limits = {95, -10, 40, 30, 980};
  s.metric = true;
  s.vhf_alias = "WIDE";
  s.max_text_rows = 25;
  s.altnet_destination = "ALTNET";
  s.lock = true;
  s.redraw = true;
  s.wx_display_mode = 3;
  s.wx_only_at_redraw = true;
  s.master_slave = core::MasterSlave::kSlave;
  s.backup_period_s = 900;
  s.backup_dir = "C:\\BAKS\\";
  s.datum_north_min = 0.25f;
  s.datum_west_min = -9.75f;
  // Only g_all is set here and out_new_gga is left alone, because the reader derives the second
  // from the first; the round trip test checks that after reading.
  s.g_all = true;
  s.dr = false;
  s.junk_filter = true;
  s.both_ports = true;
  s.hf_gate = true;
  s.gps_sentences = -7;
  s.print_selection = 127;
  // Named paths count from 1 and the last index is included, so element 0 stays untouched. For i =
  // 3 the text is "P3 VIA WIDE3".
  for (int i = 1; i <= core::kNamedPaths; ++i)
    s.named_paths[size_t(i)] = "P" + std::to_string(i) + " VIA WIDE" + std::to_string(i);
  s.alternate_paths = {core::AlternatePath{"RW", 50}, {"WW", 25.5f}, {"NO", 0.5f}, {"P1", 100}};
  return c;
}

// Settings go to lines, to bytes, back to settings and to lines again, and the two sets of lines
// are compared. An item the reader drops keeps its starting value, which differs from the one
// written, so its line no longer matches.
TEST(ConfigFile, EveryLineReadsBackToWhatWasWritten) {
  Configuration written = EveryItemChanged();
  std::vector<std::string> lines = ConfigLines(written);
  ASSERT_EQ(lines.size(), size_t(files::kConfigLines));
  // Written with the station's line ends and read back from the bytes, as from the disk.
  std::string bytes;
  for (const std::string& l : lines) bytes += l + std::string(platform::kLineEnd);
  Configuration read;
  files::ConfigProblem problem = ReadConfigLines(platform::SplitTextLines(bytes), read);
  // A problem converts to true. The test must stop here, since a configuration that was only
  // partly read would make the comparisons below meaningless.
  ASSERT_FALSE(problem) << "line " << problem.line << ": " << problem.what;
  std::vector<std::string> again = ConfigLines(read);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(again[i], lines[i]) << "line " << i + 1;
  // Comparing lines cannot show an item that is misplaced in the same way by writer and reader, so
  // a few fields are also compared with their original values.
  EXPECT_EQ(read.settings.second_port, "tcp:localhost:8001");
  EXPECT_EQ(read.settings.time_zone_h, 5.5f);
  EXPECT_EQ(read.presets[1].lon, -151.2f);
  EXPECT_TRUE(read.settings.out_new_gga) << "the NMEA output of merged rows follows G-ALL";
}

TEST(ConfigFile, LinesAreLaidOutAsTheFileHasAlways) {
  // Apart from the own line, the expected texts below are the starting values of a new
  // Configuration. Changing such a default therefore breaks this test even when the layout is
  // untouched.
  Configuration c;
  c.own_line = "Q0TEST    @221200z0000.00N/00000.00W/Test station        ";
  std::vector<std::string> lines = ConfigLines(c);
  struct Case {
    // Counted from 1, as in the reported problems, so the lookup below subtracts 1.
    int line;
    const char* text;
  } cases[] = {
      {1, "Q0TEST    @221200z0000.00N/00000.00W/Test station"},  // trailing blanks go
      {3, "MAPLIST.USA"},
      {4, "\"NONE\",\"\""},
      {5, "0,0"},
      {6, "0,\"4800\",\"ECHO\""},
      {7, "0,0,8192"},
      {8, " 1800 , Maximum seconds between packets"},
      {9, " VIA RELAY,WIDE"},
      {10, "\"\",0"},
      {15, "0,-1"},
      {17, "30,540"},
      {19, "0,0,0,0,0"},
      {20, "-5,0,0"},
      {22, "-1,15,0"},
      {25, "999,-99,99,99,0,1024"},
      {26, "\"RELAY\",43,\"\""},
      {30, "\"\",0,-1,0,0,0"},
      {32, "*"},
      {41, "NO VIA NONE"},
      {43, "WW VIA WIDE,WIDE"},
      {44, "\"\",0"},
      {51, "0 0 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(lines[size_t(k.line - 1)], k.text) << "line " << k.line;
  // The shortest decimal that identifies the float is wanted: 0.1f widened to double would print
  // as 0.100000001..., and 1e8f must not turn into exponent form.
  EXPECT_EQ(files::PlainNumber(0.1f), "0.1");
  EXPECT_EQ(files::PlainNumber(-76.61f), "-76.61");
  EXPECT_EQ(files::PlainNumber(1e8f), "100000000");
}

// The delivered test and demo configurations are in the form the program writes.
TEST(ConfigFile, DeliveredConfigurationsAreAsWritten) {
  for (const char* path : {"/support/CFIGtov2.VXO", "/../data/demo/CFIGtov2.VXO"}) {
    // Binary mode hands the line ends to SplitTextLines unchanged, whatever the platform would
    // translate.
    std::ifstream in(std::string(VEXO_TEST_DATA_DIR) + path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines = platform::SplitTextLines(bytes.str());
    Configuration c;
    files::ConfigProblem problem = ReadConfigLines(lines, c);
    ASSERT_FALSE(problem) << path << " line " << problem.line << ": " << problem.what;
    // Whole vectors are compared, so an extra, absent or reordered line fails as well as a changed
    // one.
    EXPECT_EQ(ConfigLines(c), lines) << path;
    EXPECT_EQ(c.own_line.substr(0, 1), "Q") << "an unissued call";
  }
}

// Replaces line n of a written configuration.
std::vector<std::string> With(int n, std::string text) {
  // All other lines come from a default configuration and are readable, so whatever the reader
  // reports is due to line n. n runs from 1 to kConfigLines; the index is not checked.
  std::vector<std::string> lines = ConfigLines(Configuration());
  lines[size_t(n - 1)] = std::move(text);
  return lines;
}

// Corrections are silent: the read succeeds and the value is replaced. MAPS.TXT becomes
// MAPLIST.USA, while maplist.oce passes in lower case. The two offsets are judged separately and
// 10 is still accepted: "12.5,-3" gives 0 and -3, and "-10,10.01" gives -10 and 0.
TEST(ConfigFile, ReadingCorrectsTheMapListAndLargeDatumOffsets) {
  struct Case {
    int line;
    std::string text;
    std::string map_list;
    float north, west;
  } cases[] = {
      {3, "MAPS.TXT", "MAPLIST.USA", 0, 0},     {3, "MAPLIST.EUR", "MAPLIST.EUR", 0, 0},
      {3, "maplist.oce", "maplist.oce", 0, 0},  {29, "12.5,-3", "MAPLIST.USA", 0, -3},
      {29, "-10,10.01", "MAPLIST.USA", -10, 0},
  };
  for (const Case& k : cases) {
    Configuration c;
    ASSERT_FALSE(ReadConfigLines(With(k.line, k.text), c)) << k.text;
    EXPECT_EQ(c.settings.map_list_file, k.map_list) << k.text;
    EXPECT_EQ(c.settings.datum_north_min, k.north) << k.text;
    EXPECT_EQ(c.settings.datum_west_min, k.west) << k.text;
  }
}

TEST(ConfigFile, ItemsReadAsTheOldInputDid) {
  Configuration c;
  // A quoted text keeps its commas and blanks; an unquoted one ends at the comma.
  ASSERT_FALSE(ReadConfigLines(With(4, "\" COM1:,x\" trailing,TNC"), c));
  // What stands between the closing quote and the next comma is skipped, so " trailing" reaches
  // neither this item nor the next.
  EXPECT_EQ(c.settings.tnc_port, " COM1:,x");
  EXPECT_EQ(c.settings.carried_text, "TNC");
  // Line 8: the number, then anything.
  ASSERT_FALSE(ReadConfigLines(With(8, "-20 whatever follows"), c));
  EXPECT_EQ(c.settings.max_interval_s, -20);
  // Blanks around numbers and a leading plus; a trailing empty text item.
  ASSERT_FALSE(ReadConfigLines(With(7, " +39.5 , -76.25,16"), c));
  EXPECT_EQ(c.view.lat, 39.5f);
  EXPECT_EQ(c.view.lon, -76.25f);
  ASSERT_FALSE(ReadConfigLines(With(26, "\"RELAY\",25,"), c));
  EXPECT_EQ(c.settings.altnet_destination, "");
}

TEST(ConfigFile, AFileThatCannotBeUsedNamesTheLineThatFailed) {
  std::vector<std::string> truncated = ConfigLines(Configuration());
  truncated.resize(30);
  struct Case {
    std::vector<std::string> lines;
    int line;
    std::string what;
  } cases[] = {
      {{}, 1, "missing"},
      {truncated, 31, "missing"},
      {With(7, "north,76,32"), 7, "item 1 is not a number"},
      {With(20, "-5,zero,0"), 20, "item 2 is not a number"},
      {With(17, "30"), 17, "item 2 missing"},
      {With(25, "999,-99,99,99,0,1e40"), 25, "item 6 is not a number"},
      {With(48, "nan 0 0"), 48, "item 1 is not a number"},
      {With(12, std::string(10000, '7')), 12, "too long"},
      {With(1, std::string(81, 'Q')), 1, "too long"},
      {With(33, "XY VIA " + std::string(60, 'W')), 33, "too long"},
      {With(2, std::string("Q1\0\x01\x02garbage", 12)), 2, "is not text"},
      {With(5, "3,0"), 5, "item 1 is no known code"},
      {With(14, "0,54"), 14, "item 2 is no known code"},
      {With(31, "0,1e12"), 31, "item 2 out of range"},
  };
  for (const Case& k : cases) {
    Configuration c;
    files::ConfigProblem p = ReadConfigLines(k.lines, c);
    // Position and wording are both checked, because the right line with the wrong reason would
    // still mislead the user.
    EXPECT_EQ(p.line, k.line) << k.what;
    EXPECT_EQ(p.what, k.what) << "line " << k.line;
  }
}

}  // namespace
