// A text buffer of fixed capacity for the receive path: lines are rewritten in place many times
// per frame, and none of that may allocate once the station runs. Writes past the capacity are
// cut, never stored, so hostile input cannot run over the buffer.
//
// Positions are 1-based like the formats they implement; characters outside the text read as
// NUL so that a test on a missing position simply fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace decode {

template <size_t N>
class FixedText {
 public:
  static constexpr size_t kCapacity = N;

  FixedText() = default;
  explicit FixedText(std::string_view s) { assign(s); }

  std::string_view view() const { return std::string_view(buf_, n_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return n_; }
  int length() const { return int(n_); }
  bool empty() const { return n_ == 0; }

  void clear() { n_ = 0; }
  FixedText& assign(std::string_view s) {
    // The source may be a view into this very buffer.
    size_t n = s.size() < N ? s.size() : N;
    if (n) __builtin_memmove(buf_, s.data(), n);
    n_ = n;
    return *this;
  }
  // The whole capacity: `s` cut to it, or padded with `fill` (a fixed-width field).
  FixedText& assign_padded(std::string_view s, char fill = ' ') {
    const size_t n = s.size() < N ? s.size() : N;
    if constexpr (N <= 16) {
      // A short field is copied in place rather than through the library's general copy.
      for (size_t i = 0; i < n; ++i) buf_[i] = s[i];
      for (size_t i = n; i < N; ++i) buf_[i] = fill;
    } else {
      if (n) __builtin_memmove(buf_, s.data(), n);
      __builtin_memset(buf_ + n, fill, N - n);
    }
    n_ = N;
    return *this;
  }
  FixedText& append(std::string_view s) {
    size_t room = N - n_;
    size_t n = s.size() < room ? s.size() : room;
    if (n) __builtin_memmove(buf_ + n_, s.data(), n);
    n_ += n;
    return *this;
  }
  FixedText& append(size_t count, char c) {
    const size_t n = count < N - n_ ? count : N - n_;
    __builtin_memset(buf_ + n_, c, n);
    n_ += n;
    return *this;
  }
  FixedText& push_back(char c) {
    if (n_ < N) buf_[n_++] = c;
    return *this;
  }
  // Cut to n characters, or pad with `fill` up to n.
  void resize(size_t n, char fill = ' ') {
    if (n > N) n = N;
    if (n > n_) __builtin_memset(buf_ + n_, fill, n - n_);
    n_ = n;
  }

  // Character at 1-based position; NUL outside the text.
  // (One unsigned comparison: a position below 1 wraps past every length.)
  char at(int pos) const { return size_t(pos) - 1 < n_ ? buf_[size_t(pos) - 1] : '\0'; }
  // Set the character at a 1-based position inside the text; outside it nothing happens.
  void set(int pos, char c) {
    if (size_t(pos) - 1 < n_) buf_[size_t(pos) - 1] = c;
  }
  // Replace `count` characters from 1-based position `pos` (clipped to the text) by `s`, all cut
  // at the capacity as building the text anew would cut it. `s` is not a view into this text.
  void replace(int pos, int count, std::string_view s) {
    const size_t i = pos < 1 ? 0 : (size_t(pos - 1) < n_ ? size_t(pos - 1) : n_);
    const size_t c = count <= 0 ? 0 : (size_t(count) < n_ - i ? size_t(count) : n_ - i);
    const size_t put = s.size() < N - i ? s.size() : N - i;
    const size_t tail = n_ - i - c, room = N - i - put;
    const size_t kept = tail < room ? tail : room;
    if (kept) __builtin_memmove(buf_ + i + put, buf_ + i + c, kept);
    if (put) __builtin_memcpy(buf_ + i, s.data(), put);
    n_ = i + put + kept;
  }
  // Remove `count` characters from 1-based position `pos` (clipped to the text).
  void erase(int pos, int count) {
    if (pos < 1 || size_t(pos) > n_ || count <= 0) return;
    size_t i = size_t(pos - 1);
    size_t c = size_t(count) < n_ - i ? size_t(count) : n_ - i;
    __builtin_memmove(buf_ + i, buf_ + i + c, n_ - i - c);
    n_ -= c;
  }

 private:
  char buf_[N];
  size_t n_ = 0;
};

// The receive path's working line: a monitor line of at most 150 characters after its checks,
// plus what the rewrites add to it.
using LineText = FixedText<512>;

}  // namespace decode
