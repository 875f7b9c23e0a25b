// Maidenhead locators ("[FN31PR]", "[FN31]") turned into a position text. Stations that give
// only a locator would all sit on one point of the square; a small spread taken from the call
// keeps them apart on the map.
#pragma once

#include <string_view>

#include "core/latlong.h"

namespace decode {

enum class GridPrecision { kNone, kSquare, kSubsquare };

struct GridResult {
  GridPrecision precision = GridPrecision::kNone;  // kNone: not a valid locator
  core::LatLongText text{};  // the position with the digits finer than the locator blanked
  char locator[4] = {};      // the four locator characters (for the Morse announcement)
  bool valid() const { return precision != GridPrecision::kNone; }
};

// The locator text starts at 1-based position s + 1 of `text`; `call` is the 9-character call
// of the station that sent it.
GridResult parseGdSq(std::string_view text, int s, std::string_view call);

}  // namespace decode
