/*
 * Decodes a bracketed locator into degrees, with west counted positive, then shifts the point by
 * an amount computed from the first four call characters. The text is laid over a template, the
 * field letters and square digits give a corner, and the sixth character decides between the two
 * precisions. The result stays kNone until the digit and range tests have passed.
 */
#include "decode/grid.h"

#include <cmath>

#include "core/basic.h"

namespace decode {

GridResult parseGdSq(std::string_view text, int s, std::string_view call) {
  GridResult r;
  // The locator overlaid on a template, so that a short text still has all eight characters.
  char t[9] = "[JJ55LL]";
  std::string_view given = core::Mid(text, s + 1, 8);
  for (size_t i = 0; i < given.size(); ++i) {
    char c = given[i];
    t[i] = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  }
  auto code = [&](int pos) { return float(static_cast<unsigned char>(t[pos - 1])); };
  auto call_code = [&](int pos) {
    return float(size_t(pos) <= call.size() ? static_cast<unsigned char>(call[size_t(pos - 1)])
                                            : ' ');
  };

  // For "[FN31]", F is 70 and N is 78, giving 80 west and 40 north; the digits then make it 74
  // west and 41 north.
  float longitude = 1480.0f - 20.0f * code(2);
  float latitude = 10.0f * code(3) - 740.0f;
  bool digits = t[3] >= '0' && t[3] <= '9' && t[4] >= '0' && t[4] <= '9';
  if (!digits) return r;
  longitude -= 2.0f * float(t[3] - '0');
  latitude += float(t[4] - '0');

  float c1 = call_code(1), c2 = call_code(2), c3 = call_code(3), c4 = call_code(4);
  GridPrecision precision;
  if (t[5] != ']') {
    longitude -= (5.0f * code(6) - 325.0f) / 60.0f + 0.02f;
    latitude += (code(7) - 65.0f) * 2.5f / 60.0f + 0.01f;
    longitude -= (c3 + c4 - 110.0f) / 1200.0f;
    latitude += (c1 + c2 - 110.0f) / 2400.0f;
    precision = GridPrecision::kSubsquare;
  } else {
    longitude += -0.5f - (c3 + c4 - 96.0f) / 32.0f;
    latitude += (c1 + c2 - 110.0f) / 96.0f;
    precision = GridPrecision::kSquare;
  }
  // Field letters have no test of their own: a leading Z starts the longitude at -320 and fails
  // here.
  if (!(std::fabs(latitude) < 90.0f && std::fabs(longitude) < 180.0f)) return r;

  r.precision = precision;
  r.text = core::LatLongString(latitude, longitude);
  r.text[6] = r.text[16] = ' ';
  if (precision == GridPrecision::kSquare) r.text[5] = r.text[15] = ' ';
  for (int i = 0; i < 4; ++i) r.locator[i] = t[1 + i];
  return r;
}

}  // namespace decode
