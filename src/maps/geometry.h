// The map's geometry as small pure functions: the flat latitude/longitude projection, the
// range rules, the perspective bend, the Maidenhead locator, great-circle distance and bearing,
// framing a set of positions and the auto-track recentring.
//
// Angles are decimal degrees in single precision; longitude is west-positive everywhere in the
// map code (76.5 W is +76.5, east longitudes are negative).
#pragma once

#include <optional>
#include <span>
#include <string>

namespace maps {

// What Xval and Yval give for a point far outside the view.
constexpr float kFarOff = 20000;
// 480 / 350: the pixel aspect of the 640 x 350 screen.
constexpr float kPixelAspect = 1.3714286f;
// Degrees per radian as the map code has always used it for the view's cosine.
constexpr float kDegPerRadView = 57.296f;

constexpr float kMaxRange = 8192;
constexpr float kMinRange = 0.125f;
constexpr float kMinRangeDetailed = 0.03125f;
// Maps of this many units per degree or more may be viewed below kMinRange.
constexpr float kDetailedScale = 2400;

// The scales of one redraw: fixed between redraws.
struct Projection {
  float centre_lat = 0;
  float centre_lon = 0;
  float range = 64;
  float cos_lat = 1;        // cos(centre latitude)
  float s = 10000.0f / 64;  // pixels per degree of latitude before the vertical factor
  float k = kPixelAspect;   // horizontal factor: aspect x cos_lat
  float v = 1;              // vertical factor of the screen mode (1, or 4/7 at 200 lines)
  float yc = 175;           // vertical centre of the screen mode
  float vertical_ppd() const { return s * v; }
};

Projection MakeProjection(float centre_lat, float centre_lon, float range, float v, float yc);

// Longitude -> x and latitude -> y; +-kFarOff for points more than two ranges (taken as
// degrees) from the centre.
float Xval(const Projection& p, float lon);
float Yval(const Projection& p, float lat);
// The same formulas without the far-off test.
float XvalExact(const Projection& p, float lon);
float YvalExact(const Projection& p, float lat);

// The exact inverse of the projection: the position under a screen pixel.
float LonAtX(const Projection& p, float x);
float LatAtY(const Projection& p, float y);

// Round a range down to a power of two (exact powers stay). Non-positive ranges give kMinRange.
float PowerOfTwoBelow(float range);
// The clamp of every redraw: at most kMaxRange; at least kMinRange, or kMinRangeDetailed when
// the map shown has a scale of kDetailedScale or more.
float ClampRange(float range, float map_scale);
// The zoom bar: the range factor of a click at x.
float ZoomBarFactor(int x);

// The tilted view: y' = A / (B - y) + yc, x' = 640 - y' (320 / yc) + (y' - yc) x / yc.
struct Perspective {
  float a = 0, b = 0, yc = 175;
  static Perspective For(float v, float yc);
  void Bend(float& x, float& y) const;
};

// Six-character Maidenhead locator of a position (longitude west-positive).
std::string Locator(float lat, float lon_w);

struct DistanceBearing {
  float distance_nm = 0;  // nautical miles
  float bearing_deg = 0;  // true, 0..360
};
// Great-circle distance and initial bearing from (lat0, lon0) to (lat1, lon1).
DistanceBearing GreatCircle(float lat0, float lon0, float lat1, float lon1);

struct View {
  float lat = 0, lon = 0, range = 0;
};
struct LatLon {
  float lat = 0, lon = 0;
};
// The view that frames every position (positions at 0 latitude or longitude are left out).
// Empty when fewer than two stations are counted, or when none of them has a position.
std::optional<View> FitView(int station_count, std::span<const LatLon> positions);

// Auto-track: the centre moved just enough that the station lies within the inner frame of the
// view; false when it already did.
bool RecentreOn(const Projection& p, float station_lat, float station_lon, float& centre_lat,
                float& centre_lon);

// The colour of a map's box in the border display: one colour per power of two of its range,
// cycling through 9..15.
int BorderColour(float map_range);

// The range readout of the scale box: "Nmile" or "KiloM" and four characters, or "Km" and a
// five-digit number; always kScaleBoxColumns wide.
constexpr int kScaleBoxColumns = 9;
std::string ScaleBoxText(float range, bool metric);
// The scale bar text at the bottom, kScaleBarColumns wide: a blank, the arrows with the range
// and its unit in at most kScaleBarInside columns, and blanks.
constexpr int kScaleBarColumns = 25;
constexpr int kScaleBarInside = 23;
std::string ScaleBarText(float range, bool metric);

}  // namespace maps
