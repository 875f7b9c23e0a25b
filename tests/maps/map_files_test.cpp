/*
 * Checks how a map list is read, how the map that suits the view is chosen from it, and how its
 * file gets into one of a few memory slots. The fixture writes a list and small map files into the
 * station directory, then each test moves the view and looks at the slots, settings, screen rows
 * or exit that result. The order matters: the list name is set before LoadMapList, and Choose
 * picks the list entry that FindOrLoad then looks for in the slots or reads from disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "map_fixture.h"
#include "platform/exit.h"
#include "platform/files.h"

namespace maps {
namespace {

struct MapFilesTest : MapTest {
  // Four small maps at four places, each in the compressed format with one line.
  void FourMaps() {
    // MB has no extension here although its file is MB.MAP, so loading it also covers the
    // completion of the name.
    Write("MAPLISTS/MAPLIST.TST",
          "39, default\n77\n64\n0\n* BEGIN *\nMA.MAP,10,10,64\nMB,20,20,64\nMC.MAP,30,30,64\n"
          "MD.MAP,40,40,64\n");
    for (const char* n : {"MA", "MB", "MC", "MD"})
      Write(std::string("MAPS/") + n + ".MAP",
            "1\n1\n100\n0\n0\n0\n0\nCompressed\n 0,0\n15\n\x1c\x1c\x1c\n 0,-1\n0\n");
    vexo->settings().map_list_file = "MAPLIST.TST";
    // A view at 0, 0 lets the list's own default centre (39, 77) take effect; another centre would
    // be kept.
    view().SetView(0, 0, 64);
    view().files().LoadMapList();
  }
  // The view over map i (1..4) and the map made current.
  void Over(int i) {
    // Map i lies at 10i, 10i, so Over(3) centres on 30, 30, where only MC is listed.
    view().SetView(10.0f * i, 10.0f * i, 16);
    view().files().Choose();
    view().files().FindOrLoad();
  }
};

TEST_F(MapFilesTest, FirstLoadTakesTheDefaultViewAndRoundsTheRange) {
  FourMaps();
  EXPECT_EQ(view().files().list().count, 4);
  EXPECT_FLOAT_EQ(view().centre_lat(), 39);
  EXPECT_FLOAT_EQ(view().centre_lon(), 77);
  EXPECT_EQ(view().range(), 64);
}

TEST_F(MapFilesTest, SlotsAreReusedByUseCount) {
  FourMaps();
  MapFiles& f = view().files();
  Over(1);
  EXPECT_EQ(f.current_slot(), 0);
  // Counts are set by hand to 5, 2 and 3 in slots 0 to 2, which makes slot 1 the one to give up
  // when the fourth map needs room.
  f.slot(0).use_count = 5;
  Over(2);  // a name without extension: found again in its slot below
  EXPECT_EQ(f.current_slot(), 1);
  f.slot(1).use_count = 2;
  Over(3);
  f.slot(2).use_count = 3;
  Over(2);
  EXPECT_EQ(f.current_slot(), 1);  // still in memory
  Over(4);
  EXPECT_EQ(f.current_slot(), 1);  // the least drawn slot
  EXPECT_EQ(f.slot(1).name, "MD.MAP      ");
  // Loading a map puts the counts of the other slots back to 1 too, so the earlier 5 and 3 are
  // gone.
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(f.slot(i).use_count, 1) << i;
  EXPECT_EQ(f.slot(1).point_count, 3);
  EXPECT_NE(screen().GridRow(25).find("***  LOADING (MD.MAP)  INTO RAM.  FORMAT is Compressed"),
            std::string::npos);
}

TEST_F(MapFilesTest, MissingMapFileLeavesSlotZeroCurrent) {
  FourMaps();
  Over(1);
  ::unlink((dir.path() + "/MAPS/MC.MAP").c_str());
  // The list still names MC, so the failure comes only when its file is opened; slot 0, holding
  // MA, is there to fall back on.
  Over(3);
  EXPECT_EQ(view().files().current_slot(), 0);
  EXPECT_EQ(vexo->errors().current_file_name, "MAPS\\MC.MAP");
}

TEST_F(MapFilesTest, NoMapEverOpenedStopsTheProgram) {
  Write("MAPLISTS/MAPLIST.TST", "39\n77\n64\n0\n* BEGIN *\nNONE.MAP,39,77,512\n");
  // Writing this file creates the MAPS directory, so that only NONE.MAP itself is absent.
  Write("MAPS/OTHER.TXT", "x\n");
  vexo->settings().map_list_file = "MAPLIST.TST";
  view().files().LoadMapList();
  view().files().Choose();
  EXPECT_THROW(view().files().FindOrLoad(), platform::ProgramExit);
}

TEST_F(MapFilesTest, MissingListRevertsToTheUsaListUnlessTheViewIsZero) {
  Write("MAPLISTS/MAPLIST.TST", "0\n0\n64\n0\n* BEGIN *\n");
  vexo->settings().map_list_file = "MAPLIST.XYZ";
  view().SetView(39, 77, 64);
  view().files().LoadMapList();
  EXPECT_EQ(vexo->settings().map_list_file, "MAPLIST.USA");
  EXPECT_NE(screen().GridRow(1).find("FILE NOT FOUND"), std::string::npos);

  vexo->settings().map_list_file = "MAPLIST.XYZ";
  // 0.4 and -0.4 count as zero, so the check is not for exact equality.
  view().SetView(0.4f, -0.4f, 64);
  EXPECT_THROW(view().files().LoadMapList(), platform::ProgramExit);
}

// A list that is there but names no map, or cannot be read, is reported by name and the list
// delivered with the program takes its place, so that the station starts with maps.
TEST(MapListFallback, BadListGivesWayToTheDeliveredList) {
  struct Case {
    const char* what;
    std::string list_name;
    // The binary text is built with its length of 10, as its leading NUL would otherwise end it at
    // once.
    std::string text;
  } cases[] = {
      {"empty", "MAPLIST.USA", ""},
      {"binary", "MAPLIST.USA", std::string("\x00\x7f\xff\x01\r\x1b\x00\xfe\n\x90", 10)},
      {"one huge line", "MAPLIST.USA", std::string(200000, 'x')},
      {"over the limit", "MAPLIST.USA", std::string(platform::kMapListLimit + 1, '\n')},
      {"a list of the user's", "MAPLIST.TST", "39\n77\n64\n0\n* BEGIN *\n"},
  };
  for (const Case& c : cases) {
    testing_support::VexoFixture f;
    ::mkdir((f.dir.path() + "/MAPLISTS").c_str(), 0777);
    std::ofstream(f.dir.path() + "/MAPLISTS/" + c.list_name, std::ios::binary) << c.text;
    f.vexo->settings().map_list_file = c.list_name;
    MapView& view = f.vexo->map_view();
    view.SetView(0, 0, 64);
    view.files().LoadMapList();
    EXPECT_GT(view.files().list().count, 1) << c.what;
    EXPECT_EQ(f.vexo->settings().map_list_file, "MAPLIST.USA") << c.what;
    EXPECT_NE(f.vexo->screen().GridRow(12).find("Can't use map list MAPLISTS\\" + c.list_name),
              std::string::npos)
        << c.what << ": " << f.vexo->screen().GridRow(12);
    EXPECT_NE(f.vexo->screen().GridRow(14).find("Using MAPLIST.USA as delivered with VEXO."),
              std::string::npos)
        << c.what;
    view.files().Choose();
    EXPECT_NO_THROW(view.files().FindOrLoad()) << c.what;
    EXPECT_GE(view.files().current_slot(), 0) << c.what;
  }
}

// An empty map file still loads (a blank map), but the user is told which file it was.
TEST_F(MapFilesTest, EmptyMapFileIsNamed) {
  FourMaps();
  // Emptied after the list is loaded but before Over(2), since map files are read only when
  // needed.
  Write("MAPS/MB.MAP", "");
  Over(2);
  EXPECT_EQ(view().files().current_slot(), 0);
  EXPECT_NE(screen().GridRow(25).find("Map file MAPS\\MB.MAP holds no lines or labels!"),
            std::string::npos)
      << screen().GridRow(25);
}

TEST_F(MapFilesTest, ChangeMplistPadsTheAnswer) {
  FourMaps();
  vexo->platform().PushKey("s");
  vexo->platform().PushKey("e");
  vexo->platform().PushKey("\r");
  EXPECT_TRUE(view().files().ChangeMplist());
  // The typed "se" is put in capitals and padded to three characters.
  EXPECT_EQ(vexo->settings().map_list_file, "MAPLIST.SE ");
  // Enter alone changes nothing and returns false.
  vexo->platform().PushKey("\r");
  EXPECT_FALSE(view().files().ChangeMplist());
  EXPECT_EQ(vexo->settings().map_list_file, "MAPLIST.SE ");
}

}  // namespace
}  // namespace maps
