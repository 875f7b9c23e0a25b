#include "symbols/geo.h"

#include <cmath>

namespace symbols {

GeoPoint PointAtDistance(float lat, float lon_w, float bearing_deg, float distance_nm) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  // A nautical mile is a minute of arc of a great circle.
  const double d = double(distance_nm) / 60.0 * kRad;
  const double p1 = lat * kRad, b = bearing_deg * kRad;
  const double sp2 = std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b);
  const double p2 = std::asin(std::fmax(-1.0, std::fmin(1.0, sp2)));
  // Eastward change of longitude; the station's longitudes count west.
  const double east =
      std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * sp2);
  double lon = lon_w - east / kRad;
  // Brought into -180..180. Shifted by 540 the longitude almost always lies within 0..1080, where
  // taking away 360 or 720 is exact and so gives what fmod gives, without the library call.
  double turned = lon + 540.0;
  if (turned >= 0 && turned < 1080) {
    if (turned >= 720) {
      turned -= 720;
    } else if (turned >= 360) {
      turned -= 360;
    }
  } else {
    turned = std::fmod(turned, 360.0);
  }
  lon = turned - 180.0;
  GeoPoint g;
  g.lat = float(p2 / kRad);
  g.lon = float(lon);
  return g;
}

}  // namespace symbols
