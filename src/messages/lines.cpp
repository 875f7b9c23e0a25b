#include "messages/lines.h"

#include "core/basic.h"
#include "decode/message_fields.h"

namespace messages {
namespace {

bool Control(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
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
  row.Overwrite(n + 2 + int(fill.size()), core::Right(a, 10 - n));
  row.Set(width + 1, core::Line80::kWidth - width, "");
}

}  // namespace

void CleanControls(MessageText& text) {
  for (int i = 1; i <= text.length(); ++i)
    if (Control(text.at(i))) text.set(i, '.');
}

void CleanControls(core::Line80& row) {
  for (int i = 1; i <= core::Line80::kWidth; ++i)
    if (Control(row.At(i))) row.SetAt(i, '.');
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
  const bool long_sender = core::Left(core::RTrim(sender), 9).size() > 6;
  Header(sender, long_sender ? "B" : " ", name, 12, row);
}

}  // namespace messages
