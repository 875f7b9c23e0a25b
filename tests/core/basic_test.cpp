// The text and number operations every fixed-column format is written in.
#include "core/basic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/context.h"
#include "core/row.h"

using namespace core;

// Checks the text, number and row helpers against exact results, with much of the weight on the
// edges: starts outside the text, halves, signs and widths that are too small. Positions count
// from 1, and a 0 from Instr means not found. The tables stand alone case by case, but the row
// test works on one Line80 from start to end, so each expectation there depends on the writes
// before it.
TEST(Basic, MidLeftRightInstr) {
  EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(Mid("ABCDEF", 5), "EF");
  EXPECT_EQ(Mid("ABC", 4, 2), "");
  EXPECT_EQ(Mid("ABC", 0, 2), "AB");
  EXPECT_EQ(Left("ABC", 5), "ABC");
  EXPECT_EQ(Right("ABC", 2), "BC");
  struct Case {
    int start;
    const char* s;
    const char* needle;
    int want;
  } cases[] = {{1, "N0CALL>VEXO:", ">", 7}, {8, "N0CALL>VEXO:>", ">", 13},
               {1, "ABC", "Z", 0},          {4, "ABC", "C", 0},
               {9, "ABC", "", 0},           {2, "ABC", "", 2}};
  // The result counts from the beginning of the text, not from the start given: searching from 8
  // passes over the > at 7 and returns 13. An empty needle is found at the start itself, unless
  // that lies past the end, as 9 does in ABC.
  for (auto& c : cases) EXPECT_EQ(Instr(c.start, c.s, c.needle), c.want) << c.s << " " << c.needle;
}

TEST(Basic, NumberReadingRule) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {{"123", 123}, {" -33.0", -33}, {"4903.50N", 4903.5}, {"1 2 3", 123},
               {"abc", 0},   {"", 0},         {"+5x", 5},           {"1.2.3", 1.2},
               {".5", 0.5},  {"- 7", -7},     {"12-3", 12}};
  // Blanks are skipped even between digits and after the sign, and reading stops at the first
  // character that cannot continue the number, so 1.2.3 gives 1.2 and 12-3 gives 12.
  for (auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.want) << c.text;
}

// The number reading gives exactly the double the C library's conversion gives for the text it
// reads, to the last bit and the sign of zero: short digit strings, long ones and the position
// fields of the rows.
TEST(Basic, NumberReadingMatchesTheLibraryConversion) {
  const char* cases[] = {"0",
                         "-0",
                         "-0.0",
                         "0.1",
                         "3921.18",
                         "07637.98",
                         "1.",
                         "-.",
                         "+",
                         "-",
                         ".",
                         "123456789012345",
                         "1234567890123456",
                         "12345678901234567890123",
                         "9.99999999999999",
                         "9.999999999999999",
                         "0.000000000000001",
                         "0.00000000000001",
                         "-07645.36",
                         "4903.50N",
                         "17976931348623157",
                         "00000000000000000001.5"};
  for (const char* text : cases) {
    std::string digits;
    for (const char* p = text; *p; ++p)
      if (*p != 'N') digits += *p;
    const double want = std::strtod(digits.c_str(), nullptr);
    const double got = Val(text);
    // Text without a digit must give positive zero even after a minus sign, while -0 has a digit
    // and keeps its sign. Only the bits show this, since 0.0 == -0.0 is true.
    if (digits.find_first_of("0123456789") == std::string::npos) {
      EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(0.0)) << text;
      continue;
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << text;
  }
  // Every latitude and longitude minute field a row can hold, DD.HH and DDD.HH.
  for (int hundredths = 0; hundredths < 100000; hundredths += 7) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%02d", hundredths / 100, hundredths % 100);
    EXPECT_EQ(std::bit_cast<uint64_t>(Val(text)),
              std::bit_cast<uint64_t>(std::strtod(text, nullptr)))
        << text;
  }
}

TEST(Basic, NumberText) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {5, " 5"},       {-5, "-5"},        {0, " 0"},       {0.5, " .5"},          {-0.25, "-.25"},
      {14.8, " 14.8"}, {25.68, " 25.68"}, {1e7, " 1E+07"}, {1234567, " 1234567"}, {0.1f, " .1"}};
  // A number that is not negative gets a blank where the minus would stand, and a fraction loses
  // its leading zero. 0.1f widens to a double slightly above 0.1, yet must still print as .1.
  for (auto& c : cases) EXPECT_EQ(NumText(c.v), c.want) << c.v;
  EXPECT_EQ(NumTextTrim(42), "42");
}

TEST(Basic, RoundingAndFloor) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  // Rounds toward minus infinity; a plain cast to an integer would give 0 here.
  EXPECT_EQ(IntFloor(-0.5), -1);
  EXPECT_EQ(IntFloor(1.9), 1);
  EXPECT_EQ(Sgn(-3), -1);
  // Absurd values (a hostile setting or field) stay defined.
  EXPECT_GT(RoundHalfEven(1e30), 0);
  EXPECT_LT(IntFloor(-1e30), 0);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  // The smallest long has no positive counterpart in its type, so its digits cannot be had by
  // simply negating it.
  EXPECT_EQ(ZeroPad(std::numeric_limits<long>::min(), 3), "-9223372036854775808");
}

TEST(Basic, PaddingAndTrimming) {
  EXPECT_EQ(Pad("AB", 4), "AB  ");
  EXPECT_EQ(Pad("ABCDEF", 3), "ABC");
  EXPECT_EQ(PadLeft("7", 3), "  7");
  EXPECT_EQ(PadLeft("12345", 3), "345");
  EXPECT_EQ(ZeroPad(7, 3), "007");
  // The width counts digits only; the sign comes on top of it.
  EXPECT_EQ(ZeroPad(-7, 3), "-007");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Upper("n0call-1"), "N0CALL-1");
}

TEST(Basic, RTrimKeepsEveryCharacterBeforeTheTrailingBlanks) {
  // The blanks go several at a time: every split of text and blanks across those steps, with
  // blanks inside the text and a last character that only differs from a blank in one bit.
  for (std::string_view text : {"", "a", "a b", "Q1ABC-12", "  x  y", "AB!", "ABCDEFGHIJKLMNOP"})
    for (size_t blanks = 0; blanks <= 17; ++blanks) {
      const std::string s = std::string(text) + std::string(blanks, ' ');
      std::string_view want = text;
      while (!want.empty() && want.back() == ' ') want.remove_suffix(1);
      EXPECT_EQ(RTrim(s), want) << '"' << s << '"';
    }
}

TEST(Row, FieldsArePaddedCutAndNeverPassTheEnd) {
  constexpr Field kCall{1, 9};
  constexpr Field kComment{45, 36};
  // The last column is start + width - 1: the comment field ends exactly at 80, the rejected one
  // at 81.
  static_assert(FitsIn(kCall, 80) && FitsIn(kComment, 80) && !FitsIn(Field{75, 7}, 80));
  Line80 row;
  row.Set(kCall, "N0CALL-15X");
  EXPECT_EQ(row.Get(kCall), "N0CALL-15");
  row.Set(kComment, std::string(100, 'c'));
  EXPECT_EQ(row.view().size(), 80u);
  EXPECT_EQ(row.Get(80, 5), "c");
  row.Set(78, 10, "XYZW");  // cut at the row's end
  EXPECT_EQ(row.Get(78, 3), "XYZ");
  row.Overwrite(79, "123");
  // Columns 78 to 80 held XYZ; the overwrite puts 1 and 2 in 79 and 80 and drops the 3.
  EXPECT_EQ(row.Get(77, 4), "cX12");
  EXPECT_EQ(row.At(0), ' ');
  EXPECT_EQ(row.At(81), ' ');
  // Columns before the row use up the width: of -2 to 2 only 1 and 2 exist. Mid differs, as its
  // start of 0 still yields two characters.
  EXPECT_EQ(row.Get(-2, 5), "N0");
  row.Assign("short");
  EXPECT_EQ(row.Get(1, 7), "short  ");
}

TEST(Row, WritesMatchColumnByColumnWritingAtEveryEdge) {
  // Column by column, as the row defines its writes: columns outside the row are dropped, a
  // field is padded with blanks, and a text taken from this same row further left repeats.
  auto set = [](std::string& row, int column, int width, std::string_view s, bool pad) {
    const std::string text(s);
    for (int i = 0; i < (pad ? width : int(text.size())); ++i) {
      const int c = column + i;
      if (c >= 1 && c <= 80) row[size_t(c - 1)] = i < int(text.size()) ? text[size_t(i)] : ' ';
    }
  };
  const std::string kStart =
      "0123456789abcdefghij0123456789ABCDEFGHIJ0123456789abcdefghij0123456789ABCDEFGHIJ";
  const int columns[] = {-90, -3, 0, 1, 2, 40, 79, 80, 81, 200};
  const int widths[] = {-5, 0, 1, 3, 9, 80, 100};
  const std::string texts[] = {"", "A", "ABCDEFGHIJ", std::string(120, 'z')};
  for (int column : columns) {
    for (int width : widths) {
      for (const std::string& text : texts) {
        Line80 row(kStart);
        std::string model(row.view());
        row.Set(column, width, text);
        set(model, column, width, text, true);
        ASSERT_EQ(row.view(), model) << column << " " << width << " " << text.size();
        row.Overwrite(column, text);
        set(model, column, width, text, false);
        ASSERT_EQ(row.view(), model) << column << " " << text.size();
      }
      // The row's own text, from further left and from further right.
      for (int from : {1, 30, 75}) {
        Line80 row(kStart);
        std::string model(row.view());
        const std::string_view own = row.Get(from, width);
        for (int i = 0; i < width; ++i) {  // reading the row as it is being written
          const int c = column + i;
          if (c >= 1 && c <= 80)
            model[size_t(c - 1)] = i < int(own.size()) ? model[size_t(from - 1 + i)] : ' ';
        }
        row.Set(column, width, own);
        ASSERT_EQ(row.view(), model) << "own " << from << " " << column << " " << width;
      }
    }
  }
}

TEST(TraceLine, StampsCarryAndControlCharactersAreEscaped) {
  struct Case {
    platform::DateTime t;
    const char* what;
    const char* line;
  } cases[] = {
      {{2026, 12, 22, 6, 19, 59.9996}, "x", "2026-12-22 06:20:00.000 x"},
      {{2026, 12, 22, 6, 59, 59.9996}, "x", "2026-12-22 07:00:00.000 x"},
      {{2026, 12, 22, 23, 59, 59.9996}, "x", "2026-12-22 23:59:59.999 x"},
      {{2026, 12, 22, 6, 19, 5.25}, "x", "2026-12-22 06:19:05.250 x"},
      {{2026, 1, 2, 0, 0, 0},
       "heard Hrd: A\x1b[2JB\x7f\r\n",
       "2026-01-02 00:00:00.000 heard Hrd: A\\x1b[2JB\\x7f\\x0d\\x0a"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::TraceLine(c.t, c.what), c.line) << c.what;
}
