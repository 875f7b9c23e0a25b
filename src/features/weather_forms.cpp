/*
 * Turns typed weather answers and lines of the service file into the short texts that station rows
 * hold. The field functions read one answer, convert metric units where needed, and clamp before
 * padding, so an odd answer gives a field of normal length or an empty one. The temperature must
 * be converted first, as the dew point is compared with it in Fahrenheit. A service line is cut at
 * its slashes, and its parts are joined only after they pass the checks. No state is kept between
 * calls.
 */
#include "features/weather_forms.h"

#include <algorithm>

#include "core/basic.h"

namespace features {

namespace {

bool Empty(std::string_view answer) { return core::Trim(answer).empty(); }

// Digits of a whole number held within 0..10^width - 1, with leading zeros.
std::string Digits(double value, int width, long most) {
  // The number is floored before it is clamped, so -0.5 becomes -1 and then 0. Without the clamp,
  // 1200 would take four characters and push the following fields out of their columns.
  long n = core::IntFloor(value);
  return core::ZeroPad(std::clamp(n, 0L, most), width);
}

// A number right-aligned in 3 characters, as the temperature fields show it.
std::string Degrees3(long f) {
  // The clamp comes before the cut to 3 characters: 1000 becomes 999, where cutting alone would
  // leave "000".
  return std::string(core::Right(" " + core::NumText(double(std::clamp(f, -99L, 999L))), 3));
}

// A field of the service file is readable when it holds digits (a leading minus allowed) and
// nothing else.
bool Numeric(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!((c >= '0' && c <= '9') || (c == '-' && i == 0))) return false;
  }
  return true;
}

// Each control character is replaced by one blank, so the columns do not move.
std::string Printable(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return out;
}

}  // namespace

std::string WindDirectionField(std::string_view answer) {
  const double d = core::Val(answer);
  if (d > 360 || d < 0) return "000";
  return Digits(d, 3, 360);
}

std::string WindSpeedField(std::string_view answer, EntryUnits units) {
  double v = core::Val(answer);
  // Adding 0.5 before flooring rounds to the nearest mph: 100 km/h gives 62.61 and so 62.
  if (units == EntryUnits::kMetric) v = double(core::IntFloor(float(v) / 1.61f + 0.5f));
  return "/" + Digits(v, 3, 999);
}

long EntryFahrenheit(std::string_view answer, EntryUnits units) {
  double t = core::Val(answer);
  // The extra 0.5 rounds to the nearest degree, below zero too: 20 Celsius gives 68.5 and so 68,
  // -40 gives -39.5 and so -40.
  if (units == EntryUnits::kMetric) return core::IntFloor(float(t) * 1.8f + 32.5f);
  return core::IntFloor(t);
}

std::string TemperatureField(long fahrenheit) { return "/t" + Degrees3(fahrenheit); }

std::string DewPointField(std::string_view answer, long temperature_f, EntryUnits units) {
  if (Empty(answer)) return {};
  const long dew = EntryFahrenheit(answer, units);
  // Both values are whole Fahrenheit by now, so 19.9 against 20 Celsius counts as equal, 68 and
  // 68, and the field is left out.
  if (dew >= temperature_f) return {};
  return "/D" + Degrees3(dew);
}

std::string PrecipitationField(std::string_view answer) {
  std::string_view a = core::Trim(answer);
  if (a.empty()) return {};
  std::string prefix = "/R";
  if (a.back() == 'S' || a.back() == 's') {
    prefix = "s";
    a.remove_suffix(1);
    // An "S" with no number before it counts as no answer. "12S" gives "s012", and "12" gives
    // "/R012".
    if (core::Trim(a).empty()) return {};
  }
  return prefix + Digits(core::Val(a), 3, 999);
}

std::string PressureField(std::string_view answer) {
  if (Empty(answer)) return {};
  // The last four digits: 10132 tenths of a millibar are stored as 0132.
  const long n = std::max(core::IntFloor(core::Val(answer)), 0L);
  return "b" + core::ZeroPad(n % 10000, 4);
}

NwsObservation ReadNwsObservation(std::string_view line) {
  NwsObservation o;
  o.site = core::Pad(core::Left(line, 4), 4);
  o.time = Printable(core::Pad(core::Mid(line, 8, 4), 4));
  const int s1 = core::Instr(line, "/");
  const int s2 = s1 ? core::Instr(s1 + 1, line, "/") : 0;
  const int s3 = s2 ? core::Instr(s2 + 1, line, "/") : 0;
  // Each search starts behind the slash found before it, so s3 is 0 whenever the line has fewer
  // than three.
  if (!s3) {
    o.garbled = true;
  } else {
    const std::string_view t = core::Mid(line, s1 + 1, s2 - s1 - 1);
    const std::string_view d = core::Mid(line, s2 + 1, s3 - s2 - 1);
    const std::string_view dir = core::Mid(line, s3 + 1, 2);
    const std::string_view speed = core::Mid(line, s3 + 3, 2);
    const std::string_view pressure = core::Mid(line, s3 + 6, 3);
    const std::string temp_text = "/t" + std::string(core::Right("0" + std::string(t), 3));
    const std::string dew_text = "d" + std::string(core::Right("0" + std::string(d), 3));
    const std::string dir_text = std::string(dir) + "0/";
    const std::string speed_text = "0" + std::string(speed);
    const std::string pressure_text = "b" + std::string(pressure) + "0";
    // Implausible values sort after the limits; a direction of 360 stays plausible.
    o.garbled = dew_text > "d130" || temp_text > "/t130" || dir_text.substr(0, 3) > "360";
    // Text that is no number (missing, cut short, letters, 8-bit bytes) is no observation.
    if (!Numeric(t) || !Numeric(d) || !Numeric(dir) || dir.size() < 2 || !Numeric(speed) ||
        speed.size() < 2 || !Numeric(pressure) || pressure.size() < 3) {
      o.garbled = true;
    }
    if (!o.garbled) {
      // For "/72/65/2715 132" this gives "270/015/t072d065b1320/NWS data", which is 30 characters.
      o.weather = dir_text + speed_text + temp_text + dew_text + pressure_text + "/NWS data";
      o.weather.resize(std::min<size_t>(o.weather.size(), 33));
    }
  }
  if (o.garbled) o.weather = "NWS Wx garbled..." + std::string(19, ' ');
  return o;
}

std::string NwsStatusText(std::string_view line) {
  return Printable(core::Pad(core::Mid(line, 5, 3), 3)) + Printable(core::Mid(line, 13));
}

}  // namespace features
