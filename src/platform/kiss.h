// KISS framing: frames delimited by FEND (C0h) that may hold any byte, a carriage return
// included, so they are cut at FEND, never at line ends; the escapes FESC TFEND (DBh DCh) and
// FESC TFESC (DBh DDh) stand for C0h and DBh inside a frame. The first byte of a frame is the
// KISS command: the TNC's port in the high nibble, the command in the low one (0 for data).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr char kFend = char(0xC0);
constexpr char kFesc = char(0xDB);
constexpr char kTfend = char(0xDC);
constexpr char kTfesc = char(0xDD);

// Collects bytes into frames. Bytes outside a frame (before the first FEND) are dropped, as a
// KISS receiver does.
class KissDeframer {
 public:
  // A frame longer than this without an ending FEND is garbage and is dropped.
  static constexpr size_t kMaxFrame = 2048;

  // Take in bytes.
  void Add(std::string_view bytes);
  // The next complete frame with its escapes undone (KISS command byte first); false when none
  // is complete yet. `damaged`, when given, tells whether the frame held an escape that stands
  // for nothing (a FESC at its end or before any byte but TFEND and TFESC); such a byte is kept
  // as it came.
  bool Next(std::string& frame, bool* damaged = nullptr);
  bool HasFrame() const;
  // Bytes held for frames not yet complete.
  size_t pending() const { return buffer_.size(); }
  // Drop a frame that will never be completed (its connection was lost); complete frames stay.
  void DropUnfinished();
  // Frames dropped for running past kMaxFrame.
  size_t runaways() const { return runaways_; }

 private:
  std::string buffer_;
  size_t since_fend_ = 0;  // bytes of the frame being collected
  bool skipping_ = false;  // inside a runaway frame
  size_t runaways_ = 0;
};

// A frame KISS-framed as a data frame on the TNC's port `tnc_port` (0..15): FEND, the command
// byte, the frame with its FEND and FESC bytes escaped, FEND.
std::string KissDataFrame(std::string_view frame, int tnc_port = 0);

}  // namespace platform
