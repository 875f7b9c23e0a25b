#include <gtest/gtest.h>

#include "map_fixture.h"
#include "platform/exit.h"

namespace maps {
namespace {

struct MapFilesTest : MapTest {
  // Four small maps at four places, each in the compressed format with one line.
  void FourMaps() {
    Write("MAPLISTS/MAPLIST.TST",
          "39, default\n77\n64\n0\n* BEGIN *\nMA.MAP,10,10,64\nMB,20,20,64\nMC.MAP,30,30,64\n"
          "MD.MAP,40,40,64\n");
    for (const char* n : {"MA", "MB", "MC", "MD"})
      Write(std::string("MAPS/") + n + ".MAP",
            "1\n1\n100\n0\n0\n0\n0\nCompressed\n 0,0\n15\n\x1c\x1c\x1c\n 0,-1\n0\n");
    vexo->settings().map_list_file = "MAPLIST.TST";
    view().SetView(0, 0, 64);
    view().files().LoadMapList();
  }
  // The view over map i (1..4) and the map made current.
  void Over(int i) {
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
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(f.slot(i).use_count, 1) << i;
  EXPECT_EQ(f.slot(1).point_count, 3);
  EXPECT_NE(screen().GridRow(25).find("***  LOADING (MD.MAP)  INTO RAM.  FORMAT is Compressed"),
            std::string::npos);
}

TEST_F(MapFilesTest, MissingMapFileLeavesSlotZeroCurrent) {
  FourMaps();
  Over(1);
  ::unlink((dir.path() + "/MAPS/MC.MAP").c_str());
  Over(3);
  EXPECT_EQ(view().files().current_slot(), 0);
  EXPECT_EQ(vexo->state().current_file_name, "MAPS\\MC.MAP");
}

TEST_F(MapFilesTest, NoMapEverOpenedStopsTheProgram) {
  Write("MAPLISTS/MAPLIST.TST", "39\n77\n64\n0\n* BEGIN *\nNONE.MAP,39,77,512\n");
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
  view().SetView(0.4f, -0.4f, 64);
  EXPECT_THROW(view().files().LoadMapList(), platform::ProgramExit);
}

TEST_F(MapFilesTest, ChangeMplistPadsTheAnswer) {
  FourMaps();
  vexo->platform().PushKey("s");
  vexo->platform().PushKey("e");
  vexo->platform().PushKey("\r");
  EXPECT_TRUE(view().files().ChangeMplist());
  EXPECT_EQ(vexo->settings().map_list_file, "MAPLIST.SE ");
  vexo->platform().PushKey("\r");
  EXPECT_FALSE(view().files().ChangeMplist());
  EXPECT_EQ(vexo->settings().map_list_file, "MAPLIST.SE ");
}

}  // namespace
}  // namespace maps
