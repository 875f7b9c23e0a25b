// The station's tables in the forms other programs read: GeoJSON and JSON for maps and
// monitoring, GPX for GPS units and GIS programs. Pure functions of the rows they are given, so
// that the tables' columns are read here once, through their named fields.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/row.h"
#include "platform/clock.h"

namespace web {

// What a position row says of its station.
struct StationRecord {
  std::string call;
  char symbol_table = '/';
  char symbol_code = ' ';
  double latitude = 0;   // decimal degrees, north positive
  double longitude = 0;  // decimal degrees, east positive
  std::optional<int> course_deg, speed_knots, altitude_ft;
  std::string comment;
  std::string last_heard;  // UTC, ISO 8601; empty when not known
  int port = 0;            // 1 or 2; 0 when not known
  std::string kind;        // "station", "object", "item" or "weather"
};

// The record of a position row; nothing for a row that has no position yet.
std::optional<StationRecord> ReadStation(const core::Line80& position);

// The local stamp a status row keeps of when its station was last heard (DDHHMM, or DDHHMMz in
// UTC) as UTC in ISO 8601, for a station clock that reads `now` (local) in a zone `zone_h`
// hours ahead of UTC; a day after today's is last month's. Empty when the stamp is not one.
std::string HeardUtc(std::string_view stamp, const platform::DateTime& now, float zone_h);
// A position row's own time stamp (DDHHMMz or HHMMSSh, both UTC) in ISO 8601; empty for a
// local or missing stamp.
std::string ReportUtc(const core::Line80& position, const platform::DateTime& now, float zone_h);

// The UTC time `seconds` before `now` (local, in a zone `zone_h` hours ahead of UTC), in ISO
// 8601.
std::string UtcBefore(const platform::DateTime& now, float zone_h, double seconds);

// JSON text of a string, quotes included: control characters escaped, bytes above 7Fh read in
// the PC character set, as the screen shows them.
std::string JsonString(std::string_view text);

std::string StationsGeoJson(std::span<const StationRecord> stations);
std::string StationsJson(std::span<const StationRecord> stations);

struct TrackPoint {
  double latitude = 0, longitude = 0;  // east positive
  std::string time;                    // ISO 8601, or empty
};
std::string TrackGpx(std::string_view call, std::span<const TrackPoint> points);

// A call as /tracks/ takes it: 1 to 9 letters, digits and "-".
bool ValidCall(std::string_view call);

}  // namespace web
