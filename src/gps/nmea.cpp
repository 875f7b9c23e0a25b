/*
 * Turns NMEA sentences into checked values and station text, and station rows back into sentences.
 * SplitFields cuts a sentence into views of the caller's text, which must outlive them; the Read
 * functions check single fields, and ReplayConverter and ReadGsv build on both. ReplayConverter
 * alone keeps state between calls, so the lines of one file must reach the same converter in
 * order. The columns that Convert writes are those RowSentences reads, so the two layouts must
 * change together.
 */
#include "gps/nmea.h"

#include <cmath>
#include <cstdio>

namespace gps {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The sentence up to its "*", without the "$".
std::string_view BodyOf(std::string_view sentence) {
  if (sentence.empty()) return {};
  std::string_view body = sentence.substr(1);
  size_t star = body.find('*');
  return star == std::string_view::npos ? body : body.substr(0, star);
}

// A coordinate field: `degree_digits` digits of degrees, two of minutes, optionally a point and
// decimals. Writes degree_digits + 5 characters (DDMM.mm) into `out`.
bool ReadCoordinate(std::string_view f, int degree_digits, int max_degrees, char* out) {
  // Whole digits: 4 for a latitude, 5 for a longitude. "4807.038" gives "4807.03", as decimals are
  // cut, not rounded; "4807." and "4807" both give "4807.00".
  const size_t whole = size_t(degree_digits) + 2;
  if (f.size() < whole) return false;
  for (size_t i = 0; i < whole; ++i)
    if (!IsDigit(f[i])) return false;
  if (f.size() > whole) {
    if (f[whole] != '.') return false;
    for (size_t i = whole + 1; i < f.size(); ++i)
      if (!IsDigit(f[i])) return false;
  }
  int degrees = 0;
  for (int i = 0; i < degree_digits; ++i) degrees = degrees * 10 + (f[size_t(i)] - '0');
  const int minutes = (f[whole - 2] - '0') * 10 + (f[whole - 1] - '0');
  if (minutes >= 60 || degrees > max_degrees) return false;
  std::string_view decimals = f.size() > whole + 1 ? f.substr(whole + 1) : std::string_view();
  for (size_t i = 0; i < whole; ++i) out[i] = f[i];
  out[whole] = '.';
  for (size_t i = 0; i < 2; ++i) out[whole + 1 + i] = i < decimals.size() ? decimals[i] : '0';
  if (degrees == max_degrees && (out[whole + 1] != '0' || out[whole + 2] != '0')) return false;
  return true;
}

}  // namespace

uint8_t NmeaChecksum(std::string_view body) {
  uint8_t sum = 0;
  for (char c : body) sum ^= uint8_t(c);
  return sum;
}

Checksum CheckSentence(std::string_view sentence) {
  size_t star = sentence.find('*');
  if (sentence.empty() || star == std::string_view::npos) return Checksum::kAbsent;
  if (sentence.size() < star + 3) return Checksum::kBad;
  const int high = HexValue(sentence[star + 1]), low = HexValue(sentence[star + 2]);
  if (high < 0 || low < 0) return Checksum::kBad;
  return NmeaChecksum(BodyOf(sentence)) == uint8_t(high * 16 + low) ? Checksum::kGood
                                                                    : Checksum::kBad;
}

std::string FrameSentence(std::string_view body) {
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", unsigned(NmeaChecksum(body)));
  return "$" + std::string(body) + tail;
}

bool SplitFields(std::string_view sentence, Fields& out) {
  out.count = 0;
  if (sentence.empty() || sentence[0] != '$' || sentence.size() > kMaxSentence) return false;
  // The 1 puts back the "$" that BodyOf drops, so field 0 is "$GPGGA" and f[1] the first data
  // field. Ending at the star also keeps a closing CR LF out of the character test.
  std::string_view body = sentence.substr(0, 1 + BodyOf(sentence).size());
  for (char c : body) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) return false;
  }
  size_t start = 0;
  for (;;) {
    // Tested before storing, so 24 fields pass and a 25th fails without a write past the array.
    if (out.count == kMaxFields) return false;
    size_t comma = body.find(',', start);
    // Without a further comma the length is huge and substr stops at the end, so the last field is
    // stored too, even when empty.
    out.field[size_t(out.count++)] = body.substr(start, comma - start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return true;
}

std::string_view SentenceType(std::string_view sentence) {
  return sentence.size() >= 6 ? sentence.substr(3, 3) : std::string_view();
}

std::string_view Talker(std::string_view sentence) {
  return sentence.size() >= 3 ? sentence.substr(1, 2) : std::string_view();
}

bool SatelliteTalker(std::string_view talker) {
  return talker == "GP" || talker == "GN" || talker == "GL" || talker == "GA" || talker == "GB" ||
         talker == "BD";
}

bool ReadLatLong(std::string_view lat, std::string_view ns, std::string_view lon,
                 std::string_view ew, std::array<char, 18>& out) {
  // Built in a scratch text because ReadCoordinate may write before it fails. Latitude takes
  // places 0 to 6, its hemisphere 7, the slash 8, longitude 9 to 16 and its hemisphere 17.
  std::array<char, 18> t{};
  if (ns != "N" && ns != "S") return false;
  if (ew != "E" && ew != "W") return false;
  if (!ReadCoordinate(lat, 2, 90, t.data())) return false;
  if (!ReadCoordinate(lon, 3, 180, t.data() + 9)) return false;
  t[7] = ns[0];
  t[8] = '/';
  t[17] = ew[0];
  out = t;
  return true;
}

bool ReadUtcTime(std::string_view f, UtcTime& out) {
  if (f.size() < 6) return false;
  for (size_t i = 0; i < 6; ++i)
    if (!IsDigit(f[i])) return false;
  if (f.size() > 6) {
    if (f[6] != '.') return false;
    for (size_t i = 7; i < f.size(); ++i)
      if (!IsDigit(f[i])) return false;
  }
  UtcTime t{(f[0] - '0') * 10 + (f[1] - '0'), (f[2] - '0') * 10 + (f[3] - '0'),
            (f[4] - '0') * 10 + (f[5] - '0')};
  if (t.hour > 23 || t.minute > 59 || t.second > 60) return false;
  out = t;
  return true;
}

bool ReadNumber(std::string_view f, float& out) {
  if (f.empty() || f.size() > 12) return false;
  // A scale of 0 means no point seen yet. For "5.25" the 5 builds the whole part, the point sets
  // scale to 1, then 2 adds 2 * 0.1 and 5 adds 5 * 0.01. A second point fails, and so does "."
  // alone, which has no digit.
  float value = 0, scale = 0;
  int digits = 0;
  for (char c : f) {
    if (c == '.') {
      if (scale != 0) return false;
      scale = 1;
    } else if (IsDigit(c)) {
      ++digits;
      if (scale == 0) {
        value = value * 10 + float(c - '0');
      } else {
        scale /= 10;
        value += float(c - '0') * scale;
      }
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  out = value;
  return true;
}

bool ThreeDigits(std::string_view f, bool course, std::array<char, 3>& out) {
  float v = 0;
  if (!ReadNumber(f, v)) return false;
  // Cut to a whole number, then wrapped or capped: course 359.9 gives "359" and 360 gives "000";
  // speed 1200 gives "999". ReadNumber takes no sign, so there is no negative case.
  long n = long(std::floor(v));
  if (course) n %= 360;
  if (n > 999) n = 999;
  out = {char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)};
  return true;
}

std::string AltitudeText(float feet) {
  // The limits keep six characters after "/A=", a minus sign taking one of them: 1234.6 gives
  // "/A=001235", -12 gives "/A=-00012".
  long n = std::lround(feet);
  char buf[16];
  if (n < 0) {
    if (n < -99999) n = -99999;
    std::snprintf(buf, sizeof buf, "/A=-%05ld", -n);
  } else {
    if (n > 999999) n = 999999;
    std::snprintf(buf, sizeof buf, "/A=%06ld", n);
  }
  return buf;
}

bool ReplayConverter::Convert(std::string_view log_line, std::string_view utc_day,
                              std::string& out) {
  size_t dollar = log_line.find('$');
  if (dollar == std::string_view::npos || dollar > 9) return false;
  std::string_view call = log_line.substr(0, dollar);
  std::string_view sentence = log_line.substr(dollar);
  Fields f;
  // A sentence without a checksum passes; only a wrong one is refused.
  if (!SplitFields(sentence, f) || CheckSentence(sentence) == Checksum::kBad) return false;
  const std::string_view type = SentenceType(sentence);
  UtcTime t;
  auto stamp = [&](std::string_view time_field) {
    if (!ReadUtcTime(time_field, t)) return false;
    // Eight characters, as many as the starting stamp_ has: day "07" and time "123519" give
    // "@071235z".
    stamp_ = "@" + std::string(utc_day.substr(0, 2)) + std::string(time_field.substr(0, 4)) + "z";
    return true;
  };
  auto course_speed = [&](std::string_view course, std::string_view speed) {
    std::array<char, 3> c, s;
    if (ThreeDigits(course, true, c) && ThreeDigits(speed, false, s)) {
      course_speed_ = std::string(c.data(), 3) + "/" + std::string(s.data(), 3);
    } else {
      course_speed_ = "NUL/NUL";
    }
  };
  if (type == "GGA") {
    if (!ReadLatLong(f[2], f[3], f[4], f[5], position_) || !stamp(f[1])) return false;
    have_position_ = true;
    // GGA carries no course, so one kept from an earlier sentence must not go out with this
    // position.
    course_speed_ = "NUL/NUL";
  } else if (type == "VTG") {
    if (!have_position_) return false;
    course_speed(f[1], f[5]);
  } else if (type == "RMC") {
    // The status is tested first, so a void RMC cannot overwrite the kept position.
    if (f[2] == "V" || !ReadLatLong(f[3], f[4], f[5], f[6], position_) || !stamp(f[1]))
      return false;
    have_position_ = true;
    course_speed(f[8], f[7]);
  } else {
    return false;
  }
  // The call padded to nine, a blank and the stamp put the position in columns 19 to 36, a slash
  // in 37, the course in 38 to 40 and the speed in 42 to 44.
  out.assign(9, ' ');
  out.replace(0, std::min<size_t>(call.size(), 9), call.substr(0, 9));
  out += ' ';
  out += stamp_;
  out.append(position_.data(), position_.size());
  out += '/';
  out += course_speed_;
  return true;
}

int ReadGsv(std::string_view sentence, std::array<SatelliteView, 4>& out) {
  Fields f;
  if (!SplitFields(sentence, f) || SentenceType(sentence) != "GSV") return 0;
  int n = 0;
  // Satellites come in groups of four fields from field 4 on. A last group without its signal
  // field still counts, with signal -1; a group with a bad value is skipped and the next one still
  // read.
  for (int first = 4; n < 4 && first + 2 < f.count; first += 4) {
    float number = 0, elevation = 0, azimuth = 0, signal = 0;
    if (!ReadNumber(f[first], number) || !ReadNumber(f[first + 1], elevation) ||
        !ReadNumber(f[first + 2], azimuth))
      continue;
    if (elevation > 90 || azimuth >= 360 || number > 999) continue;
    SatelliteView v{int(number), int(elevation), int(azimuth), -1};
    if (ReadNumber(f[first + 3], signal) && signal <= 99) v.signal = int(signal);
    out[size_t(n++)] = v;
  }
  return n;
}

NmeaOutput RowSentences(std::string_view row, std::string_view utc_hhmmss) {
  // Columns count from 1. A row that is too short gives an empty field or a blank instead of a
  // read past its end.
  auto col = [&](int column, int width) {
    return size_t(column) <= row.size() ? row.substr(size_t(column - 1), size_t(width))
                                        : std::string_view();
  };
  auto at = [&](int column) {
    return size_t(column) <= row.size() ? row[size_t(column - 1)] : ' ';
  };
  NmeaOutput o;
  std::string gga = "GPGGA," + std::string(utc_hhmmss) + "," + std::string(col(19, 7)) + ",";
  gga += at(26) == 'S' ? 'S' : 'N';
  gga += "," + std::string(col(28, 8)) + ",";
  gga += at(36) == 'E' ? 'E' : 'W';
  gga += ",4,,,";
  size_t alt = row.find("/A=");
  // alt counts from 0, so this takes an altitude starting in column 45 or later, and only with all
  // six characters present.
  if (alt != std::string_view::npos && alt + 1 > 44 && alt + 9 <= row.size())
    gga += std::string(row.substr(alt + 3, 6));
  gga += ",F,,,,";
  o.gga = FrameSentence(gga);
  o.gsa = FrameSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9");
  o.gsv = FrameSentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43");
  if (at(41) == '/' && at(45) == '/')
    o.vtg = FrameSentence("GPVTG," + std::string(col(38, 3)) + ",T,,M," + std::string(col(42, 3)) +
                          ",N,,K");
  return o;
}

}  // namespace gps
