/*
 * Turns fixed 80-column table rows into records and writes those records as JSON, GeoJSON and GPX
 * text. ReadStation takes a position row apart; last_heard stays empty there for the caller to
 * fill, and the Stations writers then print the finished list. The stamp functions check their
 * digits, choose a calendar day and pass through IsoUtc, which does the zone shift and the carry
 * over midnight. Text is escaped where it is written, so records hold it raw.
 */
#include "web/feeds.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/font.h"
#include "stations/database.h"

namespace web {

namespace pos = stations::position;

namespace {

// Strips blanks only, the padding of a fixed-width field; other characters stay, and an all-blank
// field gives an empty string.
std::string TrimmedText(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

// An empty field is not a number. Number relies on this test having passed, since it checks
// nothing itself.
bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Takes digits only and has no guard against overflow, so call it on short fields that Digits has
// accepted.
int Number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// A time `local_minutes` after the midnight that begins day `days` (days since 1970-01-01) in a
// zone `zone_h` hours ahead of UTC, as UTC in ISO 8601.
std::string IsoUtc(int64_t days, double local_minutes, float zone_h) {
  // Counted in minutes since 1970 so that the zone may move the time over midnight either way:
  // 23:30 in a zone of -5 is 1410 + 300 = 1710 minutes, which comes out as 04:30 on the next day.
  const double t = double(days) * 1440.0 + local_minutes - double(zone_h) * 60.0;
  // floor, not a cast, so that a negative time falls in the day before and leaves a positive
  // remainder.
  const double day = std::floor(t / 1440.0);
  int seconds = int(std::lround((t - day * 1440.0) * 60.0));
  // Rounding the last half second of a day gives 86400, which would print as hour 24; it is held
  // at 23:59:59.
  if (seconds >= 86400) seconds = 86399;
  int y, m, d;
  platform::CivilFromDays(int64_t(day), y, m, d);
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return out;
}

// The day of this month or the last one that a day-of-month stamp means.
int64_t StampDay(int day, const platform::DateTime& now) {
  // A day number later than today's must belong to the month before, and in January that is
  // December of the previous year.
  int y = now.year, m = now.month;
  if (day > now.day) {
    if (--m < 1) {
      m = 12;
      --y;
    }
  }
  // The month chosen may lack the day: a stamp of 31 read on 1 March falls in February and gives
  // INT64_MIN, which callers must test before using the result.
  if (day < 1 || day > platform::DaysInMonth(y, m)) return INT64_MIN;
  return platform::DaysFromCivil(y, m, day);
}

std::string Coordinate(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.5f", v);
  return out;
}

// `json_value` goes in as it is, so the caller must pass finished JSON: a number, null or the
// output of JsonString. `first` is shared by the calls for one object and keeps the comma off its
// first member.
void Property(std::string& out, const char* name, const std::string& json_value, bool& first) {
  if (!first) out += ",";
  first = false;
  out += "\"";
  out += name;
  out += "\":";
  out += json_value;
}

// null keeps an unknown value apart from a real 0, such as a station standing still.
std::string OptionalNumber(const std::optional<int>& v) {
  return v ? std::to_string(*v) : std::string("null");
}

// GeoJSON passes false for `with_position`, because its geometry already carries the coordinates.
std::string Properties(const StationRecord& s, bool with_position) {
  std::string out = "{";
  bool first = true;
  Property(out, "call", JsonString(s.call), first);
  Property(out, "kind", JsonString(s.kind), first);
  Property(out, "symbol_table", JsonString(std::string(1, s.symbol_table)), first);
  Property(out, "symbol_code", JsonString(std::string(1, s.symbol_code)), first);
  if (with_position) {
    Property(out, "latitude", Coordinate(s.latitude), first);
    Property(out, "longitude", Coordinate(s.longitude), first);
  }
  Property(out, "course_deg", OptionalNumber(s.course_deg), first);
  Property(out, "speed_knots", OptionalNumber(s.speed_knots), first);
  Property(out, "altitude_ft", OptionalNumber(s.altitude_ft), first);
  Property(out, "comment", JsonString(s.comment), first);
  Property(out, "last_heard", s.last_heard.empty() ? "null" : JsonString(s.last_heard), first);
  Property(out, "port", s.port ? std::to_string(s.port) : "null", first);
  out += "}";
  return out;
}

// Bytes outside printable ASCII are dropped, so the result fits the UTF-8 declared by TrackGpx
// without any conversion.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) out += c;
    }
  }
  return out;
}

}  // namespace

// The checks run before the parse: a blank call, an untouched template row or degrees that are not
// digits all give nothing, so callers can pass any row and skip the empty results.
std::optional<StationRecord> ReadStation(const core::Line80& line) {
  StationRecord s;
  s.call = TrimmedText(line.Get(pos::kCall));
  if (s.call.empty()) return std::nullopt;
  // A row made for a station that has not yet sent a position holds the template's zeros.
  const std::string_view place = line.Get(pos::kPosition);
  // Both conditions are needed: zeros with a real stamp are still read as a position.
  if (line.Get(pos::kStamp) == "******" && place == pos::kNewRowTemplate.substr(8, 18))
    return std::nullopt;
  if (!Digits(line.Get(pos::kLatitudeDegrees)) || !Digits(line.Get(pos::kLongitudeDegrees)))
    return std::nullopt;
  const stations::ParsedPosition p = stations::ParsePositionLine(line);
  s.latitude = p.latitude;
  // The parser counts west as positive and the record counts east, hence the sign change.
  s.longitude = -double(p.longitude);
  s.symbol_table = p.symbol_table;
  s.symbol_code = p.symbol_code;
  const char flag = line.At(pos::kFlag.column);
  if (flag == '1' || flag == '2') s.port = flag - '0';

  // The row's kind mark is tested before the symbol, so an object shown with the weather symbol
  // stays an object.
  const char kind = line.At(pos::kKind.column);
  if (kind == ';' || kind == '+' || kind == '_')
    s.kind = "object";
  else if (kind == ')')
    s.kind = "item";
  else if (s.symbol_code == '_')
    s.kind = "weather";
  else
    s.kind = "station";

  // What follows the symbol: course and speed, or another extension, then the comment.
  std::string rest(line.Get(pos::kExtension.column, 80 - pos::kExtension.column + 1));
  const std::string_view course = line.Get(pos::kCourse), speed = line.Get(pos::kSpeed);
  const char separator = line.At(pos::kCourseSpeedSeparator.column);
  // Digits in a weather row are not taken as course and speed. When the test fails, `rest` still
  // starts at the extension, so that text stays in the comment.
  if (s.kind != "weather" && Digits(course) && Digits(speed) &&
      (separator == '/' || separator == '@' || separator == '1')) {
    s.course_deg = Number(course);
    // A separator of '1' is the thousands digit of the speed: '1' followed by 234 means 1234
    // knots.
    s.speed_knots = Number(speed) + (separator == '1' ? 1000 : 0);
    rest = line.Get(pos::kComment);
  }
  // The mark and its value take 3 + 6 characters, so a + 9 must fit in the text. "/A=001234" gives
  // 1234 and "/A=-00012" gives -12; the text itself is left in the comment.
  if (const size_t a = rest.find("/A="); a != std::string::npos && a + 9 <= rest.size()) {
    const std::string_view digits = std::string_view(rest).substr(a + 3, 6);
    if (Digits(digits)) {
      s.altitude_ft = Number(digits);
    } else if (digits[0] == '-' && Digits(digits.substr(1))) {
      s.altitude_ft = -Number(digits.substr(1));
    }
  }
  // Objects carry their sender's mark at the end of the row; it is not part of the comment.
  if (s.kind == "object" && line.At(pos::kSender.column) == '<')
    rest.resize(rest.size() - size_t(pos::kSender.width));
  s.comment = TrimmedText(rest);
  return s;
}

// Checks the six digits, settles which calendar `now` is to be read in, lets StampDay find the
// month and hands the time to IsoUtc.
std::string HeardUtc(std::string_view stamp, const platform::DateTime& now, float zone_h) {
  if (stamp.size() < 6 || !Digits(stamp.substr(0, 6))) return {};
  const int day = Number(stamp.substr(0, 2)), hour = Number(stamp.substr(2, 2)),
            minute = Number(stamp.substr(4, 2));
  if (hour > 23 || minute > 59) return {};
  const bool utc = stamp.size() > 6 && stamp[6] == 'z';
  platform::DateTime today = now;
  if (utc) {
    // Today as UTC sees it.
    const double local_min = now.hour * 60.0 + now.minute - double(zone_h) * 60.0;
    // The minutes are UTC counted from local midnight, so the floor is the number of days to add.
    // At 20:00 on the 31st in a zone of -5 they are 1500, one day on; a stamp of day 01 then means
    // the new month and not the start of the old one.
    int64_t days = platform::DaysFromCivil(now.year, now.month, now.day) +
                   int64_t(std::floor(local_min / 1440.0));
    platform::CivilFromDays(days, today.year, today.month, today.day);
  }
  const int64_t days = StampDay(day, today);
  if (days == INT64_MIN) return {};
  // A UTC stamp goes in with zone 0, or the offset would be applied twice.
  return IsoUtc(days, hour * 60.0 + minute, utc ? 0.0f : zone_h);
}

std::string ReportUtc(const core::Line80& line, const platform::DateTime& now, float zone_h) {
  const std::string_view stamp = line.Get(pos::kStamp);
  const char suffix = line.At(pos::kStampSuffix.column);
  if (!Digits(stamp)) return {};
  // The suffix stands in its own column, so it is joined on again for HeardUtc to see the stamp as
  // UTC.
  if (suffix == 'z') return HeardUtc(std::string(stamp) + "z", now, zone_h);
  if (suffix != 'h') return {};
  const int hour = Number(stamp.substr(0, 2)), minute = Number(stamp.substr(2, 2)),
            second = Number(stamp.substr(4, 2));
  if (hour > 23 || minute > 59 || second > 59) return {};
  const double local_min = now.hour * 60.0 + now.minute - double(zone_h) * 60.0;
  int64_t days = platform::DaysFromCivil(now.year, now.month, now.day) +
                 int64_t(std::floor(local_min / 1440.0));
  // Seconds travel as a fraction of a minute and IsoUtc rounds them back: 12:34:56 is 754.93
  // minutes and again 45296 seconds.
  return IsoUtc(days, hour * 60.0 + minute + second / 60.0, 0.0f);
}

// The minutes may go below zero, even by several days; IsoUtc carries them back. In zone 0, 900
// seconds before 00:10:00 is -5 minutes, 23:55 of the day before.
std::string UtcBefore(const platform::DateTime& now, float zone_h, double seconds) {
  return IsoUtc(platform::DaysFromCivil(now.year, now.month, now.day),
                now.hour * 60.0 + now.minute + (now.second - seconds) / 60.0, zone_h);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    // Where char is signed, bytes from 128 up would be negative and fall into the control
    // character branch.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 32 || c == 127) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else if (c >= 128) {
      out += platform::Cp437ToUtf8(c);
    } else {
      out += ch;
    }
  }
  out += "\"";
  return out;
}

std::string StationsGeoJson(std::span<const StationRecord> stations) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationRecord& s = stations[i];
    if (i) out += ",";
    out += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
    // GeoJSON puts longitude before latitude.
    out += Coordinate(s.longitude) + "," + Coordinate(s.latitude);
    out += "]},\"properties\":" + Properties(s, false) + "}";
  }
  out += "]}\n";
  return out;
}

std::string StationsJson(std::span<const StationRecord> stations) {
  std::string out = "[";
  for (size_t i = 0; i < stations.size(); ++i) {
    if (i) out += ",";
    out += Properties(stations[i], true);
  }
  out += "]\n";
  return out;
}

// Points are written in the order given, as one segment, so the caller must pass them oldest
// first. With no points the file is still complete and its segment empty.
std::string TrackGpx(std::string_view call, std::span<const TrackPoint> points) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"VEXO\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<trk><name>" +
      XmlText(call) + "</name><trkseg>\n";
  for (const TrackPoint& p : points) {
    out += "<trkpt lat=\"" + Coordinate(p.latitude) + "\" lon=\"" + Coordinate(p.longitude) + "\">";
    // The time goes in unescaped; it must be empty or plain ISO text as the functions above make
    // it.
    if (!p.time.empty()) out += "<time>" + p.time + "</time>";
    out += "</trkpt>\n";
  }
  out += "</trkseg></trk>\n</gpx>\n";
  return out;
}

bool ValidCall(std::string_view call) {
  if (call.empty() || call.size() > 9) return false;
  // isalnum is undefined for negative values, hence the cast.
  for (char c : call)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

}  // namespace web
