// Position formats that reach the position-line layout by a rewrite before the position path:
// compressed positions (13 characters of base 91), the extra digits of the "!DAO!" comment
// extension, and the inner frame of a third-party frame. All of them are pure functions on
// texts; the decoder calls them and writes what they give into its own buffers.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

// A compressed block: table, 4 characters of latitude, 4 of longitude, symbol code, and the
// cs/type bytes.
constexpr int kCompressedLength = 13;

// What the cs bytes carry.
enum class CsKind { kNone, kCourseSpeed, kRange, kAltitude };

struct CompressedPosition {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive as the block counts them
  char table = '/';      // "/", "\" or an overlay character (a compressed "a".."j" is "0".."9")
  char code = ' ';
  CsKind cs = CsKind::kNone;
  int course_deg = 0;  // 0..356 as sent
  int speed_knots = 0;
  int range_miles = 0;
  long altitude_ft = 0;
};

enum class CompressedVerdict {
  kNotCompressed,  // not a compressed block: the other formats may read it
  kBad,            // looks compressed, but its position is not sound
  kGood,
};

// Reads a compressed block (at least kCompressedLength characters). A cs pair with a byte
// outside the base-91 characters is dropped and the position kept: the position stands on its
// own eight characters.
CompressedVerdict ReadCompressed(std::string_view block, CompressedPosition& out);

// Where the compressed block of an information field starts (1-based), as its data-type
// character places it: after "!" or "=", after the time stamp of "/" and "@", after the name,
// mark and stamp of an object, after the name and "!" of an item; 0 when the field cannot hold
// one (wrong type, no time-stamp mark, too short) or the text there is an uncompressed position.
int CompressedStart(std::string_view info);

// The information field with its compressed block replaced by the fixed-column text that the
// position path reads: DDMM.mmH, table, DDDMM.mmH, code, then course/speed "CCC/SSS" or range
// "RNGrrrr" in the extension columns, an altitude as "/A=nnnnnn" at the head of the comment,
// then the comment as sent. The layout keeps hundredths of a minute: what the block holds
// beyond that is rounded away here, as the layout would for any position. kNotCompressed
// leaves `out` untouched.
CompressedVerdict ExpandCompressed(std::string_view info, LineText& out);

// The text DDMM.mmH (8 characters) of a latitude and DDDMM.mmH (9) of a longitude, east
// positive, rounded to the nearest hundredth of a minute.
void LatitudeText(double latitude, char out[8]);
void LongitudeText(double longitude_east, char out[9]);

// The "!DAO!" extension: a datum letter and one extra character for each of latitude and
// longitude. An upper-case datum carries a decimal digit each (thousandths of a minute), a
// lower-case one a base-91 character each (up to a further two digits). A blank carries none.
struct Dao {
  int at = 0;  // 1-based start of the "!" in the text searched; 0 when there is none
  double latitude_minutes = 0;
  double longitude_minutes = 0;
};
Dao FindDao(std::string_view comment);

// Adds the extra minutes of a DAO to a latitude text DDMM.mmH and a longitude text DDDMM.mmH in
// place, rounding to the hundredths the layout holds. False (texts unchanged) when a text is
// ambiguous or not a plain position, so that the DAO stays where it was.
bool RefineWithDao(char latitude[8], char longitude[9], const Dao& dao);

// The inner frame of a third-party information field ("}" and a monitor line); empty when the
// inner header is not there: no ":", or nothing before the ">" or between it and the ":".
std::string_view ThirdPartyInner(std::string_view info);

}  // namespace decode
