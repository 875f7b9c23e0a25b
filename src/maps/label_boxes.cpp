#include "maps/label_boxes.h"

namespace maps {

namespace {

bool Same(const LabelBox& b, int owner, int row, int first, int last) {
  return b.owner == owner && b.row == row && b.first == first && b.last == last;
}

}  // namespace

bool LabelBoxes::Free(int owner, int row, int first, int last) const {
  for (int i = 0; i < count_; ++i) {
    const LabelBox& b = boxes_[std::size_t(i)];
    if (b.row == row && first <= b.last + 1 && last >= b.first - 1 &&
        !Same(b, owner, row, first, last))
      return false;
  }
  return true;
}

bool LabelBoxes::FreeOfOthers(int owner, int row, int first, int last) const {
  for (int i = 0; i < count_; ++i) {
    const LabelBox& b = boxes_[std::size_t(i)];
    if (b.owner != owner && b.row == row && first <= b.last + 1 && last >= b.first - 1)
      return false;
  }
  return true;
}

bool LabelBoxes::Holds(int owner, int row, int first, int last) const {
  for (int i = 0; i < count_; ++i)
    if (Same(boxes_[std::size_t(i)], owner, row, first, last)) return true;
  return false;
}

void LabelBoxes::Add(int owner, int row, int first, int last) {
  for (int i = 0; i < count_; ++i)
    if (Same(boxes_[std::size_t(i)], owner, row, first, last)) return;
  if (count_ >= kCapacity) return;
  boxes_[std::size_t(count_++)] = LabelBox{owner, row, first, last};
}

}  // namespace maps
