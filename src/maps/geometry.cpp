#include "maps/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"

namespace maps {

Projection MakeProjection(float centre_lat, float centre_lon, float range, float v, float yc) {
  Projection p;
  p.centre_lat = centre_lat;
  p.centre_lon = centre_lon;
  p.range = range;
  p.cos_lat = std::cos(centre_lat / kDegPerRadView);
  p.s = 10000.0f / range;
  p.k = kPixelAspect * p.cos_lat;
  p.v = v;
  p.yc = yc;
  return p;
}

float XvalExact(const Projection& p, float lon) {
  return (p.centre_lon - lon) * p.s * p.k + 320.0f;
}

float YvalExact(const Projection& p, float lat) { return (p.centre_lat - lat) * p.s * p.v + p.yc; }

float Xval(const Projection& p, float lon) {
  float d = p.centre_lon - lon;
  if (d / p.range > 2) return kFarOff;
  if (d / p.range < -2) return -kFarOff;
  return d * p.s * p.k + 320.0f;
}

float Yval(const Projection& p, float lat) {
  float d = p.centre_lat - lat;
  if (d / p.range > 2) return kFarOff;
  if (d / p.range < -2) return -kFarOff;
  return d * p.s * p.v + p.yc;
}

float LonAtX(const Projection& p, float x) { return p.centre_lon - (x - 320.0f) / (p.s * p.k); }

float LatAtY(const Projection& p, float y) { return p.centre_lat - (y - p.yc) / (p.s * p.v); }

float PowerOfTwoBelow(float range) {
  if (!(range > 0)) return kMinRange;
  float e = std::floor(std::log(range) / std::log(2.0f) + 0.000001f);
  return std::exp2(e);
}

float ClampRange(float range, float map_scale) {
  if (!(range > 0)) return kMinRange;
  if (range > kMaxRange) return kMaxRange;
  if (range < kMinRange) {
    if (map_scale < kDetailedScale) return kMinRange;
    if (range < kMinRangeDetailed) return kMinRangeDetailed;
  }
  return range;
}

float ZoomBarFactor(int x) { return std::exp2(std::floor((x - 312) / 24.0f)); }

Perspective Perspective::For(float v, float yc) {
  Perspective p;
  p.b = 700.0f * v;
  p.a = v * (p.b * 350.0f) / 4.0f;
  p.yc = yc;
  return p;
}

void Perspective::Bend(float& x, float& y) const {
  float yy = std::min(y, 360.0f);
  float yb = a / (b - yy) + yc;
  x = 640.0f - yb * (320.0f / yc) + (yb - yc) * x / yc;
  y = yb;
}

std::string Locator(float lat, float lon_w) {
  float east = 180.0f - lon_w;
  float c1 = std::floor(east / 20.0f);
  float c2 = std::floor((lat + 90.0f) / 10.0f);
  float c3 = std::floor((east - 20.0f * c1) / 2.0f);
  float c4 = std::floor(lat - 10.0f * std::floor(lat / 10.0f));
  // Minutes east of the square's west edge; a longitude on an even degree is the edge itself
  // (the first subsquare), not a 25th one.
  float minutes = 60.0f + (std::floor(lon_w / 2.0f) - lon_w / 2.0f) * 60.0f;
  if (minutes >= 60.0f) minutes -= 60.0f;
  float c5 = std::floor(minutes / 2.5f);
  float c6 = std::floor((lat - std::floor(lat)) * 60.0f / 2.5f);
  std::string s(6, ' ');
  s[0] = char('A' + int(c1));
  s[1] = char('A' + int(c2));
  s[2] = char('0' + int(c3));
  s[3] = char('0' + int(c4));
  s[4] = char('a' + int(c5));
  s[5] = char('a' + int(c6));
  return s;
}

DistanceBearing GreatCircle(float lat0, float lon0, float lat1, float lon1) {
  constexpr float kRad = 57.2958f;
  DistanceBearing r;
  float a0 = lat0 / kRad, a1 = lat1 / kRad, dl = (lon1 - lon0) / kRad;
  float c = std::sin(a0) * std::sin(a1) + std::cos(a0) * std::cos(a1) * std::cos(dl);
  float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
  if (lon0 == lon1) {
    r.distance_nm = std::fabs(lat0 - lat1) * 60.0f;
    r.bearing_deg = lat1 < lat0 ? 180.0f : 0.0f;
    return r;
  }
  if (s == 0) return r;
  r.distance_nm = (90.0f - std::atan(c / s) * kRad) * 60.0f;
  float q = (std::sin(a1) - std::sin(a0) * c) / (std::cos(a0) * s);
  r.bearing_deg = std::acos(std::clamp(q, -1.0f, 1.0f)) * kRad;
  if (std::sin(dl) > 0) r.bearing_deg = 360.0f - r.bearing_deg;
  return r;
}

std::optional<View> FitView(int station_count, std::span<const LatLon> positions) {
  if (station_count < 2) return std::nullopt;
  float max_lat = -90, min_lat = 90, max_lon = -180, min_lon = 180;
  bool any = false;
  for (const LatLon& p : positions) {
    if (p.lat == 0 || p.lon == 0) continue;
    any = true;
    max_lat = std::max(max_lat, p.lat);
    min_lat = std::min(min_lat, p.lat);
    max_lon = std::max(max_lon, p.lon);
    min_lon = std::min(min_lon, p.lon);
  }
  // With no position at all the box has a negative extent; the view is kept as it was.
  if (!any) return std::nullopt;
  float h = (max_lat - min_lat) / 2, w = (max_lon - min_lon) / 2;
  float r = h * 1.3f >= w ? 1 + h * 60 : 1 + w * 36;
  View v;
  v.range = std::exp2(std::floor(std::log(r) / std::log(2.0f)) + 1);
  v.lat = min_lat + h;
  v.lon = min_lon + w;
  return v;
}

bool RecentreOn(const Projection& p, float station_lat, float station_lon, float& centre_lat,
                float& centre_lon) {
  float half_w = p.range / (p.cos_lat * 75.0f);
  float half_h = p.range * 0.7f / 75.0f;
  bool moved = false;
  float d_lon = centre_lon - station_lon;
  if (std::fabs(d_lon) > half_w) {
    centre_lon = station_lon - half_w * core::Sgn(d_lon);
    moved = true;
  }
  float d_lat = centre_lat - station_lat;
  if (std::fabs(d_lat) > half_h) {
    centre_lat = station_lat - half_h * core::Sgn(d_lat);
    moved = true;
  }
  return moved;
}

std::string ScaleBoxText(float range, bool metric) {
  float n = range;
  if (metric) n = range > 4 ? std::floor(range * 1.87505f) : range * 2;
  const std::string word = metric ? "KiloM" : "Nmile";
  std::string digits = core::NumTextTrim(n);
  // Four characters cut from the right suit .125 to 8192; a fraction with more keeps its
  // leading digits, so that 1/32 mile reads .031 (not 3125).
  if (digits.size() <= 4) return word + std::string(core::Right("  " + core::NumText(n), 4));
  if (digits.find('.') != std::string::npos) return word + std::string(core::Left(digits, 4));
  // A whole number of five digits (15360 km) is shown whole after a shorter word, so that the
  // readout keeps to the columns its frame holds.
  return "Km" + core::PadLeft(digits, kScaleBoxColumns - 2);
}

std::string ScaleBarText(float range, bool metric) {
  float n = metric ? range * 1.609f : range;
  std::string text = core::NumText(n);
  // The first five characters, unless they would lose whole digits (13180.9 km is not 1318).
  if (std::min(text.find('.'), text.size()) > 5) text = core::NumTextTrim(std::round(n));
  text = std::string(core::Left(text, 5));
  // The arrows give up a dash each when the number is long, so that the text between them
  // stays clear of the frame's sides: a leading blank, then at most kScaleBarInside columns.
  const std::string unit = metric ? " Kilometers " : " Statute Mi ";
  const int room = kScaleBarInside - 2 - int(unit.size()) - int(text.size());
  const std::string dashes(size_t(std::min(3, room / 2)), '-');
  return core::Pad(" <" + dashes + text + unit + dashes + ">", kScaleBarColumns);
}

int BorderColour(float map_range) {
  int c = map_range <= 0 ? 9 : 9 + int(std::floor(std::log(map_range) / std::log(2.0f) + 0.00001f));
  c = std::max(c, 9);
  if (c > 15) c -= 7;
  return c;
}

}  // namespace maps
