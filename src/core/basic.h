// The small text and number operations that the station's formats are written in: substring
// by 1-based position, search from a start position returning 0 when absent, the number
// reading rule, the number text with its leading blank, round half to even and floor.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace core {

// Characters from 1-based position `start`, at most `length` of them; empty when start is past
// the end. A start below 1 is taken as 1.
std::string_view Mid(std::string_view s, int start, int length = 1 << 30);
std::string_view Left(std::string_view s, int length);
std::string_view Right(std::string_view s, int length);

// 1-based position of `needle` in `s` at or after `start` (1-based); 0 when absent. An empty
// needle is found at `start` when start lies within s (or just past its end).
int Instr(int start, std::string_view s, std::string_view needle);
inline int Instr(std::string_view s, std::string_view needle) { return Instr(1, s, needle); }

// The number-reading rule of every fixed-column format: blanks are ignored, an optional sign,
// digits and one decimal point are read up to the first other character; no digits reads as 0.
double Val(std::string_view s);

// The number text: the shortest decimal form of a single-precision value, with a leading blank
// when not negative ("5" -> " 5", -5 -> "-5", 0.5 -> " .5", 1e7 -> " 1E+07").
std::string NumText(double value);
// The same without the leading blank (the text that digits-only fields take).
std::string NumTextTrim(double value);

// Nearest integer, halves going to the even neighbour.
long RoundHalfEven(double x);
// Largest integer not above x.
long IntFloor(double x);
// Sign: -1, 0 or 1.
inline int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Upper-case ASCII copy.
std::string Upper(std::string_view s);
// Copy without trailing (RTrim) or leading (LTrim) blanks.
std::string_view RTrim(std::string_view s);
std::string_view LTrim(std::string_view s);
std::string_view Trim(std::string_view s);
// Text padded with blanks or cut to exactly `width` characters.
std::string Pad(std::string_view s, int width);
// Text right-aligned in `width` characters (cut on the left when longer).
std::string PadLeft(std::string_view s, int width);
// Number with leading zeros to `width` digits (negative numbers keep their sign first).
std::string ZeroPad(long value, int width);

// Seconds between two clock readings (seconds since midnight), as every timer of the station
// compares them: the absolute difference, so a clock that falls back at midnight makes a wait
// due at once rather than never.
inline float Since(float now, float then) { return std::fabs(now - then); }

}  // namespace core
