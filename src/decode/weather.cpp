/*
 * Converts hexadecimal weather-unit data and positionless reports into the station row's weather
 * comment, reads that comment back as display texts, and tests a report against alarm limits. The
 * writer and the reader share one layout: wind sits at fixed places and the other fields are found
 * by their letter, so a change to field order or width in one must be matched in the other.
 * Nothing is kept between calls here; the decaying gust lives with the caller.
 */
#include "decode/weather.h"

#include <cmath>

#include "core/basic.h"
#include "core/latlong.h"
#include "stations/database.h"

namespace decode {
namespace {

// Value of n hexadecimal characters of q from 1-based position i; characters that are not
// upper-case hexadecimal digits, and positions past the end, count as 0.
long Hex(std::string_view q, int i, int n) {
  // A character past the end still shifts the value, so a cut field is scaled up rather than
  // shortened: "1A" read with n = 4 gives 1A00, not 1A.
  long v = 0;
  for (int k = 0; k < n; ++k) {
    int pos = i + k;
    char c = (pos >= 1 && size_t(pos) <= q.size()) ? q[size_t(pos - 1)] : '0';
    int d = 0;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    v = v * 16 + d;
  }
  return v;
}

// The last n digits of a value, zero-padded.
template <size_t N>
void Digits(FixedText<N>& out, long v, int n) {
  // The sign is dropped, so callers write "-" themselves. Higher digits are lost too: 1234 with n
  // = 3 gives "234". The buffer limits n to 8.
  if (v < 0) v = -v;
  char d[8];
  for (int k = n - 1; k >= 0; --k) {
    d[k] = char('0' + v % 10);
    v /= 10;
  }
  out.append(std::string_view(d, size_t(n)));
}

// 1-based position of the first `c` (either case) in s at or after `from`; 0 when absent.
int FindNoCase(std::string_view s, char c, int from) {
  // Adding 32 gives the lower-case form only if `c` is an upper-case letter.
  char lower = char(c + 32);
  for (size_t i = size_t(from < 1 ? 0 : from - 1); i < s.size(); ++i) {
    if (s[i] == c || s[i] == lower) return int(i) + 1;
  }
  return 0;
}

char At(std::string_view s, int pos) {
  return (pos >= 1 && size_t(pos) <= s.size()) ? s[size_t(pos - 1)] : ' ';
}

}  // namespace

RawWeather DecodeRawWeather(std::string_view q, int info_length, WeatherSource source,
                            float* gust) {
  RawWeather r;
  const bool own = source == WeatherSource::kOwn;
  long direction = 0, speed = 0, temperature = 0, rain = 0;
  FixedText<16> rain1("/R..."), rain2("p..."), baro_hum, gust_field;
  const char* type;

  // The length of `q` alone selects the layout; other lengths return with `decoded` false and an
  // empty comment.
  if (q.size() == 15) {
    type = own ? "dUII" : "dUIIr";
    // One hexadecimal digit covers 16 compass points: 4 gives 90 degrees.
    direction = core::IntFloor(float(Hex(q, 3, 1)) * 22.5f);
    speed = Hex(q, 4, 2);
    // "#" data has its speed divided by 1.6 and rounded down: 20 becomes 12.
    if (At(q, 2) == '#') speed = core::IntFloor(float(speed) / 1.6f);
    temperature = Hex(q, 6, 2) - 56;
    rain = Hex(q, 12, 4);
    if (rain != 0) {
      rain1.assign("#");
      Digits(rain1, rain, 4);
    }
  } else if (q.size() == 43 || q.size() == 47 || q.size() == 51 || q.size() == 55) {
    type = own ? "dU2k" : "dU2kr";
    // Speed is in sixteenths, direction in 256ths of a circle and temperature in tenths: 0050
    // gives 5, 40 gives 90 and 02D0 gives 72.
    speed = core::IntFloor(float(Hex(q, 4, 4)) / 16.0f);
    direction = core::IntFloor(float(Hex(q, 10, 2)) * 1.40625f);
    temperature = core::IntFloor(float(Hex(q, 12, 4)) / 10.0f);
    rain = Hex(q, 16, 4);
    int humidity_at = 28;
    if (!own) {
      rain2.assign("#");
      Digits(rain2, rain, 3);
    }
    if (info_length == 49) {
      type = "dUpkm";
      humidity_at = 36;
      rain1.assign("P");
      Digits(rain1, Hex(q, 48, 4), 3);
      gust_field.assign("g");
      // The speed read above becomes the gust here, so this must come before `speed` is replaced
      // on the next line.
      Digits(gust_field, speed, 3);
      speed = core::IntFloor(float(Hex(q, 52, 4)) / 16.0f);
    }
    baro_hum.assign("b");
    Digits(baro_hum, Hex(q, 20, 4), 4);
    baro_hum.push_back('h');
    Digits(baro_hum, core::IntFloor(float(Hex(q, humidity_at, 4)) / 10.0f), 2);
    // Tenths were already divided out, so 65536 shrinks to 6553: FFCE is 65486, then 6548, then
    // -5.
    if (temperature > 3200) temperature -= 6553;  // the unit's 16-bit negative values
  } else {
    return r;
  }

  if (own && gust) {
    // The gust falls by 5% per report unless the wind exceeds it: after 20, a speed of 10 leaves
    // about 19. The caller must keep the value between calls and set it before the first.
    float g = std::fmax(float(speed), 0.95f * *gust);
    *gust = g;
    gust_field.assign("g");
    Digits(gust_field, core::IntFloor(g), 3);
  }

  r.decoded = true;
  r.speed = int(speed);
  WeatherComment& c = r.comment;
  c.push_back('_');
  // Both layouts yield less than 360 degrees, so "000" never appears as a direction.
  if (direction == 0) {
    c.append("360");
  } else {
    Digits(c, direction, 3);
  }
  c.push_back('/');
  Digits(c, speed, 3);
  c.append("/T");
  // Either form takes three characters ("-05" or "072"), which keeps the rain field at position
  // 14.
  if (temperature < 0) {
    c.push_back('-');
    Digits(c, temperature, 2);
  } else {
    Digits(c, temperature, 3);
  }
  c.append(rain1);
  c.append(rain2);
  c.append(baro_hum);
  c.append(gust_field);
  c.append(type);
  return r;
}

void PositionlessWeatherLine(std::string_view row, std::string_view info, LineText& out) {
  constexpr core::Field kept = stations::position::kThroughLongitude;
  out.assign(core::Mid(row, kept.column, kept.width));
  // Padding a short row puts "_" at column 37. `info` must not view `out`, since it is read after
  // `out` has been overwritten.
  out.resize(kept.width);
  out.push_back('_');
  FixedText<3> direction(core::Mid(info, 11, 3));
  direction.resize(3);
  out.append(direction);
  out.push_back('/');
  // Position 14, the "s" before the speed, is skipped because "/" takes its place.
  out.append(core::Mid(info, 15));
  // Day, hour and minute of the report replace the row's time stamp.
  std::string_view stamp = core::Mid(info, 4, 6);
  constexpr core::Field row_stamp = stations::position::kStamp;
  for (int k = 0; k < row_stamp.width; ++k) {
    out.set(row_stamp.column + k, k < int(stamp.size()) ? stamp[size_t(k)] : ' ');
  }
}

WeatherTexts ReadWeatherComment(std::string_view w, Units units) {
  WeatherTexts t;
  const bool metric = units == Units::kMetric;
  if (At(w, 5) == '/') {
    t.wind.append(core::Mid(w, 2, 3));
    t.wind.push_back(':');
    if (metric) {
      // The 0.5 rounds to nearest: 5 mph gives 8.55, shown as "008".
      long kph = core::IntFloor(float(core::Val(core::Mid(w, 6, 3))) * 1.61f + 0.5f);
      Digits(t.wind, kph, 3);
      t.wind.append(" KPH ");
    } else {
      t.wind.append(core::Mid(w, 6, 3));
      t.wind.append(" MPH ");
    }
  }
  // Searching from position 9 passes over the wind part, which ends at 8.
  if (int p = FindNoCase(w, 'T', 9)) {
    if (metric) {
      // The offset is 17.76 less 0.5 for rounding: 72 F gives 22.7, shown as 22.
      long c = core::IntFloor(float(core::Val(core::Mid(w, p + 1, 3))) * 0.555f - 17.26f);
      char buf[8];
      int n = 0;
      long a = c < 0 ? -c : c;
      // Digits come out lowest first and are pushed in reverse below. Testing at the end of the
      // loop gives 0 its one digit.
      do {
        buf[n++] = char('0' + a % 10);
        a /= 10;
      } while (a && n < 6);
      if (c < 0) buf[n++] = '-';
      for (int k = n; k < 3; ++k) t.temperature.push_back(' ');
      while (n) t.temperature.push_back(buf[--n]);
      t.temperature.push_back(char(248));
      t.temperature.append("C ");
    } else {
      t.temperature.append(core::Mid(w, p + 1, 3));
      t.temperature.push_back(char(248));
      t.temperature.append("F ");
    }
  }
  int r = FindNoCase(w, 'R', 9);
  int hash = core::Instr(w, "#");
  // The limit of 16 keeps the final "r" of a type tag such as "dUIIr" from being read as rain;
  // such a comment falls through to the "#" count.
  if (r && r < 16) {
    t.rain.push_back(At(w, r + 1));
    t.rain.push_back('.');
    t.rain.push_back(At(w, r + 2));
    t.rain.push_back(At(w, r + 3));
    t.rain.append("in ");
  } else if (hash && hash < 20) {
    t.rain.append("R#");
    t.rain.append(core::Mid(w, hash + 1, 4));
  } else {
    t.rain.append("      ");
  }
  int b = FindNoCase(w, 'B', 9);
  if (b && b < 30) {
    t.barometer.append(core::Mid(w, b + 1, 3));
    t.barometer.push_back('.');
    char tenth = At(w, b + 4);
    t.barometer.push_back(tenth == '/' ? '0' : tenth);
  }
  if (int g = FindNoCase(w, 'G', 9)) {
    t.gust.append(core::Mid(w, g + 1, 3));
  } else {
    t.gust.append("...");
  }
  return t;
}

bool WxAlarmCheck(std::string_view w, const WeatherAlarmSettings& limits, float centre_latitude,
                  float centre_longitude) {
  core::LatLong p = core::PositionOfLine(w);
  // 60 miles count as one degree in both directions, so the area is a box in degrees: 30 miles
  // reach half a degree each way.
  float range_deg = limits.range_miles / 60.0f;
  // Written as a negated "<" so that a NaN coordinate counts as out of range, as does a station
  // exactly on the edge.
  if (!(std::fabs(p.latitude - centre_latitude) < range_deg &&
        std::fabs(p.longitude - centre_longitude) < range_deg)) {
    return false;
  }
  bool alarm = false;
  int t = FindNoCase(w, 'T', 52);
  // The lower bound also rejects the 0 returned for an absent letter; the upper one keeps the
  // three digits within column 80.
  if (t >= 52 && t <= 77) {
    float v = float(core::Val(core::Mid(w, t + 1, 3)));
    // Reaching the high limit raises the alarm, while the low limit must be undercut.
    if (v >= limits.high_temp || v < limits.low_temp) alarm = true;
  }
  constexpr core::Field speed = stations::position::kSpeed;
  // A wind limit of 0 switches this test off.
  if (At(w, stations::position::kCourseSpeedSeparator.column) == '/' && limits.wind != 0) {
    if (float(core::Val(core::Mid(w, speed.column, speed.width))) >= limits.wind) alarm = true;
  }
  int r = FindNoCase(w, 'R', 52);
  if (r >= 52 && r <= 77) {
    // Two digits after the letter are whole inches and tenths: "R012" counts as 1 tenth.
    if (float(core::Val(core::Mid(w, r + 1, 2))) >= limits.rain_tenths) alarm = true;
  }
  return alarm;
}

}  // namespace decode
