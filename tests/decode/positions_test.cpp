// The position path end to end: canonical layouts, time stamps, the decoded line and its
// status text; compressed mobile frames; weather; locators; DE lines.
#include <gtest/gtest.h>

#include "core/basic.h"
#include "core/latlong.h"
#include "decode/decode_fixture.h"
#include "decode/mic_info.h"
#include "features/features.h"
#include "maps/map_view.h"
#include "symbols/plot.h"

using decode_test::DecodeFixture;

namespace {

using decode_test::MicInfo;

}  // namespace

TEST_F(DecodeFixture, PositionReports) {
  struct Case {
    const char* info;
    const char* decoded;  // columns 1.. of the decoded line
    float lat, lon;
  } cases[] = {
      {"!4903.50N/07201.75W-Test", "NOCALL    !221200z4903.50N/07201.75W-Test", 49.058333f,
       72.029167f},
      {"=4903.50N/07201.75W-", "NOCALL    =221200z4903.50N/07201.75W-", 49.058333f, 72.029167f},
      {"TNC BEACON !4903.50N/07201.75W>", "NOCALL    !221200z4903.50N/07201.75W>", 49.058333f,
       72.029167f},
      {"@092345z4903.50N/07201.75W>090/036/A=001234",
       "NOCALL    @092345z4903.50N/07201.75W>090/036/A=001234", 49.058333f, 72.029167f},
      {"/092345h4903.50N/07201.75W>", "NOCALL    /092345h4903.50N/07201.75W>", 49.058333f,
       72.029167f},
      {"@092345/4903.50N/07201.75W>", "NOCALL    @092345/4903.50N/07201.75W>", 49.058333f,
       72.029167f},
      {"!4903.  N/07201.  W-", "NOCALL    !221200z4903.  N/07201.  W-", 49.05f, 72.016667f},
      {"!4903.50S/07201.75E-", "NOCALL    !221200z4903.50S/07201.75E-", -49.058333f, -72.029167f},
      {"!4903.50n/07201.75w-", "NOCALL    !221200z4903.50n/07201.75w-", 49.058333f, 72.029167f},
  };
  for (auto& c : cases) {
    Rx(std::string("NOCALL>VEXO:") + c.info);
    ASSERT_TRUE(Updated()) << c.info;
    EXPECT_EQ(Decoded().substr(0, std::string(c.decoded).size()), c.decoded) << c.info;
    std::string row = Row("NOCALL");
    EXPECT_EQ(row.substr(10, 40), Decoded().substr(10, 40)) << c.info;
    core::LatLong p = core::PositionOfLine(row);
    EXPECT_NEAR(p.latitude, c.lat, 1e-4) << c.info;
    EXPECT_NEAR(p.longitude, c.lon, 1e-4) << c.info;
  }
}

TEST_F(DecodeFixture, NotPositions) {
  for (const char* info : {"@092345x4903.50N/07201.75W>", "!4903.50X/07201.75W-", "!39",
                           ">4903.50N/07201.75W- a status that looks like one"}) {
    Rx(std::string("NOCALL>VEXO:") + info);
    EXPECT_FALSE(Updated()) << info;
    EXPECT_EQ(Tag(), "New:") << info;  // kept as the station's status text
  }
}

TEST_F(DecodeFixture, CourseSpeedAndTheStatusText) {
  Rx("NOCALL>VEXO:@092345z4903.50N/07201.75W>090/036/A=001234");
  EXPECT_EQ(Status("NOCALL").substr(17, 17), "@092345zA=001234 ");
  // The same report again refreshes the time of the status line with the UTC stamp.
  st.utc_stamp = "221210z";
  Rx("NOCALL>VEXO:@092350z4903.60N/07201.75W>090/036/A=001234");
  EXPECT_EQ(Status("NOCALL").substr(10, 7), "221210z");
}

TEST_F(DecodeFixture, KilledPositionOfAnUnknownStation) {
  Rx("NOCALL>VEXO:-092345z4903.50N/07201.75W>");
  EXPECT_EQ(Tag(), "Kll:");
  EXPECT_EQ(Row("NOCALL"), "");
}

TEST_F(DecodeFixture, MicEFramesDecodeThroughThePositionPath) {
  std::string comment =
      "NOCALL-9>S32U6T,WIDE:" + MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "]Commuting");
  Rx(comment);
  ASSERT_TRUE(Updated());
  EXPECT_EQ(Decoded().substr(0, 44), "NOCALL-9  /221200z3325.64N/07201.75W>156/123");
  EXPECT_EQ(Decoded().substr(44, 32), "/Mic-E/M3/Returning./]Commuting ");

  Rx("OLDB>S32U6T:" + MicInfo(28, 72, 1, 75, 12, 31, 56, '>', 'k'));
  EXPECT_EQ(Decoded().substr(26, 1), "/");  // "b" variants use the primary table
  EXPECT_EQ(Decoded().substr(44, 22), "/Old-b/M3/Returning./k");

  // An emergency makes the station the alarm row.
  Rx("NOCALL-9>332564:" + MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/'));
  EXPECT_EQ(Decoded().substr(44, 20), "/Mic-E/M7/EMERGENCY!");
  EXPECT_EQ(db.alarm_row(), db.FindStation("NOCALL-9 "));

  // Telemetry goes to the ALL list, once while it is the latest row there.
  Rx("TLM>VEXO:>telemetry station");
  std::string tlm = "TLM>S32U6T:" + MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "`1A2B");
  Rx(tlm);
  int all = db.all_count();
  EXPECT_EQ(db.all_line(all).Get(1, 9), "TLM      ");
  EXPECT_EQ(db.all_line(all).Get(18, 26), "T#MIC,026,---,043,---,--- ");
  Rx(tlm);
  EXPECT_EQ(db.all_count(), all);
}

TEST_F(DecodeFixture, MicEMessageMarksStayWherePlottingReadsThem) {
  // The alarm codes with and without the comment most radios send: the mark keeps columns 51-54
  // of the stored row, the comment follows the status text, and the station is drawn in the
  // mark's colour. All of them stand at 3325.64S 07201.75E.
  s.dr = false;
  struct Case {
    const char* call;
    const char* dest;
    const char* comment;
    const char* mark;
    int colour;
  } cases[] = {
      {"Q3EMG", "332564", "", "/M7/EMERGENCY!", 12},
      {"Q3EMC", "332564", "]Kenwood TM-D710 en route", "/M7/EMERGENCY!", 12},
      {"Q3PRI", "33R564", ">priority traffic", "/M6/PRIORITY..", 4},
      {"Q3SPC", "3S2564", "special event", "/M5/Special...", 14},
      {"Q3COM", "3SR564", "committed", "/M4/Committed.", 6},
      {"Q3RET", "S32564", "on the way home", "/M3/Returning.", 7},
  };
  maps::MapView& view = vexo.map_view();
  view.SetView(-(33 + 25.64f / 60), -(72 + 1.75f / 60), 64);
  view.ComputeScales();
  for (const auto& c : cases) {
    Rx(std::string(c.call) + ">" + c.dest +
       ",WIDE:" + MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', c.comment));
    const std::string row = Row(c.call);
    ASSERT_FALSE(row.empty()) << c.call;
    EXPECT_EQ(row.substr(18, 8) + row.substr(27, 9), "3325.64S07201.75E") << c.call;
    EXPECT_EQ(row.substr(44, 20), std::string("/Mic-E") + c.mark) << c.call;
    const std::string after = *c.comment ? std::string("/") + c.comment : "";
    EXPECT_EQ(row.substr(64), core::Pad(after, 16).substr(0, 16)) << c.call;

    const int r = db.FindStation(core::Pad(c.call, 9));
    vexo.screen().Cls();
    symbols::DrwUnit(vexo, false, r, "", symbols::CallKind::kRedraw);
    int drawn = 0;
    for (int y = 160; y <= 190; ++y)
      for (int x = 305; x <= 335; ++x) drawn += vexo.screen().Point(x, y) == c.colour;
    EXPECT_GT(drawn, 10) << c.call;
  }
}

TEST_F(DecodeFixture, WeatherReports) {
  // A weather station's position report keeps its weather data in the row, every time.
  std::string wx = "WXSTN>VEXO:@221210z3922.08N/07633.60W_220/004g009t041r000p012P010h62b10152";
  Rx(wx);
  Rx(wx);
  EXPECT_EQ(Row("WXSTN").substr(36, 20), "_220/004g009t041r000");

  // Raw unit data: folded into the station's row with its position.
  Rx("WXSTN>WX:*40A80FFFF0012");
  EXPECT_EQ(Tag(), "WX:");
  EXPECT_EQ(Row("WXSTN").substr(10, 53), "@221200z3922.08N/07633.60W_090/010/T072#0018p...dUIIr");
  Rx("WXSTN>WX:!!00A00040FDE800122793000001F4000000000000");
  EXPECT_EQ(Row("WXSTN").substr(36, 36), "_090/010/T-53/R...#018b0131h50dU2kr ");

  // Positionless weather for a station with a row.
  Rx("WXSTN>VEXO:_12221215c180s003g006t038r000p010P010h65b10132");
  EXPECT_EQ(Row("WXSTN").substr(10, 45), "@221215z3922.08N/07633.60W_180/003g006t038r00");
}

TEST_F(DecodeFixture, WeatherAlarmFromAReport) {
  s.wx_alarm_limits[3] = 20;  // wind threshold
  vexo.map_view().SetView(39.3f, 76.5f, 50);
  Rx("WXSTN>VEXO:!3922.08N/07633.60W_220/025g030t041");
  EXPECT_EQ(db.alarm_row(), db.FindStation("WXSTN    "));
}

TEST_F(DecodeFixture, GridSquareReports) {
  Rx("NOCALL>VEXO:[FN31PR] portable");
  ASSERT_TRUE(Updated());
  std::string a = Decoded();
  Rx("AB1CD>VEXO:[FN31PR] portable");
  std::string b = Decoded();
  EXPECT_EQ(a.substr(10, 8), "[FN31PR]");
  EXPECT_EQ(a.substr(36, 1), "/");
  EXPECT_EQ(a.substr(35, 1), "W");  // the whole position text, hemisphere included
  EXPECT_NE(a.substr(18, 18), b.substr(18, 18));
  EXPECT_EQ(a.substr(24, 2), " N");  // subsquare: the last minute digit is blanked
  EXPECT_EQ(Status("NOCALL").substr(17, 17), "[FN31PR] portable");

  Rx("NOCALL>VEXO:[FN31]");
  EXPECT_EQ(Decoded().substr(22, 4), ".  N");
  Rx("NOCALL>VEXO:[ZZ99]");
  EXPECT_FALSE(Updated());
}

TEST_F(DecodeFixture, DeLines) {
  Rx("VEXO DE NOCALL9/012345z1234.56'07712.34)rest");
  EXPECT_EQ(Decoded().substr(0, 41), "NOCALL-9  @012345z1234.56N/07712.34Erest ");
}

TEST_F(DecodeFixture, ANewReportOfTheWeatherShownShowsItsBlockAgain) {
  Rx("Q3WX>VEXO:@221210z3922.08N/07633.60W_220/004g009t041");
  const int row = db.FindStation("Q3WX     ");
  ASSERT_GT(row, 0);
  auto notice = [&] { return vexo.screen().GridRow(1).substr(12, 14); };
  vexo.features().weather_shown_row = row;
  Rx("Q3WX>VEXO:@221220z3922.08N/07633.60W_180/010g015t045");
  // The block as the row stood before this report was merged.
  EXPECT_EQ(notice(), "Q3WX      220:");
  EXPECT_EQ(db.position_line(row).Get(38, 7), "180/010");

  vexo.features().weather_shown_row = -1;
  vexo.frame().Show(core::Region::kTop, "", 0);
  Rx("Q3WX>VEXO:@221230z3922.08N/07633.60W_090/002g003t050");
  EXPECT_EQ(notice(), std::string(14, ' ')) << "no block while none is shown";
}
