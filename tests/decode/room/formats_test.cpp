// The pure format pieces of the decoder: the compressed block and the compressed mobile format,
// locators, raw weather, weather texts and alarms, telemetry definitions, DE lines and the
// header positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/latlong.h"
#include "decode/compressed.h"
#include "decode/de_line.h"
#include "decode/grid.h"
#include "decode/header.h"
#include "decode/mic_e.h"
#include "decode/mic_info.h"
#include "decode/telemetry.h"
#include "decode/weather.h"

using namespace decode;
using core::LatLong;
using core::LatLongFromText;
using core::LatLongText;
using core::View;

namespace {

std::string S(const LatLongText& t) { return std::string(View(t)); }

}  // namespace

// --- compressed mobile format ---

namespace {

using decode_test::MicInfo;

// What one conversion leaves behind: the rewritten information field as an owned string, and the
// result record that carries the telemetry text.
struct MicOut {
  std::string info;
  MicEResult r;
};

// The time stamp is fixed at 221200z, so it stands at the head of the expected fields. The text is
// copied out of the local line buffer before that buffer goes away. The tag is passed in by the
// caller and appears as given after the speed.
MicOut Convert(std::string_view dest, const std::string& info, std::string_view tag = "Mic-E") {
  MicOut o;
  LineText out;
  o.r = MicEConvert(dest, info, tag, "221200z", out);
  o.info = out.str();
  return o;
}

}  // namespace

// The destination carries the latitude: S32U6T reads as the digits 3 3 2 5 6 4, thus 3325.64, with
// P as 0, S as 3 and U as 5. Letters also act as flags. In the first three places they pick the
// status (S32 gives M3, SSS gives M0, 332 gives M7). In the fourth a letter means north, in the
// fifth it adds 100 degrees, and in the sixth it means west.
TEST(MicE, PositionCourseSpeedAndStatus) {
  struct Case {
    const char* what;
    const char* dest;
    // The numbers are degrees, minutes, hundredths, then three for speed and course. With 12, 31,
    // 56 the speed is 12 * 10 + 3 = 123 and the course 1 * 100 + 56 = 156. Values past the range
    // wrap: 80 * 10 + 3 = 803 becomes speed 003, course 556 becomes 156, minutes 60 become 00.
    // With the 100 added, 180 degrees become 100 and 190 become 0.
    std::string info;
    const char* want;  // information field without the 24 blanks
  } cases[] = {
      {"S32U6T", "S32U6T", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/'),
       "/221200z3325.64N/07201.75W>156/123/Mic-E/M3/Returning."},
      {"degrees 108 + 100", "S32UPT", MicInfo('`', 80, 1, 75, 12, 31, 56, '>', '/'),
       "/221200z3325.04N/10001.75W>156/123/Mic-E/M3/Returning."},
      {"degrees 118 + 100", "S32UPT", MicInfo('`', 90, 1, 75, 12, 31, 56, '>', '/'),
       "/221200z3325.04N/00001.75W>156/123/Mic-E/M3/Returning."},
      {"minutes 88", "S32U6T", MicInfo('`', 72, 60, 75, 12, 31, 56, '>', '/'),
       "/221200z3325.64N/07200.75W>156/123/Mic-E/M3/Returning."},
      {"course 400+", "S32U6T", MicInfo('`', 72, 1, 75, 12, 35, 56, '>', '/'),
       "/221200z3325.64N/07201.75W>156/123/Mic-E/M3/Returning."},
      {"speed byte 108", "S32U6T", MicInfo('`', 72, 1, 75, 80, 31, 56, '>', '/'),
       "/221200z3325.64N/07201.75W>156/003/Mic-E/M3/Returning."},
      {"south, east, all digits: code 7", "332564", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/'),
       "/221200z3325.64S/07201.75E>156/123/Mic-E/M7/EMERGENCY!"},
      {"all letters: code 0", "SSSUPT", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/'),
       "/221200z3335.04N/17201.75W>156/123/Mic-E/M0/Off duty.."},
  };
  for (auto& c : cases) {
    MicOut o = Convert(c.dest, c.info);
    // The 24 blanks are part of the field, so a comparison without them would fail even when the
    // position is right.
    EXPECT_EQ(o.info, std::string(c.want) + std::string(24, ' ')) << c.what;
    EXPECT_TRUE(o.r.telemetry.empty()) << c.what;
  }
}

TEST(MicE, OldBUsesThePrimaryTableAndItsCommentStartsEarlier) {
  // The symbol is followed by X, where the other forms carry the table character. The expected
  // text therefore shows a "/" table before the longitude, and X opens the comment as Xyz.
  std::string info = MicInfo(28, 72, 1, 75, 12, 31, 56, '>', 'X', "yz");
  MicOut o = Convert("S32U6T", info, "Old-b");
  // Position 9 is the comment's first character, not a table.
  EXPECT_EQ(o.info,
            "/221200z3325.64N/07201.75W>156/123/Old-b/M3/Returning./Xyz" + std::string(24, ' '));
}

TEST(MicE, CommentFollowsTheStatusText) {
  MicOut o = Convert("S32U6T", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "]Hello"));
  // The field is checked in three slices that meet at fixed offsets: stamp, position and symbol
  // fill 0 to 26, course and speed 27 to 33, and the tag, status and comment follow from 34.
  EXPECT_EQ(o.info.substr(0, 27), "/221200z3325.64N/07201.75W>");
  EXPECT_EQ(o.info.substr(27, 7), "156/123");
  EXPECT_EQ(o.info.substr(34, 31), "/Mic-E/M3/Returning./]Hello    ");
}

// Telemetry is taken out of the comment and returned as a line of its own. Two values fill the
// first and third places, so 1A and 2B give 026 and 043 with dashes elsewhere. Five values fill
// all places; the lower-case 0a there reads as 000, not 010. In the raw form the bytes are the
// values, A being 065.
TEST(MicE, TelemetryForms) {
  struct Case {
    const char* what;
    std::string info;
    const char* telemetry;
    const char* comment;  // after the status text
  } cases[] = {
      {"two hexadecimal values", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "`1A2Bok"),
       "T#MIC,026,---,043,---,---", "/ok"},
      {"five hexadecimal values", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "'0102030aFF!"),
       "T#MIC,001,002,003,000,255", "/!"},
      {"five bytes", MicInfo(29, 72, 1, 75, 12, 31, 56, '>', 29, "ABCDEx"),
       "T#MIC,065,066,067,068,069", "/x"},
      {"no telemetry without a marker", MicInfo('`', 72, 1, 75, 12, 31, 56, '>', '/', "1A2B"), "",
       "/1A2B"},
  };
  for (auto& c : cases) {
    // The tag must suit the first byte, because the caller supplies it: 29 goes with Mic-b here,
    // the other first bytes with Mic-E.
    std::string tag = c.info[0] == 29 ? "Mic-b" : "Mic-E";
    MicOut o = Convert("S32U6T", c.info, tag);
    EXPECT_EQ(o.r.telemetry.view(), c.telemetry) << c.what;
    EXPECT_EQ(o.info.substr(34, 6), "/" + tag) << c.what;
    // Tag, status code and status text take a fixed 20 characters from offset 34, so the comment
    // starts at 54. The blank required after it shows that no telemetry characters were left
    // behind.
    EXPECT_EQ(o.info.substr(54, std::string(c.comment).size() + 1), std::string(c.comment) + " ")
        << c.what;
  }
}

TEST(MicE, AnyBytesGiveAFieldOfFixedShape) {
  // Destination characters outside the digit and letter ranges, a truncated field, 8-bit bytes.
  const char* dests[] = {"", "\x01\xff:, ~", "ABCDEFGHIJ", "99999"};
  // The second entry gives its length because it holds a zero byte, at which a plain C string
  // would end.
  const std::string infos[] = {"`", std::string("'\xff\x00\x80", 4), "\x1d\x1c\x1c"};
  for (const char* d : dests) {
    for (const auto& info : infos) {
      MicOut o = Convert(d, info);
      // This must stop the test on failure, as the checks below index up to 30. The offsets are
      // those of a normal field: hemisphere letters at 15 and 25, and the slash between course and
      // speed at 30.
      ASSERT_GE(o.info.size(), 34u);
      EXPECT_EQ(o.info[0], '/');
      EXPECT_TRUE(o.info[15] == 'N' || o.info[15] == 'S');
      EXPECT_TRUE(o.info[25] == 'E' || o.info[25] == 'W');
      EXPECT_EQ(o.info[30], '/');
    }
  }
}

// --- locators ---

TEST(Grid, SubsquareSquareAndRejected) {
  // The second argument is the index of the opening bracket: 1 here because of the colon, 0 in the
  // calls below. Upper and lower case must give the same subsquare, while the call sign shifts the
  // position within it.
  GridResult a = parseGdSq(":[FN31PR]", 1, "NOCALL   ");
  GridResult b = parseGdSq(":[fn31pr]", 1, "AB1CD    ");
  ASSERT_TRUE(a.valid());
  ASSERT_TRUE(b.valid());
  EXPECT_EQ(a.precision, GridPrecision::kSubsquare);
  EXPECT_NE(S(a.text), S(b.text));  // two stations of one subsquare stay apart
  for (const GridResult* g : {&a, &b}) {
    LatLong p = LatLongFromText(View(g->text));
    // FN31PR covers latitude 41.708 to 41.75 and longitude 72.667 to 72.75 west, so the bounds
    // leave a small margin around it. West longitudes are positive in this type.
    EXPECT_GT(p.latitude, 41.69f);
    EXPECT_LT(p.latitude, 41.77f);
    EXPECT_GT(p.longitude, 72.65f);
    EXPECT_LT(p.longitude, 72.77f);
    // Blanks in the text mark the precision: a subsquare loses the last digit of the hundredths
    // (offsets 6 and 16), a square loses both, as the checks further down show.
    EXPECT_EQ(g->text[6], ' ');
    EXPECT_EQ(g->text[16], ' ');
    EXPECT_NE(g->text[5], ' ');  // the tens of the hundredths stay
  }
  EXPECT_EQ(std::string(a.locator, 4), "FN31");

  GridResult sq = parseGdSq("[FN31]", 0, "NOCALL   ");
  ASSERT_TRUE(sq.valid());
  EXPECT_EQ(sq.precision, GridPrecision::kSquare);
  EXPECT_EQ(S(sq.text).substr(4, 4), ".  N");
  EXPECT_EQ(S(sq.text).substr(14, 4), ".  W");

  // Z counts as 25, so the latitude is 25 * 10 + 9 - 90 = 169, which is past the pole.
  EXPECT_FALSE(parseGdSq("[ZZ99]", 0, "NOCALL   ").valid());  // latitude 169
  EXPECT_FALSE(parseGdSq("[FNxx]", 0, "NOCALL   ").valid());  // no digits
}

// --- raw weather ---

TEST(Weather, RawUnitFrames) {
  // Ultimeter 2000 data: speed, direction, temperature, rain, barometer, humidity.
  std::string u2k =
      ":!!"
      "00A0"
      "0040"
      "FDE8"
      "0012"
      "2793"
      "0000"
      "01F4"
      "000000000000";
  // $ULT data (57 characters, counted as 49): humidity at 36, peak rain and a second speed.
  std::string ult = std::string("LTW") + "0140" + "0040" + "02D0" + "0005" + "2793" + "0000" +
                    "0000" + "0000" + "01F4" + "0000" + "0000" + "0007" + "00C0";
  // In 40A80FFFF0012 the digit 4 is the direction in steps of 22.5 degrees (090), 0A the speed
  // (10), 80 the temperature plus 56 (128 - 56 = 72) and the last four digits the rain count (0x12
  // = 18). In the Ultimeter frames 0040 is 64 of 256 parts of a circle, again 090, and 2793 is
  // 10131, printed as b0131.
  struct Case {
    const char* what;
    std::string q;
    // For the frames that start with a colon this is one less than the number of characters: 14
    // for a full frame of 15. The short case keeps 14 but has only 14 characters, and must decode
    // to nothing.
    int length;
    const char* want;
  } cases[] = {
      {"'*' unit", ":*40A80FFFF0012", 14, "_090/010/T072#0018p...dUIIr"},
      {"'#' divides the speed by 1.6", ":#40A80FFFF0012", 14, "_090/006/T072#0018p...dUIIr"},
      {"one character short", ":*00A200000000", 14, ""},
      {"no rain, north wind, frost", ":*00A2000000000", 14, "_360/010/T-24/R...p...dUIIr"},
      {"lower-case hexadecimal reads as 0", ":*4aa80000000ff", 14, "_090/000/T072/R...p...dUIIr"},
      {"Ultimeter, FDE8 is -53", u2k, 42, "_090/010/T-53/R...#018b0131h50dU2kr"},
      {"$ULT", ult, 49, "_090/012/T072P007#005b0131h50g020dUpkm"},
  };
  for (auto& c : cases) {
    RawWeather w = DecodeRawWeather(c.q, c.length, WeatherSource::kReceived);
    EXPECT_EQ(w.comment.view(), c.want) << c.what;
    EXPECT_EQ(w.decoded, *c.want != 0) << c.what;
  }
}

TEST(Weather, OwnUnitKeepsADecayingGust) {
  // The gust is read and written through the pointer. The wind of 10 is below the stored 30, so
  // the gust decays by 5 percent to 28.5 and is printed cut to g028. An own unit's text also ends
  // in dUII, without the r of received reports.
  float gust = 30;
  RawWeather w = DecodeRawWeather(":*40A80FFFF0000", 14, WeatherSource::kOwn, &gust);
  EXPECT_EQ(w.comment.view(), "_090/010/T072/R...p...g028dUII");
  EXPECT_FLOAT_EQ(gust, 28.5f);
}

TEST(Weather, PositionlessReportFoldsIntoTheRow) {
  // The row keeps its call and position. From the report's 10090556 the month is dropped and
  // 090556 replaces the stamp, c220s004 becomes 220/004, and the rest replaces the old comment.
  std::string row = "NOCALL    @221200z4903.50N/07201.75W_000/000comment";
  LineText out;
  PositionlessWeatherLine(row, "_10090556c220s004g005t077r000p000P000h50b09900wRSW", out);
  EXPECT_EQ(out.view(),
            "NOCALL    @090556z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900wRSW");
}

TEST(Weather, CommentTextsForDisplay) {
  WeatherTexts t = ReadWeatherComment("_090/005/T072/R012p...b10132h50g012dU2kr", Units::kImperial);
  EXPECT_EQ(t.wind.view(), "090:005 MPH ");
  // The degree sign is a single byte, F8. The literal is split after it because F is a hexadecimal
  // digit and would otherwise be read as part of the escape.
  EXPECT_EQ(t.temperature.view(),
            "072\xF8"
            "F ");
  EXPECT_EQ(t.rain.view(), "0.12in ");
  EXPECT_EQ(t.barometer.view(), "101.3");
  EXPECT_EQ(t.gust.view(), "012");

  WeatherTexts m = ReadWeatherComment("_090/005/T072/R012p...b101/h50g012", Units::kMetric);
  EXPECT_EQ(m.wind.view(), "090:008 KPH ");
  EXPECT_EQ(m.temperature.view(),
            " 22\xF8"
            "C ");
  EXPECT_EQ(m.barometer.view(), "101.0");  // a "/" in the tenths place reads as 0

  // A rain value after "#" is a raw counter, so it is shown as it stands and not turned into
  // inches.
  WeatherTexts r = ReadWeatherComment("_090/005/T072#0123p...dUIIr", Units::kImperial);
  EXPECT_EQ(r.rain.view(), "R#0123");
  // Missing values differ by kind: wind and temperature come back empty, rain as six blanks and
  // gust as three dots.
  WeatherTexts none = ReadWeatherComment("_", Units::kImperial);
  EXPECT_TRUE(none.wind.empty());
  EXPECT_TRUE(none.temperature.empty());
  EXPECT_EQ(none.rain.view(), "      ");
  EXPECT_EQ(none.gust.view(), "...");
}

TEST(Weather, AlarmCheck) {
  // A position line at 49N 72W; weather from column 37.
  const std::string head = "NOCALL    @221200z4903.50N/07201.75W_";
  auto line = [&](std::string wx) {
    std::string l = head + wx;
    // Rows are padded to the full 80 columns, so the short reports can be read at the fixed
    // columns too.
    l.resize(80, ' ');
    return l;
  };
  // The T072 near the front stands before column 52 and is passed over; the T095 is the one
  // compared with the limit of 90.
  std::string hot = line("090/005/T072/Rxxxxxxxxxx/T095");  // T095 from column 63
  WeatherAlarmSettings s;
  s.high_temp = 90;
  struct Case {
    const char* what;
    std::string w;
    WeatherAlarmSettings limits;
    float clat, clon;
    bool want;
  } cases[] = {
      {"hot inside the range", hot, s, 49, 72, true},
      {"hot outside the range", hot, s, 10, 72, false},
      {"defaults never fire here", hot, WeatherAlarmSettings(), 49, 72, false},
      {"T before column 52 is not read", line("090/005/T095"), s, 49, 72, false},
      {"wind at the threshold", line("090/050"),
       [] {
         WeatherAlarmSettings w;
         w.wind = 50;
         return w;
       }(),
       49, 72, true},
      {"wind threshold 0 is off", line("090/050"),
       [] {
         // Zero has to be treated as switched off, since a plain "at least" comparison would fire
         // on any wind.
         WeatherAlarmSettings w;
         w.wind = 0;
         return w;
       }(),
       49, 72, false},
      {"rain", line("090/005/T072/R............r15"),
       [] {
         WeatherAlarmSettings w;
         w.rain_tenths = 10;
         return w;
       }(),
       49, 72, true},
  };
  for (auto& c : cases) EXPECT_EQ(WxAlarmCheck(c.w, c.limits, c.clat, c.clon), c.want) << c.what;
}

// --- telemetry ---

TEST(Telemetry, DefinitionsAndPage) {
  TelemetryDefs d = DefaultTelemetryDefs();
  EXPECT_EQ(d.parm[0].view(), "Battery");
  EXPECT_EQ(d.unit[2].view(), "Deg F");
  EXPECT_EQ(d.parm[12].view(), "Z");
  EXPECT_EQ(d.bits.view(), "11111111,the VEXO Mic-Encoder");

  // The equation list is five triples a, b, c for a*x*x + b*x + c. The "{" and what follows, the
  // message number, must not end up in the last value.
  EXPECT_TRUE(ApplyTelemetryDefinition(d, "EQNS", "0,2,1,0,1,0,0,1,0,0,1,0,1,0,0{12   "));
  EXPECT_TRUE(ApplyTelemetryDefinition(d, "BITS", "10101010,Weather Test{5  "));
  // A shorter list replaces the whole set: the names it does not give become empty instead of
  // keeping their defaults.
  EXPECT_TRUE(ApplyTelemetryDefinition(d, "PARM", "Volts,Temp{3"));
  EXPECT_FALSE(ApplyTelemetryDefinition(d, "TEXT", "x"));
  EXPECT_EQ(d.bits.view(), "10101010,Weather Test");
  EXPECT_EQ(d.parm[1].view(), "Temp");
  EXPECT_TRUE(d.parm[2].empty());
  EXPECT_FLOAT_EQ(d.eqns[12], 1);

  std::string newest = "NOCALL-9  221530 T#005,100,002,003,004,005,10011010";
  std::string older = "NOCALL-9  221510 T#004,001,002,003,004,005,00000000";
  std::string status = "NOCALL-9  221520 >just a status";
  newest.resize(80, ' ');
  older.resize(80, ' ');
  // The views point into the strings above, so the padding has to come first: a resize may move
  // the text. They are passed oldest first, and the page lists the newest first.
  std::vector<std::string_view> all = {older, status, newest};
  TelemetryPageRows rows;
  BuildTelemetryPage(d, all, rows);
  EXPECT_EQ(rows[2].view().substr(2, 41), " VEXO TELEMETRY FOR Weather Test         ");
  EXPECT_EQ(rows[4].view().substr(0, 29), "CALL   SER TIME  Volts   Temp");
  EXPECT_EQ(rows[6].view().substr(0, 30), "------ --- ----  ------- -----");
  std::string_view r7 = rows[7].view();
  // The call is cut to six characters, losing its -9, and only hours and minutes of 221530 are
  // shown.
  EXPECT_EQ(r7.substr(0, 16), "NOCALL 005 1530 ");
  EXPECT_EQ(r7.substr(16, 8), " 201    ");  // 0*x*x + 2*x + 1
  EXPECT_EQ(r7.substr(43, 5), " 25  ");     // a = 1: 5 * 5
  EXPECT_EQ(rows[8].view().substr(0, 16), "NOCALL 004 1510 ");
  EXPECT_EQ(rows[9].view(), std::string(80, ' '));  // the status row is not listed
}

// --- DE lines and headers ---

TEST(DeLine, Conversions) {
  // The call takes six columns, blank padded, and the next one is the SSID. The marks after the
  // numbers give the hemispheres: ' is N, a comma S, ) is E and ( is W. A valid time yields "@"
  // with the stamp; a bad one such as 01x345z is dropped and "!" used. Without a position only the
  // text is kept.
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"VEXO DE NOCALL9/012345z1234.56'07712.34)rest",
       "NOCALL-9>VEXO:@012345z1234.56N/07712.34Erest"},
      {"VEXO DE NOCALL9!1234.56,07712.34(rest", "NOCALL-9>VEXO:!1234.56S/07712.34Wrest"},
      {"VEXO DE AB1C  7!just text", "AB1C-7>VEXO:just text"},
      {"VEXO DE NOCALL9/01x345z1234.56'07712.34)", "NOCALL-9>VEXO:!1234.56N/07712.34E"},
      {"VEXO DE ", "->VEXO:"},
  };
  for (auto& c : cases) {
    LineText out;
    ConvertDeLine(c.line, out);
    EXPECT_EQ(out.view(), c.want) << c.line;
  }
}

TEST(Header, Positions) {
  struct Case {
    const char* line;
    // The first is the index of the ">" that ends the source, or -1 if none is accepted; the
    // second is the index of the colon, or 0 for none. In A>B:x the ">" comes too early, so the
    // colon stays 0 as well.
    int source_end, colon;
    const char* source;
    // True for a "*" after the source and before the colon. One directly behind the source call,
    // or one inside an object report after the colon, does not count.
    bool digipeated;
    const char* dest;
  } cases[] = {
      {"NOCALL>VEXO:!x", 6, 12, "NOCALL   ", false, "VEXO"},
      {"NOCALL*>VEXO:!x", 7, 13, "NOCALL   ", false, "VEXO"},
      {"NOCALL>VEXO,RELAY*:!x", 6, 19, "NOCALL   ", true, "VEXO"},
      {"NOCALL>VEXO/RELAY:!x", 6, 18, "NOCALL   ", false, "VEXO"},
      {"NOCALL>VEXO:;OBJECT   *221200z", 6, 12, "NOCALL   ", false, "VEXO"},
      {"NOCALL-100>VEXO:x", 10, 16, "NOCALL-10", false, "VEXO"},
      {"NOCALL-1000>VEXO:x", 11, 17, "NOCALL-10", false, "VEXO"},
      {"A>B:x", -1, 0, "", false, ""},
      {"NOCALL>VEXO", 6, 0, "NOCALL   ", false, "VEXO"},
      // Longer headers: the marks stand past the first sixteen characters, or past the colon.
      {"Q1ABC-12>VEXO,Q2DIGI-1,Q3DIGI*,WIDE2-2:!x", 8, 39, "Q1ABC-12 ", true, "VEXO"},
      {"Q1ABC>VEXO,Q2DIGI-1,Q3DIGI-2,WIDE2-2:;OBJECT   *221200z", 5, 37, "Q1ABC    ", false,
       "VEXO"},
      {"Q1ABCDE>VEXO:*x and more than sixteen", 7, 13, "Q1ABCDE  ", false, "VEXO"},
      {"Q1ABC-1*>VEXO,WIDE1-1,WIDE2-2:!3900.00N", 8, 30, "Q1ABC-1  ", false, "VEXO"},
      {"Q1ABC>VEXO,WIDE1-1,WIDE2-2 without a colon * here", 5, 0, "Q1ABC    ", true, "VEXO"},
      {"Q1A:BC>VEXO,WIDE1-1,WIDE2-2:!3900.00N/07700.00W-", 6, 28, "Q1A:BC   ", false, "VEXO"},
  };
  // A header read again in place keeps nothing of the line before (the decoder's is reused).
  Header reused = ReadHeader("Q9ZZZ-15>VEXO,Q8DIGI*,WIDE2-2:!x");
  for (auto& c : cases) {
    Header h = ReadHeader(c.line);
    EXPECT_EQ(h.source_end, c.source_end) << c.line;
    EXPECT_EQ(h.colon, c.colon) << c.line;
    EXPECT_EQ(h.source.view(), c.source) << c.line;
    EXPECT_EQ(h.digipeated, c.digipeated) << c.line;
    EXPECT_EQ(Destination(c.line, h), c.dest) << c.line;
    // The order of the cases matters: the header without a colon follows one whose colon is at 30,
    // so a value left over from the line before would show.
    ReadHeader(c.line, reused);
    EXPECT_EQ(reused.source_end, h.source_end) << c.line;
    EXPECT_EQ(reused.colon, h.colon) << c.line;
    EXPECT_EQ(reused.source.view(), h.source.view()) << c.line;
    EXPECT_EQ(reused.source_length, h.source_length) << c.line;
    EXPECT_EQ(reused.digipeated, h.digipeated) << c.line;
    EXPECT_EQ(reused.dest_start, h.dest_start) << c.line;
    EXPECT_EQ(reused.dest_end, h.dest_end) << c.line;
  }
  std::string aea = "NOCALL>RELAY>VEXO:x";
  Header h = ReadHeader(aea);
  // ReadHeader stops at the first ">", index 6. Moving on to the one at 12 makes VEXO the
  // destination instead of text that begins with RELAY.
  MoveToLastGreaterThan(aea, h);
  EXPECT_EQ(h.source_end, 12);
  EXPECT_EQ(Destination(aea, h), "VEXO");
}

TEST(CompressedBlock, ReadsTheCsKinds) {
  struct Case {
    // Characters count from "!" as 0. N5 is 45 * 4 = 180 degrees and 1.08^20 - 1 = 3.7, thus 4
    // knots. After "{", the "?" gives 2 * 1.08^30 = 20 miles. Ay is 32 * 91 + 88 = 3000, and
    // 1.002^3000 is 401 feet; the closing 3 marks it as an altitude. A blank in either place means
    // no value.
    const char* block;
    decode::CsKind cs;
    int course, speed, range;
    long altitude;
  } cases[] = {
      {"/:Z,u;-!l>N5C", decode::CsKind::kCourseSpeed, 180, 4, 0, 0},
      {"/:Z,u;-!l>!!C", decode::CsKind::kCourseSpeed, 0, 0, 0, 0},
      {"/:Z,u;-!l>{?!", decode::CsKind::kRange, 0, 0, 20, 0},
      {"/:Z,u;-!l>Ay3", decode::CsKind::kAltitude, 0, 0, 0, 401},
      {"/:Z,u;-!l>  3", decode::CsKind::kNone, 0, 0, 0, 0},
      {"/:Z,u;-!l>N C", decode::CsKind::kNone, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    decode::CompressedPosition p;
    ASSERT_EQ(decode::ReadCompressed(c.block, p), decode::CompressedVerdict::kGood);
    EXPECT_NEAR(p.latitude, 39.3015, 1e-4);
    // West is negative in this struct, unlike the LatLong values in the locator test, where it is
    // positive.
    EXPECT_NEAR(p.longitude, -76.6083, 1e-4);
    EXPECT_EQ(p.cs, c.cs);
    EXPECT_EQ(p.course_deg, c.course);
    EXPECT_EQ(p.speed_knots, c.speed);
    EXPECT_EQ(p.range_miles, c.range);
    EXPECT_EQ(p.altitude_ft, c.altitude);
  }
}

// SourceCall finds the source without building a header, so the two must agree, also on stars
// inside the call, repeated ">" and lines too short to have a source.
TEST(Header, SourceCallIsTheSourceTheHeaderReads) {
  const char* lines[] = {
      "NOCALL>VEXO:!x",
      "NOCALL*>VEXO:!x",
      "NOCALL>VEXO,RELAY*:!x",
      "A*B>VEXO:x",
      "*>C>VEXO:x",
      "AB*>VEXO:x",
      "N0CALL-100>VEXO:x",
      "NOCALL-1000*>VEXO:x",
      "A>B:x",
      "ABC>",
      ">>>>",
      "NOCALL VEXO:>x",
      "",
      "AB",
      "NOCALL**>VEXO:x",
      "N0C >VEXO: x",
  };
  for (const char* line : lines) {
    const Header h = ReadHeader(line);
    std::string padded(SourceCall(line));
    // The header pads an accepted source to nine characters but leaves it empty when it finds
    // none, so the padding here depends on source_end.
    if (h.source_end >= 0) padded.resize(9, ' ');
    EXPECT_EQ(padded, h.source.view()) << line;
  }
}
