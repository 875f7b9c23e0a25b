// The message rows' text rules, without the program object.
#include "messages/lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/basic.h"
#include "messages/store.h"

namespace {

TEST(MessageLines, EveryControlCharacterBecomesADotWhereverItStands) {
  // Controls are the bytes below the blank and 127; the blank, "~" and the bytes above 127
  // stay. Each stands at every column of a row, so every place of the passes over it is met.
  for (const char c : {'\0', '\x01', '\x1f', '\x7f', ' ', '~', '\x80', '\xff'}) {
    const bool control = static_cast<unsigned char>(c) < 32 || c == '\x7f';
    for (int column = 1; column <= core::Line80::kWidth; ++column) {
      std::string text(core::Line80::kWidth, 'x');
      text[size_t(column - 1)] = c;
      core::Line80 row(text);
      messages::CleanControls(row);
      std::string want = text;
      if (control) want[size_t(column - 1)] = '.';
      ASSERT_EQ(row.view(), want) << int(c) << " at " << column;

      // A message's text is as long as it is: the last characters are no whole pass.
      messages::MessageText message(std::string_view(text).substr(0, size_t(column)));
      messages::CleanControls(message);
      ASSERT_EQ(message.view(), std::string_view(want).substr(0, size_t(column)));
    }
  }
  // Controls side by side, across the passes: each one goes.
  std::string text = "Q1ABC>VEXO";
  for (int c = 0; c < 32; ++c) text += char(c);
  text += "\x7f\x7f end";
  core::Line80 row(text);
  messages::CleanControls(row);
  EXPECT_EQ(core::RTrim(row.view()), "Q1ABC>VEXO" + std::string(34, '.') + " end");
}

}  // namespace
