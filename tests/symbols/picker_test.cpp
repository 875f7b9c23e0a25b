// The symbol picker over the delivered SYSTEM\SYMBOLS.SYS.
#include "symbols/picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/vexo_fixture.h"
#include "symbols/symbols.h"

namespace symbols {
namespace {

struct PickerTest : ::testing::Test, testing_support::VexoFixture {
  std::string Pick(std::initializer_list<const char*> keys, std::string_view current = "/-") {
    for (const char* k : keys) vexo->platform().PushKey(k);
    return PickSymbol(*vexo, current);
  }
};

TEST_F(PickerTest, ByFirstLetterAndNumber) {
  // "P": Police station, Phone, Police car, Pup rover, then the alternate table's names.
  EXPECT_EQ(Pick({"p", "\r", "3", "\r"}), "/P");
  const Symbols& sym = vexo->symbols();
  EXPECT_EQ(sym.name_line(0), "//None");
  EXPECT_EQ(sym.name_count(), 186) << "both tables, 93 codes each";
  // A number out of the list starts over; an empty answer keeps the symbol.
  EXPECT_EQ(Pick({"p", "\r", "99", "\r", "\r"}), "/-");
  EXPECT_EQ(Pick({"\r"}, "\\>"), "\\>");
}

// The list of names over the rows above the prompt is taken away again with what it covered.
TEST_F(PickerTest, TheListGivesBackTheMapItCovered) {
  platform::Screen& s = vexo->screen();
  s.SetMode(platform::ScreenMode::kEga350);
  for (int x = 0; x < 640; x += 7) s.Line(x, 150, 639 - x, 300, 1 + x % 15);
  const std::vector<uint8_t> before(s.page(0), s.page(0) + 640 * 350);
  // "S" names more symbols than the prompt line holds.
  EXPECT_EQ(Pick({"s", "\r", "1", "\r"}).size(), 2u);
  const std::vector<uint8_t> after(s.page(0), s.page(0) + 640 * 350);
  const int prompt_top = (s.text_rows() - 3) * s.char_height() - 1;
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 640 * prompt_top, after.begin()));
}

TEST_F(PickerTest, TheLoadingNoticeDoesNotStay) {
  EXPECT_EQ(Pick({"\r"}), "/-");
  EXPECT_EQ(vexo->screen().GridRow(1).find("Loading SYM table..."), std::string::npos);
}

TEST_F(PickerTest, OverlayableShapesAskForTheOverlay) {
  // "T": Television, Truck, Truck stop, Tractor trailer, Touchtone, Thunderstorm, Triangle.
  EXPECT_EQ(Pick({"t", "\r", "7", "\r", "5", "\r"}), "5n");
  EXPECT_EQ(Pick({"t", "\r", "7", "\r", "#", "\r"}), "\\n") << "no overlay for #";
  EXPECT_EQ(Pick({"t", "\r", "6", "\r"}), "\\T") << "no question for a shape without one";
}

}  // namespace
}  // namespace symbols
