#include "features/phg.h"

#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "features/features.h"
#include "maps/geometry.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "symbols/symbols.h"

namespace features {

namespace {

namespace pos = stations::position;

// Statute miles in a degree of latitude.
constexpr float kMilesPerDegree = 69.05f;

// A figure held within 0..9 before it becomes an integer, so that no answer (huge, negative or
// not a number at all) can give anything but one digit.
int Digit(float value) {
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 9) return 9;
  return int(core::IntFloor(value));
}

// The answer to one of the questions as a number; an answer without a digit (empty, or typed
// by mistake) takes the default the question offers.
float Answer(Env& env, std::string_view prompt, float default_value) {
  const std::string answer = env.frame().Ask(prompt);
  for (char c : answer) {
    if (c >= '0' && c <= '9') return float(core::Val(answer));
  }
  return default_value;
}

// The circle of `miles` round (cx, cy) in screen pixels, round on the display whatever the
// screen mode, with its centre moved a third of the range towards `direction` (eighths of
// the circle from north; 0 omnidirectional).
void RangeCircle(Env& env, float cx, float cy, float miles, int direction, int colour) {
  const maps::MapView& view = env.map_view();
  const maps::Projection& p = view.projection();
  const float across = miles / kMilesPerDegree * p.s * maps::kPixelAspect;  // horizontal px
  const float up = miles / kMilesPerDegree * p.s * p.v;                     // vertical px
  if (!(across >= 1) || across > 8000) return;
  if (direction >= 1 && direction <= 8) {
    const float a = float(direction) * 45 / 57.2958f;
    cx += std::sin(a) * across / 3;
    cy -= std::cos(a) * up / 3;
  }
  if (std::fabs(cx) > 8000 || std::fabs(cy) > 8000) return;
  const double aspect = double(up) / double(across);
  const float r = aspect <= 1 ? across : up;
  env.screen().Circle(int(std::lround(cx)), int(std::lround(cy)), int(std::lround(r)), colour, 0, 0,
                      aspect);
}

// The colour of a DFS circle by its strength: dark red for "not heard", then blue, green,
// yellow and light red as the signal grows stronger.
int StrengthColour(int strength) {
  static constexpr int kColours[10] = {4, 1, 9, 9, 10, 10, 14, 14, 12, 12};
  return kColours[strength < 0 ? 0 : (strength > 9 ? 9 : strength)];
}

}  // namespace

std::string_view ToString(PhgKind kind) { return kind == PhgKind::kDfs ? "DFS" : "PHG"; }

int PowerDigit(float watts) { return Digit(watts > 0 ? std::sqrt(watts) : 0); }

int HeightDigit(float feet) {
  if (!(feet > 0)) return 0;
  return Digit(float(core::IntFloor(std::log2(double(feet) / 10) + 0.5)));
}

int GainDigit(float db) { return Digit(db); }

int DirectionDigit(float degrees) {
  if (!(degrees >= 1)) return 0;
  // A full turn more names the same direction; 360 itself is north.
  if (degrees > 360) degrees = std::fmod(degrees, 360.0f);
  if (degrees == 0) degrees = 360;
  return Digit(float(core::IntFloor(degrees / 45 + 0.5)));
}

int StrengthDigit(float strength) { return Digit(strength); }

std::string PhgText(PhgKind kind, int first, int height, int gain, int direction) {
  std::string text(ToString(kind));
  for (int d : {first, height, gain, direction}) text += char('0' + (d < 0 ? 0 : d > 9 ? 9 : d));
  return text;
}

void WritePhg(core::Line80& line, std::string_view text) {
  if (line.At(pos::kSymbolCode.column) == 'l') return;
  const std::string_view head = line.Get(pos::kExtension.column, 3);
  if (head != "PHG" && head != "DFS" && line.At(pos::kCourseSpeedSeparator.column) != '/') {
    // Make room: the comment moves on by the text and its "/".
    const std::string moved(line.Get(pos::kExtension.column, 80));
    line.Overwrite(pos::kComment.column + 1, moved);
  }
  line.Set(pos::kExtension, text);
  line.SetAt(pos::kComment.column, '/');
}

PhgFigures FindPhg(const core::Line80& line, PhgKind kind) {
  PhgFigures f;
  const int p = core::Instr(pos::kExtension.column, line.view(), ToString(kind));
  if (p == 0) return f;
  const std::string_view digits = line.Get(p + 3, 4);
  if (digits.size() != 4) return f;
  for (char c : digits) {
    if (c < '0' || c > '9') return f;
  }
  f.found = true;
  f.first = digits[0] - '0';
  f.height = digits[1] - '0';
  f.gain = digits[2] - '0';
  f.direction = digits[3] - '0';
  return f;
}

float PhgRangeMiles(int power_digit, int height_digit, int gain_digit) {
  const float watts = float(power_digit * power_digit);
  const float feet = 10 * std::ldexp(1.0f, height_digit);
  const float gain = std::pow(10.0f, float(gain_digit) / 10);
  return std::sqrt(2 * feet * std::sqrt(watts / 10 * gain / 2));
}

float DfsRangeMiles(int strength, int height_digit, int gain_digit) {
  const float feet = 10 * std::ldexp(1.0f, height_digit);
  const float gain = std::pow(10.0f, float(gain_digit) / 10);
  const float coverage = std::sqrt(2 * feet * std::sqrt(gain / 2));
  if (strength <= 0) return coverage;
  return coverage * float(10 - (strength > 9 ? 9 : strength)) / 10;
}

void PhgEntry(Env& env, PhgKind kind, core::Line80& line) {
  int first = 0;
  if (kind == PhgKind::kPhg) {
    first = PowerDigit(Answer(env, "Enter your transmitter power in watts (10)", 10));
  } else {
    first = StrengthDigit(Answer(env, "Enter relative signal strength 0-9 (0 means not heard)", 0));
  }
  const int height =
      HeightDigit(Answer(env, "Enter your antenna Height-Above-Average-Terrain in feet (20)", 20));
  const int gain = GainDigit(Answer(env, "Enter your antenna GAIN in dB (3)", 3));
  const int direction = DirectionDigit(
      Answer(env, "Enter the direction of your best horizon (0=omni, 360=north, etc)", 0));
  WritePhg(line, PhgText(kind, first, height, gain, direction));
}

void PhgCircles(Env& env, int row, float x, float y) {
  const DfState& df = env.features().df;
  const core::Line80& line = env.db().position_line(row);
  if (df.dfs_pass) {
    const PhgFigures f = FindPhg(line, PhgKind::kDfs);
    if (f.found) {
      RangeCircle(env, x, y, DfsRangeMiles(f.first, f.height, f.gain), f.direction,
                  StrengthColour(f.first));
    }
    return;
  }
  if (env.symbols().symbols().phg_plot == symbols::PhgPlot::kOff) return;
  const PhgFigures f = FindPhg(line, PhgKind::kPhg);
  if (f.found) {
    RangeCircle(env, x, y, PhgRangeMiles(f.first, f.height, f.gain), f.direction, 11);
  }
}

void StartPhgPlot(Env& env) {
  const std::string key = env.frame().Menu("PwrHtGn PLOT:  Circles-only, With-stations, Off");
  symbols::PhgPlot& plot = env.symbols().symbols().phg_plot;
  if (key == "C") plot = symbols::PhgPlot::kCirclesOnly;
  if (key == "W") plot = symbols::PhgPlot::kWithStations;
  if (key == "O") plot = symbols::PhgPlot::kOff;
}

void PlotModesOff(Env& env) {
  DfState& df = env.features().df;
  env.symbols().symbols().phg_plot = symbols::PhgPlot::kOff;
  df.dfs_plot = DfsPlot::kOff;
  df.dfs_pass = false;
}

}  // namespace features
