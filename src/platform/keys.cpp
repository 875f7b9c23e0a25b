// Key names for session scripts and messages, and the PC scan codes of the Alt-letter keys.
#include "platform/keys.h"

#include <cctype>

namespace platform {

namespace scan {

uint8_t AltLetter(char letter) {
  // The letter keys of the PC keyboard by row; each row's scan codes run on from the first key.
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr uint8_t kFirst[] = {16, 30, 44};
  const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
  for (size_t row = 0; row < std::size(kRows); ++row) {
    const size_t at = kRows[row].find(upper);
    if (upper != '\0' && at != std::string_view::npos) return uint8_t(kFirst[row] + at);
  }
  return 0;
}

}  // namespace scan

namespace {

struct NamedExtended {
  std::string_view name;
  uint8_t code;
};

// The first name of a code is the one KeyName gives.
constexpr NamedExtended kExtended[] = {
    {"F1", scan::kF1},
    {"F2", scan::kF2},
    {"F3", scan::kF3},
    {"F4", scan::kF4},
    {"F5", scan::kF5},
    {"F6", scan::kF6},
    {"F7", scan::kF7},
    {"F8", scan::kF8},
    {"F9", scan::kF9},
    {"F10", scan::kF10},
    {"PgUp", scan::kPgUp},
    {"PgDn", scan::kPgDn},
    {"Ctrl-PgUp", scan::kCtrlPgUp},
    {"Ctrl-PgDn", scan::kCtrlPgDn},
    {"Home", scan::kHome},
    {"End", scan::kEnd},
    {"Up", scan::kUp},
    {"Down", scan::kDown},
    {"Left", scan::kLeft},
    {"Right", scan::kRight},
    {"Ins", scan::kInsert},
    {"Insert", scan::kInsert},
    {"Del", scan::kDelete},
    {"Delete", scan::kDelete},
};

struct NamedChar {
  std::string_view name;
  char c;
};

constexpr NamedChar kChars[] = {
    {"Enter", '\r'}, {"Esc", '\x1b'}, {"Tab", '\t'}, {"Backspace", '\b'}, {"Space", ' '},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The letter whose Alt key has this scan code, or 0.
char LetterOfAltCode(uint8_t code) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (scan::AltLetter(c) == code) return c;
  }
  return 0;
}

}  // namespace

Key NamedKey(std::string_view name) {
  for (const auto& e : kExtended) {
    if (SameName(name, e.name)) return Extended(e.code);
  }
  for (const auto& e : kChars) {
    if (SameName(name, e.name)) return Key(1, e.c);
  }
  if (name.size() == 5 && SameName(name.substr(0, 4), "Alt-")) {
    const uint8_t code = scan::AltLetter(name[4]);
    if (code != 0) return Extended(code);
  }
  return Key();
}

std::string KeyName(const Key& k) {
  if (k.empty()) return "";
  if (IsExtended(k)) {
    const uint8_t code = uint8_t(k[1]);
    for (const auto& e : kExtended) {
      if (e.code == code) return std::string(e.name);
    }
    if (const char letter = LetterOfAltCode(code)) return std::string("Alt-") + letter;
    return "Scan-" + std::to_string(code);
  }
  if (k.size() == 1) {
    for (const auto& e : kChars) {
      if (e.c == k[0]) return std::string(e.name);
    }
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (c >= 1 && c <= 26) return std::string("Ctrl-") + char('A' + c - 1);
    if (c < 32 || c == 127) return "Char-" + std::to_string(c);
  }
  return k;
}

}  // namespace platform
