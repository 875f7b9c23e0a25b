/*
 * Checks the path from a station table row to the text of the web feeds. ReadStation cuts a row
 * into a record, or gives nothing when the row cannot be placed, and the feed writers turn such
 * records and track points into GeoJSON, JSON and GPX. The time functions turn the short stamps of
 * rows into full UTC times, and give an empty string for a stamp they cannot resolve. The current
 * time and the offset from UTC are passed in, so the expected texts do not depend on the machine's
 * clock.
 */
#include "web/feeds.h"

#include <gtest/gtest.h>

#include <string>

namespace web {
namespace {

// Fields are found by column, so the blanks inside a test row count: a call is padded to nine
// places before the flag.
core::Line80 Row(std::string_view text) {
  core::Line80 row;
  row.Assign(text);
  return row;
}

TEST(ReadStationTest, PositionRowsAsRecords) {
  // call 1-9, flag 10, kind 11, stamp 12-17, suffix 18, latitude 19-26, table 27, longitude
  // 28-36, symbol code 37, extension 38-44, comment 45-80 (an object's sender at 75-80).
  std::string object = "LEADER   2;031311z4903.50S\\07201.75EOa trail head";
  // Pads to 74 columns so that the six characters of the sender's mark fill 75-80.
  object.resize(74, ' ');
  object += "<AB-9>";
  const auto moving = ReadStation(Row("Q3AB-9   1!031311z4903.50N/07201.75W>090/036Going north"));
  ASSERT_TRUE(moving);
  EXPECT_EQ(moving->call, "Q3AB-9");
  EXPECT_EQ(moving->kind, "station");
  EXPECT_EQ(moving->port, 1);
  EXPECT_EQ(moving->symbol_table, '/');
  EXPECT_EQ(moving->symbol_code, '>');
  // Degrees and minutes become decimal degrees: 49 + 3.50 / 60 = 49.058333. South and west are
  // negative.
  EXPECT_NEAR(moving->latitude, 49.058333, 1e-4);
  EXPECT_NEAR(moving->longitude, -72.029167, 1e-4);
  EXPECT_EQ(moving->course_deg, 90);
  EXPECT_EQ(moving->speed_knots, 36);
  EXPECT_EQ(moving->comment, "Going north");
  EXPECT_FALSE(moving->altitude_ft);

  const auto leader = ReadStation(Row(object));
  ASSERT_TRUE(leader);
  EXPECT_EQ(leader->kind, "object");
  EXPECT_EQ(leader->port, 2);
  EXPECT_NEAR(leader->latitude, -49.058333, 1e-4);
  EXPECT_NEAR(leader->longitude, 72.029167, 1e-4);
  EXPECT_EQ(leader->comment, "a trail head");  // the sender's mark is no part of it
  // Columns 38-44 hold "a trail" here, not a course and speed, so they stay part of the comment.
  EXPECT_FALSE(leader->course_deg);

  const auto weather = ReadStation(Row("Q3WX     S@031311z4903.50N/07201.75W_090/010g015t045"));
  ASSERT_TRUE(weather);
  EXPECT_EQ(weather->kind, "weather");
  EXPECT_EQ(weather->port, 0);        // a special station's flag, not a port
  EXPECT_FALSE(weather->course_deg);  // a wind, not a course
  EXPECT_EQ(weather->comment, "090/010g015t045");

  const auto high =
      ReadStation(Row("Q3AB-1    !031311z4903.50N/07201.75W#PHG5132 on a hill /A=001234"));
  ASSERT_TRUE(high);
  // The altitude is read from the six characters after "/A=" and also stays in the comment. A
  // minus sign takes one of the six places, as in the next row.
  EXPECT_EQ(high->altitude_ft, 1234);
  EXPECT_EQ(high->comment, "PHG5132 on a hill /A=001234");
  const auto low = ReadStation(Row("Q3AB-2    !031311z4903.50N/07201.75W#dead sea /A=-01400"));
  ASSERT_TRUE(low);
  EXPECT_EQ(low->altitude_ft, -1400);

  // Rows with nothing to place.
  EXPECT_FALSE(ReadStation(Row("Q3NEW     @******/0000.00N/00000.00W/000/000")));
  // A good position does not help a row without a call; the row after it has a call but no digits
  // for the degrees.
  EXPECT_FALSE(ReadStation(Row("          !031311z4903.50N/07201.75W-no call")));
  EXPECT_FALSE(ReadStation(Row("Q3BAD     !031311zXX03.50N/07201.75W-garbled")));
}

// A stamp is day, hour, minute in local time, and the offset is subtracted: 10:00 at -5 is 15:00
// UTC.
TEST(HeardUtcTest, LocalStampsAsUtc) {
  // 10:00 local on 3 January, five hours behind UTC.
  const platform::DateTime now{.year = 2027, .month = 1, .day = 3, .hour = 10};
  struct Case {
    const char* stamp;
    const char* utc;
  };
  // The day alone picks the month: 22:30 on the 3rd is later than now yet stays in January, while
  // the 31st goes back to December and so to 2026. Hours 24 and 60 are refused.
  const Case cases[] = {
      {"031000", "2027-01-03T15:00:00Z"},
      {"032230", "2027-01-04T03:30:00Z"},   // past UTC's midnight
      {"311200", "2026-12-31T17:00:00Z"},   // a day after today's is last month's
      {"031000z", "2027-01-03T10:00:00Z"},  // refreshed in UTC already
      {"312400", ""},
      {"036000", ""},
      {"NEW   ", ""},
      {"0310", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HeardUtc(c.stamp, now, -5), c.utc) << c.stamp;
  // A day that last month did not have.
  const platform::DateTime march{.year = 2027, .month = 3, .day = 2, .hour = 10};
  // The 31st lies after 2 March, which points to February, and that has no such day.
  EXPECT_EQ(HeardUtc("311200", march, 0), "");
}

// With "h" the digits are hour, minute and second, and the date comes from the UTC day; with "z"
// they are day, hour and minute in UTC. A stamp ending in "/" gives no time.
TEST(HeardUtcTest, ReportStamps) {
  const platform::DateTime now{.year = 2027, .month = 1, .day = 3, .hour = 22};
  // Late in the evening five hours behind UTC, UTC is on the 4th.
  EXPECT_EQ(ReportUtc(Row("Q3AB-9   1/151230h4903.50N/07201.75W-"), now, -5),
            "2027-01-04T15:12:30Z");
  EXPECT_EQ(ReportUtc(Row("Q3AB-9   1@031311z4903.50N/07201.75W-"), now, -5),
            "2027-01-03T13:11:00Z");
  EXPECT_EQ(ReportUtc(Row("Q3AB-9   1@031311/4903.50N/07201.75W-"), now, -5), "");
  EXPECT_EQ(ReportUtc(Row("Q3AB-9   1!******z4903.50N/07201.75W-"), now, -5), "");
}

// The local time is first moved to UTC, then the seconds are taken off: 00:30 at -5 is 05:30, less
// 3600 s is 04:30.
TEST(HeardUtcTest, TimesBeforeNow) {
  const platform::DateTime now{.year = 2027, .month = 1, .day = 1, .hour = 0, .minute = 30};
  EXPECT_EQ(UtcBefore(now, 1, 0), "2026-12-31T23:30:00Z");
  EXPECT_EQ(UtcBefore(now, -5, 3600.0), "2027-01-01T04:30:00Z");
}

TEST(JsonTest, StringsAreEscaped) {
  EXPECT_EQ(JsonString("plain"), "\"plain\"");
  EXPECT_EQ(JsonString("a\"b\\c\x01\x1f\x7f"), "\"a\\\"b\\\\c\\u0001\\u001f\\u007f\"");
  // The PC character set, as the screen shows it.
  EXPECT_EQ(JsonString("\xB0\xE1"), "\"\xE2\x96\x91\xC3\x9F\"");
}

TEST(FeedsTest, GeoJsonJsonAndGpx) {
  const auto s = ReadStation(Row("Q3AB-9   1!031311z4903.50N/07201.75W>090/036<\"quoted\">"));
  ASSERT_TRUE(s);
  // A copy, because the time last heard is set here by hand.
  StationRecord r = *s;
  r.last_heard = "2027-01-03T13:11:00Z";
  const std::string geo = StationsGeoJson({&r, 1});
  // GeoJSON puts the longitude first.
  EXPECT_NE(geo.find("\"coordinates\":[-72.02917,49.05833]"), std::string::npos) << geo;
  EXPECT_NE(geo.find("\"comment\":\"<\\\"quoted\\\">\""), std::string::npos) << geo;
  EXPECT_NE(geo.find("\"last_heard\":\"2027-01-03T13:11:00Z\""), std::string::npos) << geo;
  EXPECT_NE(geo.find("\"altitude_ft\":null"), std::string::npos) << geo;
  // An empty table must still give a complete collection.
  EXPECT_EQ(StationsGeoJson({}), "{\"type\":\"FeatureCollection\",\"features\":[]}\n");
  const std::string json = StationsJson({&r, 1});
  EXPECT_NE(json.find("\"latitude\":49.05833,\"longitude\":-72.02917"), std::string::npos) << json;
  EXPECT_EQ(json.front(), '[');

  // The second point has no time, so its GPX element must leave out the time tag altogether.
  const TrackPoint points[] = {{49.0, -72.0, "2027-01-03T13:11:00Z"}, {49.1, -72.1, ""}};
  const std::string gpx = TrackGpx("Q3AB-9", points);
  EXPECT_NE(gpx.find("<name>Q3AB-9</name>"), std::string::npos);
  EXPECT_NE(gpx.find("<trkpt lat=\"49.00000\" lon=\"-72.00000\"><time>2027-01-03T13:11:00Z</time>"),
            std::string::npos)
      << gpx;
  EXPECT_NE(gpx.find("<trkpt lat=\"49.10000\" lon=\"-72.10000\"></trkpt>"), std::string::npos);
}

// A call is one to nine letters, digits or hyphens, lower case included; nine is the width of a
// row's call field.
TEST(FeedsTest, CallsOfTracks) {
  for (const char* call : {"Q3AB-9", "LEADER", "a1", "123456789"}) EXPECT_TRUE(ValidCall(call));
  for (const char* call : {"", "1234567890", "../WEB", "Q3AB 9", "Q3AB.9", "Q3/AB", "%2e"})
    EXPECT_FALSE(ValidCall(call)) << call;
}

}  // namespace
}  // namespace web
