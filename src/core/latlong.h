// The text form of a position, DDMM.mmN/DDDMM.mmW (18 characters), and its conversions to and
// from decimal degrees. Degrees are north-positive and west-positive (east longitudes are
// negative), as the map works with them.
//
// Position ambiguity is written as blanks in place of minute digits; the number-reading rule
// skips blanks, so an ambiguous text reads as the coarser position without a special case.
#pragma once

#include <array>
#include <string_view>

namespace core {

// The 18 characters of a position text.
using LatLongText = std::array<char, 18>;

inline std::string_view View(const LatLongText& t) { return std::string_view(t.data(), t.size()); }

// Degrees to text: hemisphere from the sign, a longitude above 180 becomes 360 minus itself
// east; whole degrees zero-padded, the minutes rounded to hundredths. The separator is "/".
LatLongText LatLongString(float latitude, float longitude);

// Latitude text DDMM.mmN (8 characters, or fewer when cut short): north-positive degrees.
float LatitudeFromText(std::string_view ddmm_h);
// Longitude text DDDMM.mmW (9 characters): west-positive degrees.
float LongitudeFromText(std::string_view dddmm_h);

struct LatLong {
  float latitude = 0;
  float longitude = 0;
};
// An 18-character position text (separator at 9) read back into degrees.
LatLong LatLongFromText(std::string_view text);
// The position of a position line: latitude from columns 19-26, longitude from 28-36.
LatLong PositionOfLine(std::string_view line);

}  // namespace core
