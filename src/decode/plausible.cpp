#include "decode/plausible.h"

#include <cstdint>

namespace decode {

namespace {

bool LetterOrDigit(char c) {
  // Setting the 20h bit makes each capital its small letter and no other byte a letter.
  const unsigned u = static_cast<unsigned char>(c);
  return u - '0' < 10 || (u | 0x20) - 'a' < 26;
}

// A number of the position text as core::Val reads it: blanks are passed over, and the digits
// make one integer divided once by the power of ten of those after the point (exact for these
// few digits, so the result is the nearest double, as Val's is).
struct Figure {
  uint32_t mantissa = 0;
  int digits = 0;
  int fraction_digits = 0;
  void Add(int digit, bool after_point) {
    mantissa = mantissa * 10 + uint32_t(digit);
    ++digits;
    fraction_digits += after_point;
  }
  float Value() const {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (digits == 0) return 0.0f;
    double value = double(mantissa);
    if (fraction_digits > 0) value /= kPowersOfTen[fraction_digits];
    return float(value);
  }
};

// The three figures of an angle as Val reads them: DD[D]MM.mm, its degrees and its MM.mm.
struct AngleFigures {
  float number = 0, degrees = 0, minutes = 0;
};

// DD[D]MM.mm followed by one of two hemisphere letters; false when anything is out of place
// or beyond `max_degrees` (with its minutes) or the minutes reach 60. The figures are read in the
// same pass.
bool PlausibleAngle(std::string_view text, int degree_digits, int max_degrees, char plus,
                    char minus, AngleFigures& figures) {
  const size_t n = size_t(degree_digits) + 6;  // degrees, MM.mm, hemisphere
  if (text.size() != n) return false;
  const char h = text[n - 1];
  const char hu = (h >= 'a' && h <= 'z') ? char(h - 32) : h;
  if (hu != plus && hu != minus) return false;
  const size_t point = size_t(degree_digits) + 2;
  if (text[point] != '.') return false;
  int degrees = 0, minutes = 0;
  bool beyond = false;  // a digit other than 0 after the degrees
  Figure number_figure, degree_figure, minute_figure;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (i == point) continue;
    const char c = text[i];
    // A blank stands for an ambiguous digit: read as 0, the least it can be, for the limits; the
    // figures pass over it.
    const bool blank = c == ' ';
    if (!blank && (c < '0' || c > '9')) return false;
    const int d = blank ? 0 : c - '0';
    const bool after_point = i > point;
    if (i < size_t(degree_digits)) {
      degrees = degrees * 10 + d;
      if (!blank) degree_figure.Add(d, false);
    } else {
      if (i < point) minutes = minutes * 10 + d;
      if (!blank) minute_figure.Add(d, after_point);
      beyond |= d != 0;
    }
    if (!blank) number_figure.Add(d, after_point);
  }
  if (minutes >= 60) return false;
  if (degrees > max_degrees) return false;
  // Exactly the pole or the date line: no minutes beyond it.
  if (degrees == max_degrees && beyond) return false;
  figures.number = number_figure.Value();
  figures.degrees = degree_figure.Value();
  figures.minutes = minute_figure.Value();
  return true;
}

// The value of the digit at `text[i]`, or more than 9 when it is none.
inline unsigned DigitAt(const char* text, int i) { return unsigned(uint8_t(text[i])) - '0'; }

// The same test for the usual text, every digit written: the degrees, the whole minutes and the
// hundredths each read at once. Anything else (a blank, a stray character) goes the long way,
// which gives the verdict and the figures of every text.
template <int kDegreeDigits>
bool PlausibleAngleOf(std::string_view text, int max_degrees, char plus, char minus,
                      AngleFigures& figures) {
  constexpr int n = kDegreeDigits + 6;
  constexpr int point = kDegreeDigits + 2;
  if (text.size() == size_t(n)) {
    const char* t = text.data();
    // The first eight characters at once: every one but the point a digit (the point, and the
    // latitude's hemisphere letter, tested as "0"). A byte is a digit when its high half is 3
    // and adding 6 leaves it so.
    constexpr uint64_t kZeros = 0x3030303030303030u, kHigh = 0xF0F0F0F0F0F0F0F0u;
    constexpr uint64_t kSixes = 0x0606060606060606u;
    unsigned char not_digits[8] = {};
    not_digits[point] = 0xFF;
    if (n == 8) not_digits[7] = 0xFF;
    uint64_t word, mask;
    __builtin_memcpy(&word, t, sizeof word);
    __builtin_memcpy(&mask, not_digits, sizeof mask);
    word = (word & ~mask) | (kZeros & mask);
    const bool digits = (word & kHigh) == kZeros && ((word + kSixes) & kHigh) == kZeros;
    const char h = t[n - 1];
    const char hu = (h >= 'a' && h <= 'z') ? char(h - 32) : h;
    if (digits && t[point] == '.' && (hu == plus || hu == minus)) {
      unsigned degrees = 0;
      for (int i = 0; i < kDegreeDigits; ++i) degrees = degrees * 10 + DigitAt(t, i);
      const unsigned whole = DigitAt(t, kDegreeDigits) * 10 + DigitAt(t, kDegreeDigits + 1);
      if (whole >= 60 || degrees > unsigned(max_degrees)) return false;
      const unsigned minutes = whole * 100 + DigitAt(t, point + 1) * 10 + DigitAt(t, point + 2);
      if (degrees == unsigned(max_degrees) && minutes != 0) return false;
      // As Figure::Value has them: the hundredths divided once.
      figures.number = float(double(degrees * 10000 + minutes) / 1e2);
      figures.degrees = float(degrees);
      figures.minutes = float(double(minutes) / 1e2);
      return true;
    }
  }
  return PlausibleAngle(text, kDegreeDigits, max_degrees, plus, minus, figures);
}

}  // namespace

bool IsStationCall(std::string_view call) {
  if (!call.empty() && call.back() == '*') call.remove_suffix(1);
  // Letters and digits only, in one pass, but for one dash: one to nine of them before it and
  // one or two after it (the SSID).
  size_t dash = std::string_view::npos;
  for (size_t i = 0; i < call.size(); ++i) {
    if (call[i] == '-' && dash == std::string_view::npos) {
      dash = i;
    } else if (!LetterOrDigit(call[i])) {
      return false;
    }
  }
  const size_t base = dash == std::string_view::npos ? call.size() : dash;
  if (base == 0 || base > 9) return false;
  const size_t ssid = dash == std::string_view::npos ? 1 : call.size() - dash - 1;
  return ssid >= 1 && ssid <= 2;
}

bool IsPlausiblePosition(std::string_view latitude, std::string_view longitude,
                         stations::RowPlace* place) {
  AngleFigures lat, lon;
  if (!PlausibleAngleOf<2>(latitude, 90, 'N', 'S', lat) ||
      !PlausibleAngleOf<3>(longitude, 180, 'E', 'W', lon)) {
    return false;
  }
  if (place) {
    *place = stations::PlaceFromFigures(lat.number, lat.degrees, lat.minutes, latitude.back(),
                                        lon.number, lon.degrees, lon.minutes, longitude.back());
  }
  return true;
}

}  // namespace decode
