// Fixed-width text rows addressed by 1-based columns.
//
// Station and list data are rows of exactly W characters. A field is read by (column, width)
// and written by padding or cutting the text to its width, so that no write can pass the end of
// the row. The conversion between 1-based columns and 0-based indices lives here and nowhere
// else.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace core {

// A named field of a row: first column (1-based) and width.
struct Field {
  int column;
  int width;
  constexpr int last() const { return column + width - 1; }
};

// True when the field lies inside a row of width w; used in static_asserts next to the column
// tables.
constexpr bool FitsIn(Field f, int w) { return f.column >= 1 && f.width >= 0 && f.last() <= w; }

template <int W>
class Row {
 public:
  static constexpr int kWidth = W;

  Row() { text_.fill(' '); }
  explicit Row(std::string_view s) { Assign(s); }

  // Replace the whole row, padded or cut to W.
  void Assign(std::string_view s) {
    size_t n = s.size() < size_t(W) ? s.size() : size_t(W);
    if (n) std::memmove(text_.data(), s.data(), n);
    std::memset(text_.data() + n, ' ', size_t(W) - n);
  }
  void Clear() { text_.fill(' '); }

  // Whole row as text.
  std::string_view view() const { return std::string_view(text_.data(), W); }
  std::string str() const { return std::string(view()); }

  // Characters from column `column`, `width` long, clipped to the row (like MID$).
  std::string_view Get(int column, int width) const {
    if (column < 1) {
      width += column - 1;
      column = 1;
    }
    if (width <= 0 || column > W) return {};
    if (column + width - 1 > W) width = W - column + 1;
    return std::string_view(text_.data() + column - 1, size_t(width));
  }
  std::string_view Get(Field f) const { return Get(f.column, f.width); }

  // One character at a column; a blank outside the row.
  char At(int column) const { return (column >= 1 && column <= W) ? text_[column - 1] : ' '; }
  void SetAt(int column, char c) {
    if (column >= 1 && column <= W) text_[column - 1] = c;
  }

  // Write text into the field, padded with blanks or cut to the field width. Parts of the field
  // beyond the row are dropped.
  void Set(int column, int width, std::string_view s) {
    // The columns of the field inside the row, then the text's part of them and the blanks.
    const long long first = column < 1 ? 1 : column;
    const long long last = std::min<long long>((long long)column + width - 1, W);
    if (first > last) return;
    const long long from = first - column, to = last - column;  // indices into the field
    const long long copied = std::min<long long>(to + 1, (long long)s.size()) - from;
    char* at = text_.data() + (first - 1);
    if (copied > 0) CopyForward(at, s.data() + from, size_t(copied));
    const long long done = copied > 0 ? copied : 0;
    std::memset(at + done, ' ', size_t(last - first + 1 - done));
  }
  void Set(Field f, std::string_view s) { Set(f.column, f.width, s); }

  // Overwrite from a column with the text as long as it is (cut at the row end), without
  // padding: MID$(row, column) = text.
  void Overwrite(int column, std::string_view s) {
    const long long first = column < 1 ? 1 : column;
    const long long last = std::min<long long>((long long)column + (long long)s.size() - 1, W);
    if (first > last) return;
    CopyForward(text_.data() + (first - 1), s.data() + (first - column), size_t(last - first + 1));
  }

  bool operator==(const Row& o) const { return text_ == o.text_; }

 private:
  // Copies character by character from the first on, as the writes always have: a text taken
  // from further left in this same row repeats itself. Anything else goes in one move.
  static void CopyForward(char* to, const char* from, size_t n) {
    const auto t = reinterpret_cast<uintptr_t>(to), f = reinterpret_cast<uintptr_t>(from);
    if (f < t && f + n > t) {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memmove(to, from, n);
    }
  }

  std::array<char, W> text_;
};

using Line80 = Row<80>;

}  // namespace core
