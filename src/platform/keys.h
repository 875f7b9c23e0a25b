// Keys as the program sees them: one character, or NUL followed by the PC scan code of an
// extended key. An empty key means none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using Key = std::string;

namespace scan {
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kInsert = 82, kDelete = 83;
constexpr uint8_t kCtrlPgDn = 118, kCtrlPgUp = 132;
// Alt + letter: the scan code of the letter's key.
uint8_t AltLetter(char letter);  // 0 when not a letter
}  // namespace scan

inline Key Extended(uint8_t scan_code) { return Key{'\0', char(scan_code)}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }

// "{F1}", "{PgUp}", "{Ctrl-PgDn}", "{Alt-S}", "{Up}", "{Ins}", ... -> key; empty when unknown.
// The name is given without braces.
Key NamedKey(std::string_view name);
// A readable name of a key for messages ("F1", "Enter", "a").
std::string KeyName(const Key& k);

}  // namespace platform
