#include "messages/lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/basic.h"
#include "decode/message_fields.h"

namespace messages {
namespace {

bool Control(char c) {
  // Without the cast, bytes above 127 would be negative where char is signed and would count as
  // controls.
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

// Where the first control character of `text` from `from` on may stand: eight characters
// without one are passed over at a time (a row holds one seldom). The index returned is at most
// seven before it, or the text's end when there is none.
size_t SkipClean(std::string_view text, size_t from) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (; from + 8 <= text.size(); from += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    // Any byte below 32, or any byte that is 127 (zero once 127 is taken off each).
    const uint64_t below_blank = (word - kOnes * 32) & ~word & kHighs;
    const uint64_t del = word ^ (kOnes * 127);
    if (below_blank | ((del - kOnes) & ~del & kHighs)) return from;
  }
  return from;
}

// Each control character of `text` replaced by "." through `set` (at its 1-based position).
template <typename Set>
void ReplaceControls(std::string_view text, const Set& set) {
  for (size_t i = SkipClean(text, 0); i < text.size(); i = SkipClean(text, i)) {
    const size_t end = std::min(text.size(), i + 8);
    for (; i < end; ++i)
      if (Control(text[i])) set(int(i) + 1);
  }
}

// The sender trimmed to at most 9, ">" and `fill`, then the right end of the addressee.
void Header(std::string_view sender, std::string_view fill, std::string_view addressee, int width,
            core::Line80& row) {
  std::string_view s = core::Left(core::RTrim(sender), 9);
  const int n = int(s.size());
  std::string_view a = core::Trim(addressee);
  row.Clear();
  row.Overwrite(1, s);
  row.SetAt(n + 1, '>');
  row.Overwrite(n + 2, fill);
  // "N0CALL" leaves 4 characters for the addressee; a sender of 9 leaves 1.
  row.Overwrite(n + 2 + int(fill.size()), core::Right(a, 10 - n));
  row.Set(width + 1, core::Line80::kWidth - width, "");
}

}  // namespace

void CleanControls(MessageText& text) {
  ReplaceControls(text.view(), [&text](int i) { text.set(i, '.'); });
}

void CleanControls(core::Line80& row) {
  ReplaceControls(row.view(), [&row](int i) { row.SetAt(i, '.'); });
}

std::string_view WithoutId(std::string_view text) {
  if (decode::ReadMessageIds(text).message.empty()) return text;
  return text.substr(0, text.rfind('{'));
}

void TrafficHeader(std::string_view sender, std::string_view addressee, core::Line80& row) {
  Header(sender, "", addressee, 11, row);
}

void BulletinHeader(std::string_view sender, std::string_view addressee, core::Line80& row) {
  std::string_view name = addressee.substr(0, addressee.find(' '));
  // A sender of 7 leaves 3 characters, so BLN1 shrinks to "LN1" and the "B" in front completes it
  // again.
  const bool long_sender = core::Left(core::RTrim(sender), 9).size() > 6;
  Header(sender, long_sender ? "B" : " ", name, 12, row);
}

}  // namespace messages
