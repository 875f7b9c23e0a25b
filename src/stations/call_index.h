// A hash index from the call columns (1-9) of a list's rows to the rows, so that finding a
// station costs a few probes instead of a pass over the list.
//
// The list keeps its rows' text in slots and moves rows by moving slot numbers (see Database),
// so the index files slots under their call; which row a slot stands in is read off the list's
// slot map (one vector compare over its bytes), so the filing survives the row moves (insert,
// move up, remove, evict, sort). The list tells it when a slot's text may have changed (Touch:
// every writable access to a row does); a touched slot is filed again under its current call
// before the next lookup, so the index cannot go stale whoever writes the row.
//
// The decoder often looks the same call up twice for one line; the index keeps its last answer
// and gives it again while no row was touched and no row moved (the list says so: Moved).
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace stations {

// The 9-character call a row is looked up by (cut or blank padded), as one 8-byte word and the
// ninth character, so that it compares in two steps.
struct CallKey {
  explicit CallKey(std::string_view call) {
    // Most calls come as their whole nine columns (a row's, or a decoder's padded source).
    if (call.size() >= 9) {
      *this = OfText(call.data());
      return;
    }
    char text[9];
    const size_t n = call.size() < sizeof text ? call.size() : sizeof text;
    std::memcpy(text, call.data(), n);
    std::memset(text + n, ' ', sizeof text - n);
    std::memcpy(&head, text, sizeof head);
    tail = text[8];
  }
  // The call columns of a row's text (at least 9 characters).
  static CallKey OfText(const char* text) {
    CallKey key;
    std::memcpy(&key.head, text, sizeof key.head);
    key.tail = text[8];
    return key;
  }
  bool operator==(const CallKey& other) const { return head == other.head && tail == other.tail; }
  // Bucket of a table of 2^bits buckets.
  uint32_t Hash(int bits) const {
    const uint64_t mixed = (head ^ (uint64_t(uint8_t(tail)) << 56)) * 0x9E3779B97F4A7C15u;
    return uint32_t(mixed >> (64 - bits));
  }

  CallKey() = default;
  uint64_t head = 0;
  char tail = ' ';
};

// The index of a list of N slots (N < 255).
template <size_t N>
class CallIndex {
 public:
  static_assert(N < 255);
  CallIndex() { stale_.fill(~uint64_t{0}); }  // nothing filed yet

  // The text of slot `slot` may have changed.
  void Touch(uint8_t slot) {
    stale_[slot >> 6] |= uint64_t{1} << (slot & 63);
    last_.valid = false;
  }
  // Rows changed places (the slot map changed).
  void Moved() { last_.valid = false; }
  // The first row 0..last whose call columns hold `key`, or -1. `text_of(slot)` gives a slot's
  // text, `slots` the slot of each row (at least last + 1 bytes).
  template <typename TextOf, typename Slots>
  int Find(const CallKey& key, int last, const TextOf& text_of, const Slots& slots) {
    if (last_.valid && last_.last == last && last_.key == key) {
      assert(last_.found == Scan(key, last, text_of, slots));
      return last_.found;
    }
    const int found = Search(key, last, text_of, slots);
    last_.key = key;
    last_.last = last;
    last_.found = found;
    last_.valid = true;
    return found;
  }

  // The same by passing over the rows, for the debug check.
  template <typename TextOf, typename Slots>
  static int Scan(const CallKey& key, int last, const TextOf& text_of, const Slots& slots) {
    for (int r = 0; r <= last; ++r)
      if (CallKey::OfText(text_of(slots[r])) == key) return r;
    return -1;
  }

 private:
  // Each bucket chains the slots filed under it; 256 buckets for at most 97 slots keep the
  // chains a slot or two long.
  static constexpr int kBits = 8;
  static constexpr uint8_t kNone = 0xFF;

  // Find without the last answer: through the buckets, after filing the touched slots.
  template <typename TextOf, typename Slots>
  int Search(const CallKey& key, int last, const TextOf& text_of, const Slots& slots) {
    Refile(text_of);
    int found = -1;
    for (uint8_t slot = head_[key.Hash(kBits)]; slot != kNone; slot = next_[slot]) {
      if (!(filed_[slot] == key)) continue;
      // Its row, if it stands in one of the list's rows 0..last (or before one found already).
      const int within = found < 0 ? last + 1 : found;
      const void* at = within > 0 ? std::memchr(slots.data(), slot, size_t(within)) : nullptr;
      if (at) found = int(static_cast<const uint8_t*>(at) - slots.data());
    }
    assert(found == Scan(key, last, text_of, slots));
    return found;
  }
  // Files every touched slot under its current call.
  template <typename TextOf>
  void Refile(const TextOf& text_of) {
    for (size_t w = 0; w < stale_.size(); ++w) {
      while (stale_[w] != 0) {
        const int bit = __builtin_ctzll(stale_[w]);
        stale_[w] &= stale_[w] - 1;
        const size_t slot = w * 64 + size_t(bit);
        if (slot >= N) {
          stale_[w] = 0;
          break;
        }
        const CallKey now = CallKey::OfText(text_of(uint8_t(slot)));
        if (filed_valid_[slot] && filed_[slot] == now) continue;
        if (filed_valid_[slot]) Unlink(uint8_t(slot));
        filed_[slot] = now;
        filed_valid_[slot] = true;
        uint8_t& head = head_[now.Hash(kBits)];
        next_[slot] = head;
        head = uint8_t(slot);
      }
    }
  }
  void Unlink(uint8_t slot) {
    uint8_t* link = &head_[filed_[slot].Hash(kBits)];
    while (*link != slot) link = &next_[*link];
    *link = next_[slot];
  }

  std::array<uint8_t, size_t{1} << kBits> head_ = [] {
    std::array<uint8_t, size_t{1} << kBits> none;
    none.fill(kNone);
    return none;
  }();
  std::array<uint8_t, N> next_{};
  std::array<CallKey, N> filed_{};
  std::array<bool, N> filed_valid_{};
  std::array<uint64_t, (N + 63) / 64> stale_{};
  // The last lookup: its key, the last row searched and the row found.
  struct Answer {
    CallKey key;
    int last = -1;
    int found = -1;
    bool valid = false;
  };
  Answer last_;
};

}  // namespace stations
