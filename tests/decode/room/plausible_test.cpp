// What can be a station: calls and fixed-column positions, from tables.
#include "decode/plausible.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table fixes the length limit at nine characters: "Q1ABCDEFG" passes and one letter more
// fails. A single hyphen may be followed by one or two characters, letters included, but not by
// none or three. The row with the escape character is split into two literals because a hex escape
// takes in every hex digit after it, so the A and B would otherwise become part of it.
TEST(Plausible, Calls) {
  struct Case {
    const char* call;
    bool ok;
  } cases[] = {
      {"N0CALL", true},
      {"Q", true},
      {"Q1ABCDEFG", true},
      {"Q1ABCDEFGH", false},
      {"Q1AB-9", true},
      {"Q1AB-15", true},
      {"CITY-WX", true},
      {"Q1AB-123", false},
      {"Q1AB-", false},
      {"-1", false},
      {"", false},
      {"Q1 AB", false},
      {"Q1AB*", true},
      {"Q1\x1b"
       "AB",
       false},
      {"Q1\x7f", false},
      {"Q1\xc3\xa9", false},
      {"Q1AB-1-2", false},
      {"Q1.AB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(decode::IsStationCall(c.call), c.ok) << c.call;
}

// Both limits are inclusive: 9000.00 and 18000.00 pass, while a hundredth of a minute more fails,
// as do 60 minutes. A blank may stand for a digit, but no other character may.
TEST(Plausible, Positions) {
  struct Case {
    const char* lat;
    const char* lon;
    bool ok;
  } cases[] = {
      {"4903.50N", "07201.75W", true},     {"4903.50n", "07201.75e", true},
      {"9000.00S", "18000.00E", true},     {"9000.01N", "07201.75W", false},
      {"9100.00N", "07201.75W", false},    {"4960.00N", "07201.75W", false},
      {"4903.50N", "18000.01W", false},    {"4903.50N", "07260.00W", false},
      {"9999.99N", "99999.99W", false},    {"49 3.5 N", "072 1.  W", true},
      {"4903,50N", "07201.75W", false},    {"4903.50X", "07201.75W", false},
      {"4903.50N", "07201.75N", false},    {"49x3.50N", "07201.75W", false},
      {"4903.50", "07201.75W", false},     {"4903.50N", "0720175W", false},
      {"49:3.50N", "07201.75W", false},    {"4903.50N", "07?01.75W", false},
      {"4903.5\xb9N", "07201.75W", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decode::IsPlausiblePosition(c.lat, c.lon), c.ok) << c.lat << " " << c.lon;
}

// The place read on the way is exactly what reading a position line holding the text gives, for
// written digits, ambiguous blanks, either case of the letters and the limits.
TEST(Plausible, PlaceIsWhatTheRowReadsBack) {
  const char* cases[][2] = {
      {"4903.50N", "07201.75W"}, {"3330.00s", "15100.00e"}, {"3330.00S", "15100.00E"},
      {"9000.00S", "18000.00W"}, {"0000.00N", "00000.00E"}, {"49 3.5 N", "072 1.  W"},
      {"4   .  N", "07   .  W"}, {"  03.50n", "   01.75w"}, {"8959.99N", "17959.99W"},
  };
  for (const auto& c : cases) {
    stations::RowPlace read;
    // An assertion, since a refused position leaves no place worth comparing; a failure ends the
    // whole test, not just this case.
    ASSERT_TRUE(decode::IsPlausiblePosition(c[0], c[1], &read)) << c[0] << " " << c[1];
    core::Line80 row;
    // Eight characters of latitude, one separator and nine of longitude fill 18 columns, so the
    // longitude starts nine columns after the latitude.
    row.Overwrite(stations::kPlaceText.column, std::string(c[0]) + "/" + c[1]);
    EXPECT_TRUE(read == stations::ReadRowPlace(row)) << c[0] << " " << c[1];
  }
}

}  // namespace
