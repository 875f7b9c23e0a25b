#include "maps/label_boxes.h"

namespace maps {

namespace {

bool Same(const LabelBox& b, int owner, int row, int first, int last) {
  return b.owner == owner && b.row == row && b.first == first && b.last == last;
}

// A box on `row` that comes within a blank column of first..last.
bool Near(const LabelBox& b, int row, int first, int last) {
  return b.row == row && first <= b.last + 1 && last >= b.first - 1;
}

}  // namespace

bool LabelBoxes::Free(int owner, int row, int first, int last) const {
  for (uint16_t i = row_head_[ChainOf(row)]; i != kNone; i = next_on_chain_[i]) {
    const LabelBox& b = boxes_[i];
    if (Near(b, row, first, last) && !Same(b, owner, row, first, last)) return false;
  }
  return true;
}

bool LabelBoxes::FreeOfOthers(int owner, int row, int first, int last) const {
  for (uint16_t i = row_head_[ChainOf(row)]; i != kNone; i = next_on_chain_[i]) {
    const LabelBox& b = boxes_[i];
    if (b.owner != owner && Near(b, row, first, last)) return false;
  }
  return true;
}

bool LabelBoxes::Holds(int owner, int row, int first, int last) const {
  for (uint16_t i = row_head_[ChainOf(row)]; i != kNone; i = next_on_chain_[i])
    if (Same(boxes_[i], owner, row, first, last)) return true;
  return false;
}

void LabelBoxes::Add(int owner, int row, int first, int last) {
  if (count_ >= kCapacity || Holds(owner, row, first, last)) return;
  const std::size_t i = std::size_t(count_++);
  boxes_[i] = LabelBox{owner, row, first, last};
  uint16_t& head = row_head_[ChainOf(row)];
  next_on_chain_[i] = head;
  head = uint16_t(i);
}

}  // namespace maps
