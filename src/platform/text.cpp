/*
 * Upper and Words prepare command text for ParseUnproto, and UnprotoText writes its result back in
 * a form that parses to the same value.
 */
#include "platform/text.h"

#include <cctype>

namespace platform {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == ',') {
      // The empty test makes ", " act as one separator, not two.
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

Unproto ParseUnproto(std::string_view value) {
  Unproto u;
  std::vector<std::string> words = Words(Upper(value));
  if (words.empty()) return u;
  u.destination = words[0];
  // "A V B" starts its digipeaters at index 2, "A B" at 1; for "A" alone the range is empty.
  size_t first_digi = words.size() > 1 && (words[1] == "V" || words[1] == "VIA") ? 2 : 1;
  u.digis.assign(words.begin() + long(first_digi), words.end());
  return u;
}

std::string UnprotoText(const Unproto& u) {
  std::string out = u.destination;
  for (size_t i = 0; i < u.digis.size(); ++i) out += (i == 0 ? " VIA " : ",") + u.digis[i];
  return out;
}

}  // namespace platform
