// The small text and number operations that the station's formats are written in: substring
// by 1-based position, search from a start position returning 0 when absent, the number
// reading rule, the number text with its leading blank, round half to even and floor.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace core {

// Case-blind "starts with" for an upper-case prefix.
bool StartsWithNoCase(std::string_view s, std::string_view upper_prefix);

// Characters from 1-based position `start`, at most `length` of them; empty when start is past
// the end. A start below 1 is taken as 1.
// Inline: every format calls these many times a line.
inline std::string_view Mid(std::string_view s, int start, int length = 1 << 30) {
  if (start < 1) start = 1;
  if (length <= 0 || size_t(start) > s.size()) return {};
  return s.substr(size_t(start - 1), size_t(length));
}
inline std::string_view Left(std::string_view s, int length) {
  if (length <= 0) return {};
  return s.substr(0, size_t(length));
}
inline std::string_view Right(std::string_view s, int length) {
  if (length <= 0) return {};
  if (size_t(length) >= s.size()) return s;
  return s.substr(s.size() - size_t(length));
}

// 1-based position of `needle` in `s` at or after `start` (1-based); 0 when absent. An empty
// needle is found at `start` when start lies within s (or just past its end).
inline int Instr(int start, std::string_view s, std::string_view needle) {
  if (start < 1) start = 1;
  if (size_t(start) > s.size() + 1) return 0;
  if (needle.empty()) return size_t(start) <= s.size() ? start : 0;
  // One character, the common case, is one memchr.
  size_t pos =
      needle.size() == 1 ? s.find(needle[0], size_t(start - 1)) : s.find(needle, size_t(start - 1));
  return pos == std::string_view::npos ? 0 : int(pos) + 1;
}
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
