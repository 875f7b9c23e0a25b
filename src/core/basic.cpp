#include "core/basic.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

namespace {

// The characters Val reads, written out for strtod: the long numbers only.
double ValByLibrary(std::string_view s) {
  char buf[64];
  size_t n = 0;
  bool point = false, sign_allowed = true;
  for (char c : s) {
    if (c == ' ') continue;
    if (sign_allowed && (c == '+' || c == '-')) {
      if (n < sizeof buf - 1) buf[n++] = c;
    } else if (c >= '0' && c <= '9') {
      if (n < sizeof buf - 1) buf[n++] = c;
    } else if (c == '.' && !point) {
      if (n < sizeof buf - 1) buf[n++] = c;
      point = true;
    } else {
      break;
    }
    sign_allowed = false;
  }
  buf[n] = 0;
  return std::strtod(buf, nullptr);
}

}  // namespace

double Val(std::string_view s) {
  // Blanks are ignored anywhere; an optional sign, digits and one decimal point are read up to
  // the first other character.
  bool point = false, sign_allowed = true, negative = false;
  // The digits as an integer and how many follow the point, for the short numbers the rows hold.
  uint64_t mantissa = 0;
  int digit_count = 0, fraction_digits = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + uint64_t(c - '0');
      ++digit_count;
      fraction_digits += point;
    } else if (c == ' ') {
      continue;
    } else if (sign_allowed && (c == '+' || c == '-')) {
      negative = c == '-';
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    sign_allowed = false;
  }
  if (digit_count == 0) return 0.0;
  // Up to 15 digits the integer is exact in a double, and so is a power of ten up to 1e22: one
  // division then rounds once, to the same nearest double the C library's conversion gives,
  // without its locale and its general machinery.
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digit_count <= 15) {
    double value = double(mantissa);
    if (fraction_digits > 0) value /= kPowersOfTen[fraction_digits];
    return negative ? -value : value;
  }
  return ValByLibrary(s);
}

std::string NumTextTrim(double value) {
  float f = float(value);
  if (f == 0.0f) return "0";
  char buf[64];
  float a = std::fabs(f);
  std::to_chars_result r;
  bool sci = a >= 1e7f || a < 1e-7f;
  if (sci) {
    r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  }
  std::string s(buf, r.ptr);
  if (sci) {
    for (char& c : s)
      if (c == 'e') c = 'E';
  }
  // The old number text drops the zero before the decimal point: .5, -.25
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string NumText(double value) {
  std::string s = NumTextTrim(value);
  return s[0] == '-' ? s : " " + s;
}

namespace {

// A whole number as a long; values beyond its range are held at its ends and NaN reads as 0,
// so that a hostile or absurd number can never make the conversion undefined.
long ToLong(double whole) {
  if (std::isnan(whole)) return 0;
  constexpr double kLimit = 9.2e18;  // just inside the range of a 64-bit long
  if (whole >= kLimit) return long(kLimit);
  if (whole <= -kLimit) return -long(kLimit);
  return long(whole);
}

}  // namespace

long RoundHalfEven(double x) { return ToLong(std::nearbyint(x)); }

long IntFloor(double x) { return ToLong(std::floor(x)); }

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

std::string_view RTrimBlanks(std::string_view s) {
  size_t n = s.size();
#if defined(__SSE2__)
  // Rows end in long runs of blanks: those go sixteen at a time, and the last non-blank of the
  // sixteen that hold one is the highest bit of their mask.
  const __m128i blanks = _mm_set1_epi8(' ');
  while (n >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + n - 16));
    const unsigned others = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks))) & 0xffffu;
    if (others != 0) return std::string_view(s.data(), n - 16 + size_t(32 - __builtin_clz(others)));
    n -= 16;
  }
#endif
  // Eight at a time without the vector unit, and for the rest of a short text.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
  while (n >= 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + n - 8, sizeof word);
    const uint64_t differs = word ^ kEightBlanks;
    if (differs != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        // The last character is the word's highest byte: the blanks before the end are the
        // high bytes that match, so the last eight need no loop either.
        return std::string_view(s.data(), n - size_t(__builtin_clzll(differs)) / 8);
      }
      break;
    }
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string_view(s.data(), n);
}

std::string_view LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string_view Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Pad(std::string_view s, int width) {
  if (width <= 0) return {};
  std::string r(s.substr(0, size_t(width)));
  r.resize(size_t(width), ' ');
  return r;
}

std::string PadLeft(std::string_view s, int width) {
  if (width <= 0) return {};
  if (s.size() >= size_t(width)) return std::string(s.substr(s.size() - size_t(width)));
  return std::string(size_t(width) - s.size(), ' ') + std::string(s);
}

std::string ZeroPad(long value, int width) {
  // The magnitude as unsigned, so that the smallest long has one too.
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
  std::string digits = std::to_string(magnitude);
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

bool StartsWithNoCaseRest(std::string_view s, std::string_view upper_prefix) {
  if (s.size() < upper_prefix.size()) return false;
  for (size_t i = 1; i < upper_prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != upper_prefix[i]) return false;
  }
  return true;
}

}  // namespace core
