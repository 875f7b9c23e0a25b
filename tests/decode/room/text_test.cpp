// The receive path's fixed texts: a replacement gives what building the text anew gives, cut at
// the capacity.
#include "decode/text.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, ReplaceIsTheTextBuiltAnewCutAtCapacity) {
  struct Case {
    const char* before;
    int pos, count;
    const char* put;
    const char* after;
  } cases[] = {
      {"AB:!xyz", 4, 1, "!221200z", "AB:!2212"},  // the stamp goes in; the tail is cut
      {"AB:=x", 4, 1, "=1z", "AB:=1zx"},
      {"abc", 2, 1, "", "ac"},
      {"abc", 4, 3, "de", "abcde"},          // at the end
      {"abc", 9, 1, "de", "abcde"},          // past the end: appended
      {"abcdefgh", 1, 0, "XY", "XYabcdef"},  // the text moves right and is cut
      {"abcdefgh", 3, 6, "X", "abX"},
  };
  for (const Case& c : cases) {
    decode::FixedText<8> t(c.before);
    t.replace(c.pos, c.count, c.put);
    EXPECT_EQ(t.view(), c.after) << c.before << " " << c.pos << " " << c.count << " " << c.put;
  }
}

}  // namespace
