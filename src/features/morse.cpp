#include "features/morse.h"

#include <cctype>

namespace features {

namespace {

bool IsCodeElement(char c) { return c == '*' || c == '-' || c == ' '; }

// Where the code of `c` starts in the table (just after its key), or npos. The dot and dash
// are code elements, never keys, so a text holding them finds nothing for them.
size_t CodeStart(char c) {
  if (c == '*' || c == '-') return std::string_view::npos;
  size_t f = kMorseTable.find(c);
  return f == std::string_view::npos ? f : f + 1;
}

}  // namespace

std::vector<platform::Tone> MorseTones(std::string_view text, float speed_wpm) {
  if (!(speed_wpm >= kSlowestWpm)) speed_wpm = kSlowestWpm;
  const double unit_ticks = 15.0 / speed_wpm;
  const double unit_s = unit_ticks * platform::kTickSeconds;
  std::vector<platform::Tone> tones;
  // A silence goes into the rest of the tone before it; before the first tone it is a silent
  // tone of its own.
  auto silence = [&](double units) {
    if (tones.empty()) tones.push_back(platform::Tone{kSilentHz, 0, 0});
    platform::Tone& last = tones.back();
    if (last.frequency_hz == kSilentHz && last.rest_s == 0) {
      last.ticks += units * unit_ticks;
    } else {
      last.rest_s += units * unit_s;
    }
  };
  for (char raw : text) {
    const char c = char(std::toupper(static_cast<unsigned char>(raw)));
    size_t p = CodeStart(c);
    if (p == std::string_view::npos) continue;
    for (size_t end = p + 16; p < end && p < kMorseTable.size(); ++p) {
      const char e = kMorseTable[p];
      if (!IsCodeElement(e)) break;
      if (e == ' ') {
        silence(3);
      } else {
        tones.push_back(platform::Tone{kMorseToneHz, (e == '*' ? 1 : 3) * unit_ticks, 0});
      }
      silence(1);
    }
    silence(3);
  }
  return tones;
}

}  // namespace features
