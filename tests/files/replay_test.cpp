// Replays on the map: which lines are shown, where a file replay stops, and a followed call
// kept in view.
#include <gtest/gtest.h>

#include "files/commands.h"
#include "files/persistence.h"
#include "files_fixture.h"
#include "maps/commands.h"
#include "maps/map_view.h"

namespace {

using files_test::FilesTest;
using files_test::PosLine;

// Starts from a known view, centred on 34 north and 118 west, with the map list loaded.
struct ReplayTest : FilesTest {
  ReplayTest() {
    maps::LoadMapList(*vexo);
    vexo->map_view().SetView(34, 118, 16);
  }
  // Keys are queued before the replay runs, so answers must be typed in the order the prompts read
  // them.
  void Type(const std::string& answer) {
    for (char c : answer) machine->PushKey(std::string(1, c));
    machine->PushKey("\r");
  }
  // The line the replay plotted last.
  std::string LastPlotted() { return db.position_line(stations::kScratchRow).str(); }
};

// The c and l records ahead of the first position do not stop the replay, but the a record after
// SECOND does, so AFTER is never plotted.
TEST_F(ReplayTest, BackupReplayStopsAtTheFirstOtherRecord) {
  Write("BAKS/TRACKS.BK", "c, 34 , 118 , 16 \r\nl,N0OWN\r\np," + PosLine("FIRST") + "\r\np," +
                              PosLine("SECOND") + "\r\na,ALL LINE\r\np," + PosLine("AFTER") +
                              "\r\n");
  Type("TRACKS.BK");
  Type("");
  files::ReplayFile(env);
  EXPECT_EQ(LastPlotted(), PosLine("SECOND"));
  EXPECT_EQ(vexo->persistence().replay_name, "TRACKS.BK");
  EXPECT_TRUE(vexo->settings().dr) << "the DR switch comes back";
}

TEST_F(ReplayTest, MissingFileSaysSo) {
  // One answer is enough, as the error comes before any further question.
  Type("NOSUCH");
  files::ReplayFile(env);
  EXPECT_NE(vexo->screen().GridUtf8().find("FILE ERROR!"), std::string::npos);
}

TEST_F(ReplayTest, OneCallIsFollowedAndKeptInView) {
  const char* lats[] = {"3400.00N", "3500.00N", "3600.00N", "3700.00N"};
  int n = 0;
  // Rows alternate between the two calls, eight in all, ending with OTHER. The last line plotted
  // can be FOLLOW at 37 north only if the other call is skipped.
  for (const char* lat : lats) {
    db.track_line(++n).Assign(PosLine("FOLLOW", lat, "11800.00W"));
    db.track_line(++n).Assign(PosLine("OTHER", "3000.00N", "09000.00W"));
  }
  db.set_track_count(n);
  Type("FOLLOW");
  files::ReplayTracks(env);
  EXPECT_EQ(LastPlotted(), PosLine("FOLLOW", "3700.00N", "11800.00W"));
  // The view began at 34 north, so a centre near 37 proves that the map moved along with the call.
  EXPECT_NEAR(vexo->map_view().centre_lat(), 37, 0.3);
  EXPECT_NEAR(vexo->map_view().centre_lon(), 118, 0.3);
}

}  // namespace
