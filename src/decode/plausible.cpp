#include "decode/plausible.h"

namespace decode {

namespace {

bool LetterOrDigit(char c) {
  // Setting the 20h bit makes each capital its small letter and no other byte a letter.
  const unsigned u = static_cast<unsigned char>(c);
  return u - '0' < 10 || (u | 0x20) - 'a' < 26;
}

// DD[D]MM.mm followed by one of two hemisphere letters; false when anything is out of place
// or beyond `max_degrees` (with its minutes) or the minutes reach 60.
bool PlausibleAngle(std::string_view text, int degree_digits, int max_degrees, char plus,
                    char minus) {
  const size_t n = size_t(degree_digits) + 6;  // degrees, MM.mm, hemisphere
  if (text.size() != n) return false;
  const char h = text[n - 1];
  const char hu = (h >= 'a' && h <= 'z') ? char(h - 32) : h;
  if (hu != plus && hu != minus) return false;
  if (text[size_t(degree_digits) + 2] != '.') return false;
  int degrees = 0, minutes = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (i == size_t(degree_digits) + 2) continue;
    const char c = text[i];
    // A blank stands for an ambiguous digit: read as 0, the least it can be.
    if (c != ' ' && (c < '0' || c > '9')) return false;
    const int d = c == ' ' ? 0 : c - '0';
    if (i < size_t(degree_digits))
      degrees = degrees * 10 + d;
    else if (i < size_t(degree_digits) + 2)
      minutes = minutes * 10 + d;
  }
  if (minutes >= 60) return false;
  if (degrees > max_degrees) return false;
  if (degrees == max_degrees) {
    // Exactly the pole or the date line: no minutes beyond it.
    for (size_t i = size_t(degree_digits); i + 1 < n; ++i)
      if (text[i] != '0' && text[i] != '.' && text[i] != ' ') return false;
  }
  return true;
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

bool IsPlausiblePosition(std::string_view latitude, std::string_view longitude) {
  return PlausibleAngle(latitude, 2, 90, 'N', 'S') && PlausibleAngle(longitude, 3, 180, 'E', 'W');
}

}  // namespace decode
