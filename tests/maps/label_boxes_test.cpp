#include "maps/label_boxes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace maps {
namespace {

// The questions answered by passing over every box, as the table is meant to answer them.
struct PlainBoxes {
  std::vector<LabelBox> boxes;
  static bool Same(const LabelBox& b, int owner, int row, int first, int last) {
    return b.owner == owner && b.row == row && b.first == first && b.last == last;
  }
  static bool Near(const LabelBox& b, int row, int first, int last) {
    return b.row == row && first <= b.last + 1 && last >= b.first - 1;
  }
  bool Free(int owner, int row, int first, int last) const {
    for (const LabelBox& b : boxes)
      if (Near(b, row, first, last) && !Same(b, owner, row, first, last)) return false;
    return true;
  }
  bool FreeOfOthers(int owner, int row, int first, int last) const {
    for (const LabelBox& b : boxes)
      if (b.owner != owner && Near(b, row, first, last)) return false;
    return true;
  }
  bool Holds(int owner, int row, int first, int last) const {
    for (const LabelBox& b : boxes)
      if (Same(b, owner, row, first, last)) return true;
    return false;
  }
  void Add(int owner, int row, int first, int last) {
    if (Holds(owner, row, first, last) || boxes.size() >= size_t(LabelBoxes::kCapacity)) return;
    boxes.push_back({owner, row, first, last});
  }
};

// Random labels on a crowded picture, rows far off it included (a symbol's cells can lie off
// the page, and rows a chain apart share it), past the table's capacity and through a clear:
// every answer and the boxes kept, in order, are those of the plain search.
TEST(LabelBoxes, AnswersAsAPassOverEveryBox) {
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  LabelBoxes table;
  PlainBoxes plain;
  for (int step = 0; step < 40000; ++step) {
    if (step == 25000) {
      table.Clear();
      plain.boxes.clear();
    }
    const int owner = pick(-1, 30);
    const int row =
        pick(0, 9) == 0 ? pick(-200, 300) : (pick(0, 1) ? pick(2, 24) : 2 + 64 * pick(0, 2));
    const int first = pick(-5, 82), last = first + pick(-1, 12);
    ASSERT_EQ(table.Free(owner, row, first, last), plain.Free(owner, row, first, last)) << step;
    ASSERT_EQ(table.FreeOfOthers(owner, row, first, last),
              plain.FreeOfOthers(owner, row, first, last))
        << step;
    ASSERT_EQ(table.Holds(owner, row, first, last), plain.Holds(owner, row, first, last)) << step;
    if (pick(0, 2) == 0) {
      table.Add(owner, row, first, last);
      plain.Add(owner, row, first, last);
    }
  }
  ASSERT_EQ(table.count(), int(plain.boxes.size()));
  for (int i = 0; i < table.count(); ++i) {
    EXPECT_EQ(table.box(i).owner, plain.boxes[size_t(i)].owner);
    EXPECT_EQ(table.box(i).row, plain.boxes[size_t(i)].row);
    EXPECT_EQ(table.box(i).first, plain.boxes[size_t(i)].first);
  }
}

}  // namespace
}  // namespace maps
