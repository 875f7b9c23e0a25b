/*
 * Feeds map lists and map files, built in memory as vectors of text lines, to their parsers and
 * checks the tables that come out. Map file tests start from a shared eight-line header, append
 * records and labels, and parse the whole into a fresh slot. Packed points are made by an encoder
 * here that mirrors the three-character form the parser decodes. Entries, points and labels are
 * all counted from 1, so index 1 is the first one stored. The remaining tests check the choice of
 * a map for a view, the completion of file names and the splitting of symbol labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maps/map_files.h"

namespace maps {
namespace {

std::vector<std::string> Lines(std::initializer_list<std::string> l) { return l; }

// Eight header lines: reference 40 N 80 W, 100 units per degree.
std::vector<std::string> Header(const std::string& format) {
  // The third line is the scale, which one test overwrites by index; the eighth selects how the
  // records are read.
  return {"40, ref lat", "80, ref lon", "100, units", "64", "0", "0", "0", format};
}

std::vector<std::string> With(std::vector<std::string> a, std::initializer_list<std::string> b) {
  a.insert(a.end(), b);
  return a;
}

// Packs a point into three characters offset by 27: X / 16, Y / 8, then both remainders as 8 * (X
// % 16) + Y % 8. For (20, 10) these are 1, 1 and 34, giving codes 28, 28 and 61. X and Y must not
// be negative.
std::string Pt(int x, int y) {
  int t = 8 * (x % 16) + y % 8;
  return {char(27 + x / 16), char(27 + y / 8), char(27 + t)};
}

TEST(MapList, HeaderEntriesAndComments) {
  MapList list;
  ParseMapList(
      Lines({"39, latitude of the view used as the DEFAULT at first start", "96, longitude",
             "100, range", "0,!VEXO1<abcdefghijklmno", "* notes", "* BEGIN *",
             "USA.MAP,39,96,2048, The USA", "* a comment between two maps", "", "MD,39,76.5,64"}),
      list);
  // The comment and the blank line between the two maps take no entry; names are padded to 12
  // columns.
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.maps[1].name, "USA.MAP     ");
  EXPECT_EQ(list.maps[2].name, "MD          ");
  EXPECT_FLOAT_EQ(list.maps[2].lon, 76.5f);
  EXPECT_EQ(list.maps[2].range, 64);
  EXPECT_EQ(list.default_view.range, 64);  // 100 rounded down
  EXPECT_TRUE(list.default_hint);
  EXPECT_EQ(list.ssid_symbols, "abcdefghijklmno");
  EXPECT_FALSE(list.too_many);
}

TEST(MapList, ShortLinesDoNotBorrowAndTheTableStopsAtCapacity) {
  std::vector<std::string> lines = {"39", "96", "64", "0", "* BEGIN *"};
  for (int i = 1; i <= 175; ++i) lines.push_back("M" + std::to_string(i) + ",1,2,3");
  MapList list;
  ParseMapList(lines, list);
  EXPECT_EQ(list.default_view.lon, 96);
  EXPECT_FALSE(list.default_hint);
  EXPECT_EQ(list.count, kMapListCapacity);
  EXPECT_EQ(list.maps[170].name, "M170        ");
  EXPECT_TRUE(list.too_many);
}

TEST(ChooseMap, LastCoveringMapInListOrderWins) {
  MapList list;
  ParseMapList(Lines({"0", "0", "64", "0", "* BEGIN *", "WORLD,0,0,8192", "SMALL,39,77,64",
                      "LARGE,39,77,2048", "ELSEWHERE,10,10,64"}),
               list);
  MapChoice c = ChooseMap(list, 39, 77, 16, 0.78f);
  // ELSEWHERE comes later in the list but does not cover the view, so LARGE wins and SMALL, the
  // covering map before it, becomes the alternate.
  EXPECT_EQ(c.chosen, 3);  // order, not size
  EXPECT_EQ(c.alternate, 2);
  EXPECT_EQ(ChooseMap(list, -60, 170, 8192, 0.5f).chosen, 1);  // none covers: map 1
}

TEST(MapFile, CompressedPenUpsCodesAndLabels) {
  MapSlot slot;
  std::string f = ParseMapFile(
      With(Header("Compressed"),
           {" 0,0", "7 a road", Pt(16, 9), Pt(20, 10), "\x1b\x1b\x1b", "3", "\x1c\x1c\x1c", " 0,-1",
            "0 end", "Town,39.5,79.5,64", "\"Big, City\",39,79,1024"}),
      1, slot);
  EXPECT_EQ(f, "Compressed");
  EXPECT_EQ(slot.ref_lat, 40);
  EXPECT_EQ(slot.ref_lon, 80);
  EXPECT_EQ(slot.scale, 100);
  // Two pen-ups, three points and the end mark, which is stored as a point too.
  ASSERT_EQ(slot.point_count, 6);
  // " 0,0" then 7: a pen-up with code 7.
  EXPECT_EQ(slot.x[1], 0);
  EXPECT_EQ(slot.y[1], 7);
  EXPECT_EQ(slot.x[2], 16);
  EXPECT_EQ(slot.y[2], 9);
  // Codes 27,27,27 decode to X = 0: a pen-up, the next line its feature code.
  EXPECT_EQ(slot.x[4], 0);
  EXPECT_EQ(slot.y[4], 3);
  // Codes 28,28,28: X = 16, Y = 9.
  EXPECT_EQ(slot.x[5], 16);
  EXPECT_EQ(slot.y[5], 9);
  EXPECT_EQ(slot.x[6], 0);
  ASSERT_EQ(slot.label_count, 2);
  EXPECT_EQ(slot.labels[1].name, "Town");
  EXPECT_EQ(slot.labels[1].largest_range, 64);
  // The quotes keep the comma inside the name instead of ending the field.
  EXPECT_EQ(slot.labels[2].name, "Big, City");
}

TEST(MapFile, LineFormatEndsAtMinusOneAndScalesYByTheVerticalFactor) {
  MapSlot slot;
  ParseMapFile(
      With(Header("LineFormat"), {"6," + Pt(1, 7) + Pt(2, 14) + "x", "-1,", "Village,39.9,79.9,8"}),
      4.0f / 7.0f, slot);
  // The code, two packed points and the end mark; the single character left over after the last
  // full triple makes no point.
  ASSERT_EQ(slot.point_count, 4);
  EXPECT_EQ(slot.x[1], 0);
  EXPECT_EQ(slot.y[1], 6);  // the code is not scaled
  EXPECT_EQ(slot.y[2], 4);  // 7 * 4/7
  EXPECT_EQ(slot.y[3], 8);  // 14 * 4/7
  EXPECT_EQ(slot.y[4], -1);
  ASSERT_EQ(slot.label_count, 1);
  EXPECT_EQ(slot.labels[1].name, "Village");
}

TEST(MapFile, PlainRecordsMayShareLines) {
  MapSlot slot;
  ParseMapFile(With(Header("any other text"),
                    {"0,0", "3 water", "10,20", "30", "40", "0,-1", "0", "Here,1,2,3"}),
               1, slot);
  // A pair may sit on one line or be split over two, as 30 and 40 are here.
  ASSERT_EQ(slot.point_count, 4);
  EXPECT_EQ(slot.y[1], 3);
  EXPECT_EQ(slot.x[2], 10);
  EXPECT_EQ(slot.y[2], 20);
  EXPECT_EQ(slot.x[3], 30);
  EXPECT_EQ(slot.y[3], 40);
  EXPECT_EQ(slot.label_count, 1);
}

// A header scale that is no positive number cannot place the records: they are dropped rather
// than divided by zero (or drawn mirrored), and the labels, which carry their own positions, stay.
TEST(MapFile, ScaleThatIsNotPositiveKeepsOnlyTheLabels) {
  for (const char* scale : {"0", "units", "-100"}) {
    std::vector<std::string> lines = Header("Compressed");
    // Text without a number and a negative number both end up as scale 0.
    lines[2] = scale;
    lines = With(lines, {" 0,0", "7", Pt(16, 9), Pt(20, 10), " 0,-1", "0", "Town,39.5,79.5,64"});
    MapSlot slot;
    ParseMapFile(lines, 1, slot);
    EXPECT_EQ(slot.scale, 0) << scale;
    EXPECT_EQ(slot.point_count, 0) << scale;
    EXPECT_EQ(slot.label_count, 1) << scale;
  }
}

TEST(MapFile, SlotLimitsStopStoringButLabelsStillLoad) {
  auto slot = std::make_unique<MapSlot>();
  std::vector<std::string> lines = Header("Compressed");
  lines.push_back(" 0,0");
  lines.push_back("15");
  // X runs from 1 to 1000 and never reaches 0, which would be read as a pen-up and take the next
  // line as its code.
  for (int i = 0; i < kSlotPoints + 10; ++i) lines.push_back(Pt(1 + i % 1000, 5));
  lines.push_back(" 0,-1");
  lines.push_back("0");
  for (int i = 0; i < kSlotLabels + 5; ++i) lines.push_back("L" + std::to_string(i) + ",1,2,3");
  ParseMapFile(lines, 1, *slot);
  EXPECT_EQ(slot->point_count, kSlotPoints);
  EXPECT_EQ(slot->label_count, kSlotLabels);
  // Numbering starts at L0, so the label at index n is L(n - 1); those past the limit are dropped
  // and do not overwrite the last one.
  EXPECT_EQ(slot->labels[kSlotLabels].name, "L198");
}

// Padding is trimmed, the folder is added only to names without a backslash, and the extension
// only where the last part has none: the dots in "..\OLD\X" do not count as one.
TEST(MapFile, NamesAreCompleted) {
  EXPECT_EQ(CompleteFileName("USA         "), "MAPS\\USA.MAP");
  EXPECT_EQ(CompleteFileName("BALTIM16.MAP"), "MAPS\\BALTIM16.MAP");
  EXPECT_EQ(CompleteFileName("C:\\X.MAP"), "C:\\X.MAP");
  EXPECT_EQ(CompleteFileName("..\\OLD\\X"), "..\\OLD\\X.MAP");
  EXPECT_EQ(CompleteFileName("\\X.MAP"), "\\X.MAP");
  EXPECT_EQ(CompleteFileName("DIGIS", "POS", "POS"), "POS\\DIGIS.POS");
}

// After "$" the table is "/" and the symbol code follows directly; after "#" the table character
// comes first. The colour is one hexadecimal digit, so "C" gives 12. A label that stops after the
// code has empty text.
TEST(Labels, SymbolLabels) {
  LabelParts p = SplitLabel("$X9Town");
  EXPECT_TRUE(p.symbol);
  EXPECT_EQ(p.table, '/');
  EXPECT_EQ(p.code, 'X');
  EXPECT_EQ(p.colour, 9);
  EXPECT_EQ(p.text, "Town");
  LabelParts q = SplitLabel("#\\aCCamp");
  EXPECT_EQ(q.table, '\\');
  EXPECT_EQ(q.code, 'a');
  EXPECT_EQ(q.colour, 12);
  EXPECT_EQ(q.text, "Camp");
  EXPECT_FALSE(SplitLabel("Plain").symbol);
  EXPECT_EQ(SplitLabel("$X").text, "");
}

}  // namespace
}  // namespace maps
