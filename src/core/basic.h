// The small text and number operations that the station's formats are written in: substring
// by 1-based position, search from a start position returning 0 when absent, the number
// reading rule, the number text with its leading blank, round half to even and floor.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace core {

// Case-blind "starts with" for an upper-case prefix (not empty). The first character, which
// most texts already differ in, is compared inline.
bool StartsWithNoCaseRest(std::string_view s, std::string_view upper_prefix);
inline bool StartsWithNoCase(std::string_view s, std::string_view upper_prefix) {
  if (s.empty() || upper_prefix.empty()) return upper_prefix.empty();
  char c = s[0];
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return c == upper_prefix[0] && StartsWithNoCaseRest(s, upper_prefix);
}

// Characters from 1-based position `start`, at most `length` of them; empty when start is past
// the end. A start below 1 is taken as 1.
// Inline: every format calls these many times a line.
// The checks are made here once, so the views are built without the library's own again.
inline std::string_view Mid(std::string_view s, int start, int length = 1 << 30) {
  if (start < 1) start = 1;
  if (length <= 0 || size_t(start) > s.size()) return {};
  const size_t at = size_t(start - 1), rest = s.size() - at;
  return std::string_view(s.data() + at, size_t(length) < rest ? size_t(length) : rest);
}
// Whether the characters from 1-based position `start` are `text`: Mid(s, start, text.size())
// == text, compared in place (a literal's length is then known where it is compared).
inline bool MidIs(std::string_view s, int start, std::string_view text) {
  if (text.empty()) return true;
  if (start < 1) start = 1;
  const size_t at = size_t(start - 1);
  return at <= s.size() && text.size() <= s.size() - at &&
         __builtin_memcmp(s.data() + at, text.data(), text.size()) == 0;
}
inline std::string_view Left(std::string_view s, int length) {
  if (length <= 0) return {};
  return std::string_view(s.data(), size_t(length) < s.size() ? size_t(length) : s.size());
}
inline std::string_view Right(std::string_view s, int length) {
  if (length <= 0) return {};
  if (size_t(length) >= s.size()) return s;
  return std::string_view(s.data() + s.size() - size_t(length), size_t(length));
}

// 1-based position of `needle` in `s` at or after `start` (1-based); 0 when absent. An empty
// needle is found at `start` when start lies within s (or just past its end).
inline int Instr(int start, std::string_view s, std::string_view needle) {
  if (start < 1) start = 1;
  if (size_t(start) > s.size() + 1) return 0;
  if (needle.empty()) return size_t(start) <= s.size() ? start : 0;
  if (needle.size() == 1) {
    // One character, the common case: a few are looked at in place, more in one memchr.
    const size_t from = size_t(start - 1);
    if (s.size() - from <= 8) {
      for (size_t i = from; i < s.size(); ++i)
        if (s[i] == needle[0]) return int(i) + 1;
      return 0;
    }
    const size_t pos = s.find(needle[0], from);
    return pos == std::string_view::npos ? 0 : int(pos) + 1;
  }
  const size_t pos = s.find(needle, size_t(start - 1));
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
// The text without trailing (RTrim) or leading (LTrim) blanks.
// A text that does not end in a blank, most of those trimmed, is answered inline.
std::string_view RTrimBlanks(std::string_view s);
inline std::string_view RTrim(std::string_view s) {
  return s.empty() || s.back() != ' ' ? s : RTrimBlanks(s);
}
std::string_view LTrim(std::string_view s);
// Whether `text` is `padded` without its trailing blanks (a blank-padded setting compared with a
// field read from a line): most texts differ in their first character already.
inline bool EqualsTrimmed(std::string_view text, std::string_view padded) {
  if (!text.empty() && (padded.empty() || text[0] != padded[0])) return false;
  if (text.size() > padded.size() || padded.substr(0, text.size()) != text) return false;
  return RTrim(padded).size() == text.size();
}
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
