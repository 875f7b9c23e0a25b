// Power, height, gain and directivity: the PHG text a station advertises its coverage with, the
// DFS text of an omnidirectional direction finder (signal strength in place of the power), the
// entry of either into a position line, and the range circles the map draws from them.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"
#include "features/env.h"

namespace features {

enum class PhgKind { kPhg, kDfs };
std::string_view ToString(PhgKind kind);  // "PHG", "DFS"

// The digits, each held within 0..9 whatever the answer was (negative, huge or not a number).
// Power: INT(sqrt(watts)), the power being the digit squared.
int PowerDigit(float watts);
// Height: INT(log2(feet / 10) + 0.5), the height being 10 x 2^digit feet; heights so low that
// the figure would be negative (below about 7 feet) get 0 as well.
int HeightDigit(float feet);
// Gain in whole dB.
int GainDigit(float db);
// The best direction in eighths of the circle: 0 omnidirectional, 2 east, 8 north.
int DirectionDigit(float degrees);
// Relative signal strength: 0 not heard, 9 strongest.
int StrengthDigit(float strength);

// "PHG" or "DFS" and the four digits.
std::string PhgText(PhgKind kind, int first, int height, int gain, int direction);

// Writes a PHG or DFS text with its "/" into columns 38-45, first moving what stands from
// column 38 to column 46 unless the line already carries such a text or a course and speed
// there. Area objects ("l") carry their shape in those columns and are left alone.
void WritePhg(core::Line80& line, std::string_view text);

// The figures of a PHG or DFS text found from column 38 of a line.
struct PhgFigures {
  bool found = false;
  int first = 0;  // power or strength digit
  int height = 0, gain = 0, direction = 0;
};
PhgFigures FindPhg(const core::Line80& line, PhgKind kind);

// The range of a station in miles from its digits: sqrt(2 x height x sqrt(power / 10 x gain
// / 2)), power in watts, height in feet, gain as a ratio.
float PhgRangeMiles(int power_digit, int height_digit, int gain_digit);
// The circle of a DFS report in miles: the receiving station's coverage for a 10 W signal, the
// hunted transmitter lying within it (closer the stronger it was heard) or, not heard, outside.
float DfsRangeMiles(int strength, int height_digit, int gain_digit);

// The entry of a PHG (power question) or DFS (strength question) text into a line.
void PhgEntry(Env& env, PhgKind kind, core::Line80& line);

// Station plotting: the PHG circle of a station drawn at (x, y) while the PHG plot is on, and
// its DFS circle while the DFS reports are drawn in their order.
void PhgCircles(Env& env, int row, float x, float y);
// PLOTS PwrHtGn: choose the PHG plot of the coming redraws.
void StartPhgPlot(Env& env);
// A replay starts: the PHG and DFS plots are switched off.
void PlotModesOff(Env& env);

}  // namespace features
