/*
 * Reads ids, addressees and query areas out of message texts, returning an empty id when none
 * qualifies. ReadMessageIds and ReadAckId share one character test, so an id and its
 * acknowledgement follow the same rule, each with an exception for a single other character.
 * Positions passed to core are 1-based, those in a string_view 0-based.
 */
#include "decode/message_fields.h"

#include "core/basic.h"

namespace decode {

bool IdCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

namespace {

// 1 to 5 id characters and nothing else.
bool WholeId(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (!IdCharacter(c)) return false;
  return true;
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

FixedText<9> MessageAddressee(std::string_view line, int colon) {
  FixedText<9> a;
  // The search skips two characters, so a blank right behind the colon does not end the addressee.
  const int blank = core::Instr(colon + 3, line, " ");
  std::string_view raw = (blank > 0 && blank <= colon + 9)
                             ? core::Mid(line, colon + 1, blank - colon - 1)
                             : core::Mid(line, colon + 1, 9);
  for (char c : raw) a.push_back(UpperChar(c));
  return a;
}

MessageIds ReadMessageIds(std::string_view text) {
  MessageIds ids;
  const size_t brace = text.rfind('{');
  if (brace == std::string_view::npos) return ids;
  std::string_view rest = text.substr(brace + 1);
  // The one-character form, whatever the character, as long as it is printable: ":" is the
  // id that is never acknowledged.
  if (rest.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(rest[0]);
    if (c >= 32 && c < 127) ids.message.assign(rest);
    return ids;
  }
  const size_t close = rest.find('}');
  if (close == std::string_view::npos) {
    if (WholeId(rest)) ids.message.assign(rest);
    return ids;
  }
  std::string_view mine = rest.substr(0, close), theirs = rest.substr(close + 1);
  if (!WholeId(mine)) return ids;
  ids.message.assign(mine);
  // "{12}7" gives 12 and 7; "{12}" gives 12 alone, because an empty id never qualifies.
  if (WholeId(theirs)) ids.reply_ack.assign(theirs);
  return ids;
}

FixedText<5> ReadAckId(std::string_view after_ack) {
  FixedText<5> id;
  // Counting runs to six, so that an overlong id can be told from one of exactly five.
  size_t n = 0;
  while (n < after_ack.size() && n < 6 && IdCharacter(after_ack[n])) ++n;
  if (n > 5) return id;  // six or more id characters are no id this station gives
  id.assign(after_ack.substr(0, n > 0 ? n : 1));
  return id;
}

QueryArea ReadQueryArea(std::string_view text) {
  QueryArea area;
  if (text.size() <= 19) return area;
  area.given = true;
  area.latitude = float(core::Val(core::Mid(text, 7, 6)));
  // The sign is turned: "-76.000" at positions 14 to 20 becomes 76 west.
  area.longitude = -float(core::Val(core::Mid(text, 14, 7)));
  area.radius_miles = float(core::Val(core::Mid(text, 22, 4)));
  return area;
}

}  // namespace decode
