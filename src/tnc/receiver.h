// Turns the bytes waiting on the two serial channels into lines for the decoder: carriage
// return framing with a 1 s limit for TNC text, FEND framing for the KISS frames of a satellite
// ground station on channel 2, the raw-line ring that the VIEW page shows, the packet counter
// and the time of the last line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "tnc/env.h"
#include "tnc/kiss.h"

namespace tnc {

class Receiver {
 public:
  static constexpr int kRingSlots = core::kRawLineRing;  // slots 0..12 are used
  static constexpr int kRingUsed = core::kRawLinesUsed;
  // A line that grows past this without a line end is delivered as it is.
  static constexpr size_t kMaxLineBytes = 4096;

  explicit Receiver(Env& env) : env_(env) {}

  // One line from channel 1 or 2: the text before the first carriage return, or whatever has
  // arrived when 1 s has passed without one; leading characters below the blank (the line feed
  // of the previous line end, nulls) are removed, except 02h. On channel 2 with `kiss` set, one
  // KISS frame rewritten as a monitor line instead.
  // The line stays valid until the next read.
  std::string_view ReadLine(int channel, bool kiss = false);
  // True while channel n has something to give: bytes waiting, a complete line or frame held.
  bool HasInput(int channel, bool kiss = false);
  // True when a complete line (or KISS frame) of channel n is held from an earlier read.
  bool HoldsLine(int channel, bool kiss = false) const;

  // The raw-line ring: lines longer than 2 characters, newest at index ring_index() - 1.
  void Remember(std::string_view line);
  const std::string& ring(int slot) const { return ring_[size_t(slot)]; }
  int ring_index() const { return ring_index_; }

  // Lines handed to the decoder since the last channel-load sample.
  int packet_counter = 0;
  // Clock time (seconds since midnight) of the last line read.
  float last_receive_time = 0;

 private:
  Env& env_;
  std::array<std::string, 2> buffer_;
  std::string line_;   // the line last read
  std::string frame_;  // the KISS frame last taken
  KissDeframer kiss_;
  std::array<std::string, kRingSlots> ring_;
  int ring_index_ = 0;
};

// Removes leading characters below the blank, stopping at 02h, which stays.
std::string_view StripLeadingControls(std::string_view line);

}  // namespace tnc
