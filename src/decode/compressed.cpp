/*
 * Turns a compressed position into the text of an uncompressed one, so that a single position path
 * can read both. ExpandCompressed drives this: CompressedStart finds the block, ReadCompressed
 * decodes it to degrees, and the text writers lay it out in fixed columns. FindDao and
 * RefineWithDao work on finished texts instead, adding digits that the layout then rounds.
 * Latitudes and longitudes are written and read back as whole hundredths of a minute, 6000 to the
 * degree.
 */
#include "decode/compressed.h"

#include <cmath>

namespace decode {
namespace {

bool Base91(char c) { return c >= '!' && c <= '{'; }

// The value of four base-91 characters, first one highest.
long Base91Value(std::string_view four) {
  long v = 0;
  for (char c : four) v = v * 91 + (c - '!');
  return v;
}

// Digits are left out on purpose: a digit here is the first character of an uncompressed latitude,
// and that is how CompressedStart tells the two apart.
bool CompressedTable(char c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

bool StampMark(char c) { return c == 'z' || c == 'h' || c == '/'; }

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Fills exactly `digits` places with leading zeros and no terminator. Higher digits are dropped
// silently, so callers cap the value first; it must not be negative.
void PutDigits(char* out, long value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
}

// Hundredths of a minute as DD(D)MM.mm.
void PutDegreesMinutes(char* out, long hundredths, int degree_digits) {
  // 294350 gives 49 degrees and a remainder of 350, written as "4903.50".
  PutDigits(out, hundredths / 6000, degree_digits);
  long minutes = hundredths % 6000;
  PutDigits(out + degree_digits, minutes / 100, 2);
  out[degree_digits + 2] = '.';
  PutDigits(out + degree_digits + 3, minutes % 100, 2);
}

// Hundredths of a minute of a DD(D)MM.mm text; -1 when a character is not where it belongs
// (ambiguity blanks included).
long ReadHundredths(const char* text, int degree_digits) {
  long degrees = 0, minutes = 0;
  for (int i = 0; i < degree_digits; ++i) {
    if (!Digit(text[i])) return -1;
    degrees = degrees * 10 + (text[i] - '0');
  }
  const char* m = text + degree_digits;
  if (!Digit(m[0]) || !Digit(m[1]) || m[2] != '.' || !Digit(m[3]) || !Digit(m[4])) return -1;
  minutes = (m[0] - '0') * 1000 + (m[1] - '0') * 100 + (m[3] - '0') * 10 + (m[4] - '0');
  // Minutes of 60.00 or more are no valid text, even when every character is a digit.
  if (minutes >= 6000) return -1;
  return degrees * 6000 + minutes;
}

// A DAO character's extra minutes, or -1 when it is not one the datum's case allows.
double DaoMinutes(char c, bool base91) {
  if (c == ' ') return 0;
  // The largest value is 90 * 1.1e-4 = 0.0099, so the extra part stays below one hundredth of a
  // minute.
  if (base91) return Base91(c) ? (c - '!') * 1.1e-4 : -1;
  return Digit(c) ? (c - '0') * 1e-3 : -1;
}

}  // namespace

// Rounding comes before the split into degrees and minutes, so 49.99999 becomes 300000 hundredths
// and "5000.00N", never 60 minutes.
void LatitudeText(double latitude, char out[8]) {
  PutDegreesMinutes(out, std::lround(std::fabs(latitude) * 6000.0), 2);
  out[7] = latitude >= 0 ? 'N' : 'S';
}

void LongitudeText(double longitude_east, char out[9]) {
  PutDegreesMinutes(out, std::lround(std::fabs(longitude_east) * 6000.0), 3);
  out[8] = longitude_east >= 0 ? 'E' : 'W';
}

// `out` is written only on kGood; the other verdicts leave it as it was.
CompressedVerdict ReadCompressed(std::string_view block, CompressedPosition& out) {
  if (block.size() < size_t(kCompressedLength) || !CompressedTable(block[0])) {
    return CompressedVerdict::kNotCompressed;
  }
  for (int i = 1; i <= 8; ++i) {
    if (!Base91(block[i])) return CompressedVerdict::kBad;
  }
  const char code = block[9];
  if (code < '!' || code > '~') return CompressedVerdict::kBad;
  // 380926 and 190463 are 91^4 spread over 180 and 360 degrees.
  const double latitude = 90.0 - double(Base91Value(block.substr(1, 4))) / 380926.0;
  const double longitude = -180.0 + double(Base91Value(block.substr(5, 4))) / 190463.0;
  // Four characters reach 91^4 - 1 = 68574960, a little more than 180 * 380926, so the far end can
  // overshoot. The near end cannot, as the value is never negative.
  if (latitude < -90.0 || longitude > 180.0) return CompressedVerdict::kBad;

  CompressedPosition p;
  p.latitude = latitude;
  p.longitude = longitude;
  const char table = block[0];
  p.table = (table >= 'a' && table <= 'j') ? char('0' + (table - 'a')) : table;
  p.code = code;
  const char c = block[10], s = block[11], t = block[12];
  if (c != ' ' && Base91(c) && Base91(s) && Base91(t)) {
    const int cv = c - '!', sv = s - '!';
    if (((t - '!') & 0x18) == 0x10) {
      // The fix came from a GGA sentence: the pair is the altitude.
      p.cs = CsKind::kAltitude;
      p.altitude_ft = std::lround(std::pow(1.002, double(cv * 91 + sv)));
    } else if (c == '{') {
      p.cs = CsKind::kRange;
      p.range_miles = int(std::lround(2.0 * std::pow(1.08, double(sv))));
    } else {
      p.cs = CsKind::kCourseSpeed;
      // "{" (90) was taken by the range case, so cv is at most 89 and the course at most 356.
      p.course_deg = cv * 4;
      // The scale is exponential: sv 0 is 0 knots, 30 is 9 and 90 is 1018.
      p.speed_knots = int(std::lround(std::pow(1.08, double(sv)) - 1.0));
    }
  }
  out = p;
  return CompressedVerdict::kGood;
}

int CompressedStart(std::string_view info) {
  // Positions are 1-based, and one past the end reads as '\0', which matches no mark, so short
  // fields need no length checks.
  auto at = [&](size_t pos) { return pos <= info.size() ? info[pos - 1] : '\0'; };
  int start = 0;
  switch (at(1)) {
    case '!':
    case '=':
      start = 2;
      break;
    case '/':
    case '@':
      if (StampMark(at(8))) start = 9;
      break;
    case ';':
      if ((at(11) == '*' || at(11) == '_') && StampMark(at(18))) start = 19;
      break;
    case ')':
      // The name starts at 2 and has one to nine characters; the first "!" from position 3 ends
      // it. In ")AB!" that is position 4, so the block starts at 5.
      for (size_t i = 3; i <= 11; ++i) {
        if (at(i) == '!') {
          start = int(i) + 1;
          break;
        }
      }
      break;
    default:
      break;
  }
  return start > 0 && CompressedTable(at(size_t(start))) ? start : 0;
}

CompressedVerdict ExpandCompressed(std::string_view info, LineText& out) {
  const int start = CompressedStart(info);
  if (start == 0) return CompressedVerdict::kNotCompressed;
  CompressedPosition p;
  std::string_view block = info.substr(size_t(start - 1));
  CompressedVerdict verdict = ReadCompressed(block, p);
  if (verdict != CompressedVerdict::kGood) return verdict;

  char latitude[8], longitude[9];
  LatitudeText(p.latitude, latitude);
  LongitudeText(p.longitude, longitude);
  // `info` must not be a view of `out`, because the comment is copied from it after `out` has been
  // overwritten. The text grows by 6 to 15 characters.
  out.assign(info.substr(0, size_t(start - 1)));
  out.append(std::string_view(latitude, 8));
  out.push_back(p.table);
  out.append(std::string_view(longitude, 9));
  out.push_back(p.code);
  std::string_view comment = block.substr(size_t(kCompressedLength));
  char text[9];
  switch (p.cs) {
    case CsKind::kCourseSpeed: {
      // The layout writes north as 360 and keeps 000 for no course.
      PutDigits(text, p.course_deg == 0 ? 360 : p.course_deg, 3);
      text[3] = '/';
      // Without the cap, 1018 knots would lose its first digit and read as "018".
      PutDigits(text + 4, p.speed_knots > 999 ? 999 : p.speed_knots, 3);
      out.append(std::string_view(text, 7));
      break;
    }
    case CsKind::kRange:
      out.append("RNG");
      PutDigits(text, p.range_miles > 9999 ? 9999 : p.range_miles, 4);
      out.append(std::string_view(text, 4));
      break;
    case CsKind::kAltitude:
      out.append("/A=");
      PutDigits(text, p.altitude_ft > 999999 ? 999999 : p.altitude_ft, 6);
      out.append(std::string_view(text, 6));
      break;
    case CsKind::kNone:
      break;
  }
  out.append(comment);
  return CompressedVerdict::kGood;
}

Dao FindDao(std::string_view comment) {
  Dao dao;
  // From one "!" to the next (memchr), not character by character.
  for (size_t i = comment.find('!'); i != std::string_view::npos && i + 4 < comment.size();
       i = comment.find('!', i + 1)) {
    // A rejected candidate does not end the search: its closing "!" may open the real one.
    if (comment[i + 4] != '!') continue;
    const char datum = comment[i + 1];
    const bool upper = datum >= 'A' && datum <= 'Z', lower = datum >= 'a' && datum <= 'z';
    if (!upper && !lower) continue;
    double lat = DaoMinutes(comment[i + 2], lower), lon = DaoMinutes(comment[i + 3], lower);
    if (lat < 0 || lon < 0) continue;
    dao.at = int(i) + 1;
    dao.latitude_minutes = lat;
    dao.longitude_minutes = lon;
    return dao;
  }
  return dao;
}

bool RefineWithDao(char latitude[8], char longitude[9], const Dao& dao) {
  if (dao.at == 0) return false;
  long lat = ReadHundredths(latitude, 2), lon = ReadHundredths(longitude, 3);
  if (lat < 0 || lon < 0) return false;
  // In ten-thousandths of a minute, rounded back to the hundredths the texts hold. The extra
  // digits lengthen the magnitude, whatever the hemisphere.
  long lat4 = lat * 100 + std::lround(dao.latitude_minutes * 1e4);
  // For "4903.50" and 0.005 minutes, 29435000 + 50 rounds to 29435100 / 100, giving "4903.51";
  // 0.004 would leave the text as it was.
  long lon4 = lon * 100 + std::lround(dao.longitude_minutes * 1e4);
  lat = (lat4 + 50) / 100;
  lon = (lon4 + 50) / 100;
  // Both results are checked before either text is written, so a refusal never leaves one refined
  // and the other not. The hemisphere letters are not touched.
  if (lat > 90L * 6000 || lon > 180L * 6000) return false;
  PutDegreesMinutes(latitude, lat, 2);
  PutDegreesMinutes(longitude, lon, 3);
  return true;
}

std::string_view ThirdPartyInner(std::string_view info) {
  if (info.empty() || info[0] != '}') return {};
  std::string_view inner = info.substr(1);
  const size_t colon = inner.find(':');
  const size_t gt = inner.find('>');
  // Both searches take the first match, so a ">" found only in the payload lies after the colon
  // and is refused too.
  if (colon == std::string_view::npos || gt == std::string_view::npos || gt == 0 ||
      gt + 1 >= colon) {
    return {};
  }
  return inner;
}

}  // namespace decode
