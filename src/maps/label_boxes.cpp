/*
 * Stores label boxes in one array threaded by two sets of linked chains, by row for overlap tests
 * and by hashed place for exact matches. Add pushes a new box onto the head of both; the queries
 * only walk them.
 */
#include "maps/label_boxes.h"

namespace maps {

namespace {

bool Same(const LabelBox& b, int owner, int row, int first, int last) {
  return b.owner == owner && b.row == row && b.first == first && b.last == last;
}

// A box on `row` that comes within a blank column of first..last.
bool Near(const LabelBox& b, int row, int first, int last) {
  // Against a box on columns 10..14, a label ending at 8 leaves column 9 blank and passes; one
  // ending at 9 is near.
  return b.row == row && first <= b.last + 1 && last >= b.first - 1;
}

}  // namespace

std::size_t LabelBoxes::PlaceChain(int owner, int row, int first, int last) {
  uint32_t h = 2166136261u;
  for (int v : {owner, row, first, last}) h = (h ^ static_cast<uint32_t>(v)) * 16777619u;
  // The modulus keeps only the low ten bits, so the high half is folded in first.
  return (h ^ (h >> 16)) % kPlaceChains;
}

bool LabelBoxes::Free(int owner, int row, int first, int last) const {
  for (uint16_t i = row_head_[RowChain(row)]; i != kNone; i = next_in_row_[i]) {
    const LabelBox& b = boxes_[i];
    if (Near(b, row, first, last) && !Same(b, owner, row, first, last)) return false;
  }
  return true;
}

bool LabelBoxes::FreeOfOthers(int owner, int row, int first, int last) const {
  for (uint16_t i = row_head_[RowChain(row)]; i != kNone; i = next_in_row_[i]) {
    const LabelBox& b = boxes_[i];
    if (b.owner != owner && Near(b, row, first, last)) return false;
  }
  return true;
}

bool LabelBoxes::Holds(int owner, int row, int first, int last) const {
  for (uint16_t i = place_head_[PlaceChain(owner, row, first, last)]; i != kNone;
       i = next_in_place_[i])
    if (Same(boxes_[i], owner, row, first, last)) return true;
  return false;
}

void LabelBoxes::Add(int owner, int row, int first, int last) {
  if (count_ >= kCapacity || Holds(owner, row, first, last)) return;
  const std::size_t i = std::size_t(count_++);
  boxes_[i] = LabelBox{owner, row, first, last};
  uint16_t& row_head = row_head_[RowChain(row)];
  // Clear leaves old links in place, so both must be overwritten before the box becomes reachable.
  next_in_row_[i] = row_head;
  row_head = uint16_t(i);
  uint16_t& place_head = place_head_[PlaceChain(owner, row, first, last)];
  next_in_place_[i] = place_head;
  place_head = uint16_t(i);
}

}  // namespace maps
