// Fixed-width text rows addressed by 1-based columns.
//
// Station and list data are rows of exactly W characters. A field is read by (column, width)
// and written by padding or cutting the text to its width, so that no write can pass the end of
// the row. The conversion between 1-based columns and 0-based indices lives here and nowhere
// else.
#pragma once

#include <array>
#include <cstddef>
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
    for (size_t i = 0; i < n; ++i) text_[i] = s[i];
    for (size_t i = n; i < size_t(W); ++i) text_[i] = ' ';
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
    for (int i = 0; i < width; ++i) {
      int c = column + i;
      if (c < 1 || c > W) continue;
      text_[c - 1] = i < int(s.size()) ? s[i] : ' ';
    }
  }
  void Set(Field f, std::string_view s) { Set(f.column, f.width, s); }

  // Overwrite from a column with the text as long as it is (cut at the row end), without
  // padding: MID$(row, column) = text.
  void Overwrite(int column, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) SetAt(column + int(i), s[i]);
  }

  bool operator==(const Row& o) const { return text_ == o.text_; }

 private:
  std::array<char, W> text_;
};

using Line80 = Row<80>;

}  // namespace core
