// Positions typed by the user: the checks that keep a mistyped latitude or longitude out of the
// own row and off the air, and the readings of the set-up's position answer. Each check gives
// the reason in words, for the prompt that asks again.
#pragma once

#include <string>
#include <string_view>

#include "core/latlong.h"

namespace core {

// Why a latitude text DDMM.mmN (8 characters) cannot be used; "" when it can.
std::string LatitudeTextProblem(std::string_view text);
// Why a longitude text DDDMM.mmW (9 characters) cannot be used; "" when it can.
std::string LongitudeTextProblem(std::string_view text);
// Both halves of an 18-character position text DDMM.mmN/DDDMM.mmW.
std::string PositionTextProblem(std::string_view text);

struct PositionAnswer {
  bool given = false;   // false for an empty answer: the position is set later
  LatLong at;           // north-positive, west-positive degrees
  std::string problem;  // why the answer cannot be used ("" when it can)
};
// The answer to "where is the station": a position text ("3918.40N 07636.52W", with a blank, a
// "/" or a comma between), decimal degrees ("39.307 -76.609", east positive as maps write them,
// or with N S E W letters), or a Maidenhead locator of 4 or 6 characters ("FM19LH").
PositionAnswer ReadPositionAnswer(std::string_view answer);

}  // namespace core
