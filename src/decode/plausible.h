// What can be a station at all. A feed of random bytes, a noisy serial line or a confused
// server passes the header checks now and then; these tests keep what cannot be a station out
// of the tables. Each is a pure test of text, so that it holds whatever decodes the line.
#pragma once

#include <string_view>

#include "stations/place.h"

namespace decode {

// A source call: 1 to 9 letters and digits, optionally "-" and an SSID of one or two letters or
// digits (network servers pass names such as "CITY-WX"; a radio frame's SSID is 0..15). A
// trailing "*" (the first of the line, Parsepak drops it) is not part of it.
bool IsStationCall(std::string_view call);

// The latitude (DDMM.mmN, 8 characters) and longitude (DDDMM.mmW, 9) of a fixed-column
// position: digits where digits go (a blank stands for a digit made ambiguous on purpose), the
// point, the hemisphere letter (either case), at most 90 degrees north or south and 180 east
// or west, minutes below 60. When plausible, `place` (if given) takes the place the text gives,
// read in the same pass: the numbers a position line holding this text reads back to.
bool IsPlausiblePosition(std::string_view latitude, std::string_view longitude,
                         stations::RowPlace* place = nullptr);

// The verdicts of a line refused by these tests.
inline constexpr std::string_view kBadCallTag = "Src?";
inline constexpr std::string_view kBadPositionTag = "Pos?";

}  // namespace decode
