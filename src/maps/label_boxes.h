// Where the labels of the map picture stand, in text cells, so that a new label can keep clear
// of those already drawn: place names among themselves, station calls among each other and the
// place names. The boxes last until the picture is cleared, as the texts do: a station that moves
// leaves its old label on the picture, and its box with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace maps {

// One label: text row `row`, columns `first`..`last` (1-based, inclusive); owner a station row,
// or kPlaceName.
struct LabelBox {
  int owner = 0;
  int row = 0, first = 0, last = 0;
};

class LabelBoxes {
 public:
  static constexpr int kPlaceName = -1;
  // Place names of a map slot, stations and their old places, with room to spare.
  static constexpr int kCapacity = 640;

  LabelBoxes() { Clear(); }
  void Clear() {
    count_ = 0;
    row_head_.fill(kNone);
    place_head_.fill(kNone);
  }
  // True when a label of `owner` on `row` from `first` to `last` keeps a blank column clear of
  // every label on its row; the owner's own label in exactly that place (drawn again) is no
  // obstacle.
  bool Free(int owner, int row, int first, int last) const;
  // As Free, but nothing of `owner` itself is in the way (a station's label beside its own
  // symbol).
  bool FreeOfOthers(int owner, int row, int first, int last) const;
  // True when `owner` has a label in exactly that place.
  bool Holds(int owner, int row, int first, int last) const;
  // Remembers a label drawn (once, however often it is drawn again); when the table is full it
  // is not remembered, and nothing keeps clear of it, as the picture was first drawn.
  void Add(int owner, int row, int first, int last);

  // The boxes in the order they were added.
  int count() const { return count_; }
  const LabelBox& box(int i) const { return boxes_[std::size_t(i)]; }

 private:
  // Every question is about one row, so the boxes are chained by row: a question passes over
  // the few boxes of its row (and of the rows sharing its chain) instead of the whole table.
  // Whether an owner holds one exact place is asked for every label and symbol drawn, so the
  // boxes are also chained by their whole place.
  static constexpr std::size_t kRowChains = 64;
  static constexpr std::size_t kPlaceChains = 1024;
  static constexpr uint16_t kNone = 0xFFFF;
  static_assert(kCapacity < kNone);
  static std::size_t RowChain(int row) { return static_cast<unsigned>(row) % kRowChains; }
  static std::size_t PlaceChain(int owner, int row, int first, int last);

  std::array<LabelBox, kCapacity> boxes_{};
  std::array<uint16_t, kCapacity> next_in_row_{};
  std::array<uint16_t, kCapacity> next_in_place_{};
  std::array<uint16_t, kRowChains> row_head_{};
  std::array<uint16_t, kPlaceChains> place_head_{};
  int count_ = 0;
};

}  // namespace maps
