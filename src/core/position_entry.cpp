/*
 * Checks typed positions and turns them into degrees, reporting a failure as a sentence for the
 * user and success as an empty string. The fixed-form checks share one routine and also serve the
 * free-form reader. That reader upper-cases the answer, takes a single part as a locator, and
 * tries two parts first as degrees and minutes, then as decimal degrees. Locators and decimals are
 * worked out east-positive and change sign only when stored, because the stored longitude is
 * west-positive.
 */
#include "core/position_entry.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/basic.h"

namespace core {
namespace {

// An empty text is not a number here. The cast matters because isdigit is undefined for negative
// char values.
bool Digits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

// Needs digits already checked, and has no overflow guard; the callers here pass three digits at
// most.
int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// DD(D)MM.mmH with `deg` degree digits, at most `max_deg` degrees.
std::string DegreesMinutesProblem(std::string_view t, int deg, int max_deg, std::string_view what,
                                  std::string_view hemispheres, std::string_view form) {
  const std::string shown = "\"" + std::string(t) + "\"";
  const std::string as = " (" + std::string(form) + ")";
  // The length is tested first, so the fixed indices below stay inside the text. With two degree
  // digits, 3918.40N has its point at index 4 and its letter at index 7.
  if (t.size() != size_t(deg) + 6 || !Digits(t.substr(0, deg + 2)) || t[deg + 2] != '.' ||
      !Digits(t.substr(deg + 3, 2)))
    return std::string(what) + " " + shown + " is not degrees and minutes" + as;
  const char h = char(std::toupper(static_cast<unsigned char>(t[deg + 5])));
  if (hemispheres.find(h) == std::string_view::npos)
    return std::string(what) + " " + shown + " must end in " + std::string(1, hemispheres[0]) +
           " or " + std::string(1, hemispheres[1]);
  const int degrees = Number(t.substr(0, deg));
  const int minutes = Number(t.substr(deg, 2));
  const int hundredths = Number(t.substr(deg + 3, 2));
  if (minutes >= 60) return std::string(what) + " " + shown + ": minutes must be below 60";
  // The limit itself is allowed but nothing past it: 9000.00N passes, 9000.01N does not.
  if (degrees > max_deg || (degrees == max_deg && (minutes != 0 || hundredths != 0)))
    return std::string(what) + " " + shown + " is beyond " + std::to_string(max_deg) + " degrees";
  return "";
}

// A decimal number with an optional sign; false when `s` is not one.
bool Decimal(std::string_view s, double& value) {
  if (s.empty()) return false;
  // from_chars reads a minus but refuses a leading plus.
  if (s[0] == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so 39.3X fails; isfinite turns away "inf" and "nan", which
  // from_chars accepts.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// A decimal degree value with an optional hemisphere letter after it; east and north positive.
bool SignedDegrees(std::string s, std::string_view positive, std::string_view negative,
                   double& value) {
  double sign = 1;
  if (!s.empty() && positive.find(s.back()) != std::string_view::npos) {
    s.pop_back();
  } else if (!s.empty() && negative.find(s.back()) != std::string_view::npos) {
    s.pop_back();
    sign = -1;
  }
  if (!Decimal(s, value)) return false;
  // A minus together with a south or west letter is refused, since it would be unclear which one
  // counts: 76.61W gives -76.61, but -76.61W fails.
  if (sign < 0 && value < 0) return false;
  value *= sign;
  return true;
}

// Expects upper-case letters and gives the middle of the square; `at` is written only on success.
// FM19LH: east is 5*20-180+1*2 = -78, plus 11/12 + 1/24, about -77.04; north is 12*10-90+9 = 39,
// plus 7/24 + 1/48 = 39.3125.
bool Locator(std::string_view s, LatLong& at) {
  if (s.size() != 4 && s.size() != 6) return false;
  const char a = s[0], b = s[1];
  if (a < 'A' || a > 'R' || b < 'A' || b > 'R') return false;
  if (!std::isdigit(static_cast<unsigned char>(s[2])) ||
      !std::isdigit(static_cast<unsigned char>(s[3])))
    return false;
  double east = (a - 'A') * 20.0 - 180 + (s[2] - '0') * 2.0;
  double north = (b - 'A') * 10.0 - 90 + (s[3] - '0');
  if (s.size() == 6) {
    const char c = s[4], d = s[5];
    if (c < 'A' || c > 'X' || d < 'A' || d > 'X') return false;
    east += (c - 'A') / 12.0 + 1 / 24.0;
    north += (d - 'A') / 24.0 + 1 / 48.0;
  } else {
    // Four characters name a square 2 degrees wide and 1 high, so half of each leads to its
    // middle.
    east += 1;
    north += 0.5;
  }
  at = {float(north), float(-east)};
  return true;
}

}  // namespace

std::string LatitudeTextProblem(std::string_view t) {
  return DegreesMinutesProblem(t, 2, 90, "latitude", "NS", "DDMM.mmN");
}

std::string LongitudeTextProblem(std::string_view t) {
  return DegreesMinutesProblem(t, 3, 180, "longitude", "WE", "DDDMM.mmW");
}

// The longitude is looked at only when the latitude passes, so the first problem found is the one
// reported.
std::string PositionTextProblem(std::string_view t) {
  if (t.size() != 18) return "a position is DDMM.mmN/DDDMM.mmW";
  std::string p = LatitudeTextProblem(t.substr(0, 8));
  if (p.empty()) p = LongitudeTextProblem(t.substr(9, 9));
  return p;
}

PositionAnswer ReadPositionAnswer(std::string_view answer) {
  PositionAnswer r;
  const std::string text = Upper(std::string(Trim(answer)));
  // An empty answer is no error: `problem` stays empty too, so callers must look at `given` before
  // using `at`.
  if (text.empty()) return r;
  r.given = true;
  // Two parts, between a blank, a slash or a comma; one part is a locator.
  std::string first, second;
  size_t cut = text.find_first_of(" /,");
  if (cut == std::string::npos) {
    if (Locator(text, r.at)) return r;
    r.problem = "\"" + text + "\" is no grid square; give latitude and longitude";
    return r;
  }
  first = std::string(Trim(std::string_view(text).substr(0, cut)));
  second = std::string(Trim(std::string_view(text).substr(cut + 1)));
  // The cut falls on the first separator, so "39.31 , -76.61" leaves ", -76.61" here and the extra
  // marks have to go.
  while (!second.empty() && (second[0] == ',' || second[0] == '/' || second[0] == ' '))
    second.erase(0, 1);
  if (second.find_first_of(" /,") != std::string::npos) {
    r.problem = "give two values: latitude and longitude";
    return r;
  }
  // The position text of the station's own lines.
  if (first.size() == 8 && first[4] == '.' && second.size() == 9 && second[5] == '.') {
    // Once the shape matches, a failed check ends the reading with its own reason instead of
    // trying decimal degrees.
    r.problem = LatitudeTextProblem(first);
    if (r.problem.empty()) r.problem = LongitudeTextProblem(second);
    if (r.problem.empty()) r.at = {LatitudeFromText(first), LongitudeFromText(second)};
    return r;
  }
  double north = 0, east = 0;
  if (!SignedDegrees(first, "N", "S", north) || !SignedDegrees(second, "E", "W", east)) {
    r.problem =
        "\"" + text + "\" is not latitude and longitude (3918.40N 07636.52W or 39.31 -76.61)";
    return r;
  }
  // This also catches mixed forms: "3918.40N 76.61W" is read as decimals and refused as 3918.4
  // degrees.
  if (std::fabs(north) > 90) {
    r.problem = "latitude " + first + " is beyond 90 degrees";
    return r;
  }
  if (std::fabs(east) > 180) {
    r.problem = "longitude " + second + " is beyond 180 degrees";
    return r;
  }
  r.at = {float(north), float(-east)};
  return r;
}

}  // namespace core
