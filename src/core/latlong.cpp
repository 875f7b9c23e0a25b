#include "core/latlong.h"

#include <cmath>

#include "core/basic.h"

namespace core {
namespace {

// Writes `value` as `digits` zero-padded digits (the last ones when it has more).
void PutDigits(char* out, long value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
}

// Degrees and minutes MM.mm of an absolute value. Minutes that round up to 60.00 carry into
// the degrees, so that the text never holds minute 60.
void DegreesMinutes(float value, long& degrees, long& hundredths) {
  degrees = core::IntFloor(value);
  float minutes = (value - float(degrees)) * 60.0f;
  hundredths = core::RoundHalfEven(minutes * 100.0f);
  if (hundredths >= 6000) {
    hundredths -= 6000;
    ++degrees;
  }
}

void PutMinutes(char* out, long hundredths) {
  PutDigits(out, hundredths / 100, 2);
  out[2] = '.';
  PutDigits(out + 3, hundredths % 100, 2);
}

}  // namespace

LatLongText LatLongString(float latitude, float longitude) {
  LatLongText t;
  char ns = latitude >= 0 ? 'N' : 'S';
  char ew = 'W';
  if (longitude < 0) ew = 'E';
  if (longitude > 180) {
    longitude = 360 - longitude;
    ew = 'E';
  }
  long deg, hun;
  DegreesMinutes(std::fabs(latitude), deg, hun);
  PutDigits(&t[0], deg, 2);
  PutMinutes(&t[2], hun);
  t[7] = ns;
  t[8] = '/';
  DegreesMinutes(std::fabs(longitude), deg, hun);
  PutDigits(&t[9], deg, 3);
  PutMinutes(&t[12], hun);
  t[17] = ew;
  return t;
}

float LatitudeFromText(std::string_view s) {
  float v = float(core::Val(core::Mid(s, 1, 2))) + float(core::Val(core::Mid(s, 3, 5))) / 60.0f;
  char h = s.size() >= 8 ? s[7] : ' ';
  if (h == 'S' || h == 's') v = -v;
  return v;
}

float LongitudeFromText(std::string_view s) {
  float v = float(core::Val(core::Mid(s, 1, 3))) + float(core::Val(core::Mid(s, 4, 5))) / 60.0f;
  char h = s.size() >= 9 ? s[8] : ' ';
  if (h == 'E') v = -v;
  return v;
}

LatLong LatLongFromText(std::string_view text) {
  return {LatitudeFromText(core::Mid(text, 1, 8)), LongitudeFromText(core::Mid(text, 10, 9))};
}

LatLong PositionOfLine(std::string_view line) {
  return {LatitudeFromText(core::Mid(line, 19, 8)), LongitudeFromText(core::Mid(line, 28, 9))};
}

}  // namespace core
