// Reading and writing NMEA 0183 sentences: pure pieces with plain inputs and outputs, so that
// the parser's orchestration stays readable and every rule can be tested from a table.
//
// A sentence may come from anywhere (the own receiver, a frame heard on the air, a file), so
// nothing here trusts a length, a digit or a field count: a sentence is read into at most
// kMaxFields views of itself, without allocating, and a value that does not hold what its
// field promises reads as missing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gps {

// The longest sentence read at all ("$" to the end of the checksum). The standard allows 82
// characters; a little room is left for receivers that exceed it with proprietary fields.
constexpr size_t kMaxSentence = 120;
constexpr int kMaxFields = 24;

enum class Checksum { kAbsent, kGood, kBad };

// The XOR of the characters between "$" (or "!") and "*".
uint8_t NmeaChecksum(std::string_view body);
// The "*hh" of a sentence starting with "$": absent when there is none; bad when it is present
// but wrong or not two hexadecimal digits.
Checksum CheckSentence(std::string_view sentence);
// A sentence framed for output: "$", the body, "*", two upper-case hexadecimal digits, CR LF.
std::string FrameSentence(std::string_view body);

// The fields of a sentence, split at its commas; field 0 is "$GPGGA". The checksum and
// anything after it are not part of the last field.
struct Fields {
  std::array<std::string_view, kMaxFields> field{};
  int count = 0;
  // Field i, or empty when the sentence has none.
  std::string_view operator[](int i) const {
    return i >= 0 && i < count && i < kMaxFields ? field[size_t(i)] : std::string_view();
  }
};
// False for a sentence that cannot be one: not starting with "$", longer than kMaxSentence,
// holding control characters or bytes above 126 before its checksum, or more than kMaxFields
// fields.
bool SplitFields(std::string_view sentence, Fields& out);

// The three characters of the sentence type, found by position as the station always read
// them: "GGA" for "$GPGGA" and "$GNGGA", "RMZ" for "$PGRMZ".
std::string_view SentenceType(std::string_view sentence);
// The two talker characters after the "$" ("GP", "GN", "LC", ...).
std::string_view Talker(std::string_view sentence);
// Talkers of satellite receivers: GPS, any combination, GLONASS, Galileo, BeiDou.
bool SatelliteTalker(std::string_view talker);

// A position read from four fields (latitude DDMM.mm..., N/S, longitude DDDMM.mm..., E/W) as
// the 18-character text DDMM.mmN/DDDMM.mmE. Minutes with fewer than two decimals are padded
// with zeros, more are cut. False (and `out` left alone) when a field is missing or holds
// anything else, a hemisphere is not N/S or E/W, the latitude exceeds 90 or the longitude
// 180 degrees, or the minutes reach 60.
bool ReadLatLong(std::string_view lat, std::string_view ns, std::string_view lon,
                 std::string_view ew, std::array<char, 18>& out);

struct UtcTime {
  int hour = 0, minute = 0, second = 0;
};
// A time field hhmmss[.sss]; false when it is not a time of day.
bool ReadUtcTime(std::string_view field, UtcTime& out);

// A number field (digits with at most one point, no sign); false when it is none.
bool ReadNumber(std::string_view field, float& out);
// A course or speed as the three digits a position report carries, its whole part: "054.7"
// gives "054", "5.5" (a receiver that does not pad) "005".
// Courses wrap at 360; speeds stop at 999. False when the field holds no number.
bool ThreeDigits(std::string_view field, bool course, std::array<char, 3>& out);

// An altitude in feet as "/A=" and six digits (negative heights as "-" and five).
std::string AltitudeText(float feet);

// The replay conversion of a logged NMEA file: each GGA, VTG or RMC sentence (a log line holds
// the call in its first nine characters, then the sentence) gives a position line: the call or
// ten blanks, the time stamp, the position, "/" and the course/speed text. GGA gives the stamp
// and position, VTG the course and speed of the position before it, RMC all three; an RMC with
// status "V" and any sentence without a position are void. The time stamp's day is the day of
// the UTC stamp given.
class ReplayConverter {
 public:
  // False when the line gives no position line.
  bool Convert(std::string_view log_line, std::string_view utc_day, std::string& out);

 private:
  std::array<char, 18> position_{};
  bool have_position_ = false;
  std::string stamp_ = "*******/";
  std::string course_speed_ = "NUL/NUL";
};

// The satellites of a GSV sentence: number, elevation, azimuth and signal (-1 when not given).
struct SatelliteView {
  int number = 0, elevation = 0, azimuth = 0, signal = -1;
};
// Up to four satellites; returns how many were read.
int ReadGsv(std::string_view sentence, std::array<SatelliteView, 4>& out);

// The output of a station row as sentences on the second port: GGA, the fixed GSA and GSV, and
// VTG when the row carries a course and speed. `utc_hhmmss` is the time of the output.
struct NmeaOutput {
  std::string gga, gsa, gsv, vtg;  // each framed, vtg empty when there is none
};
NmeaOutput RowSentences(std::string_view row, std::string_view utc_hhmmss);

}  // namespace gps
