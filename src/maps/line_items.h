// The input items of one line of a data file.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/basic.h"

namespace maps {

// The input items of one line: an unquoted text runs to the next comma, a quoted one to its
// closing quote; a number ends at a comma, a blank or the end of the line. Every header value
// and every map entry is taken from its own line, so a short line never borrows from the next.
class LineItems {
 public:
  explicit LineItems(std::string_view line) : s_(line) {}

  std::string_view Text() {
    SkipBlanks();
    std::string_view item;
    if (pos_ < s_.size() && s_[pos_] == '"') {
      size_t end = s_.find('"', pos_ + 1);
      if (end == std::string_view::npos) end = s_.size();
      item = s_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = std::min(s_.size(), end + 1);
    } else {
      size_t end = s_.find(',', pos_);
      if (end == std::string_view::npos) end = s_.size();
      item = core::RTrim(s_.substr(pos_, end - pos_));
      pos_ = end;
    }
    EndItem();
    return item;
  }

  float Number() {
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != ' ') ++pos_;
    float value = float(core::Val(s_.substr(start, pos_ - start)));
    EndItem();
    return value;
  }

  // What follows the items read so far.
  std::string_view Rest() const { return s_.substr(pos_); }

 private:
  void SkipBlanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  // Past the separator that ends an item: blanks, then at most one comma.
  void EndItem() {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == ',') ++pos_;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace maps
