// The point at a distance and bearing from a position: dead reckoning of moving stations and
// the bearing lines of direction finding.
#pragma once

namespace symbols {

struct GeoPoint {
  float lat = 0;  // degrees, north positive
  float lon = 0;  // degrees, west positive
};

// The point `distance_nm` nautical miles from (lat, lon) along the great circle that leaves it
// at `bearing_deg` (true, clockwise from north). Longitudes come back within -180..180.
GeoPoint PointAtDistance(float lat, float lon_w, float bearing_deg, float distance_nm);

}  // namespace symbols
