// Turns the bytes waiting on the two serial channels into lines for the decoder: carriage
// return framing with a 1 s limit for TNC text, FEND framing for the KISS frames of a satellite
// ground station on channel 2, the raw-line ring that the VIEW page shows, the packet counter
// and the time of the last line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "platform/platform.h"
#include "tnc/kiss.h"

namespace tnc {

class Receiver {
 public:
  static constexpr int kRingSlots = core::kRawLineRing;  // slots 0..12 are used
  static constexpr int kRingUsed = core::kRawLinesUsed;
  // A line that grows past this without a line end is no line: it is dropped whole (counted
  // in dropped_lines), up to its line end.
  static constexpr size_t kMaxLineBytes = 4096;

  // The ports it reads and the platform clock it times the held fragments by.
  explicit Receiver(platform::Platform& platform) : platform_(platform) {}

  // One line from channel 1 or 2: the text before the first carriage return, or whatever has
  // arrived when 1 s has passed without one; leading characters below the blank (the line feed
  // of the previous line end, nulls) are removed, except 02h. The 1 s of a fragment held from an
  // earlier read count from when it arrived, so a fragment whose time is up is delivered at once,
  // before any bytes that wait. On channel 2 with `kiss` set, one KISS frame rewritten as a
  // monitor line instead. A "cmd:" prompt the TNC printed in front of a monitor line is left
  // out. What a lost connection left unfinished (a line without its end, a
  // frame without its closing FEND) is dropped, never glued to what the next connection brings.
  // The line stays valid until the next read.
  std::string_view ReadLine(int channel, bool kiss = false);
  // True while channel n has something to give: bytes waiting, or a line due (below).
  bool HasInput(int channel, bool kiss = false);
  // True when channel n has a line to give without waiting for more bytes: a complete line or
  // frame held, or a held fragment whose 1 s is up.
  bool LineDue(int channel, bool kiss = false);

  // The reply of a command exchange with TNC 1: one answer line of what has arrived, without
  // waiting for more (the exchange's pauses gave the TNC its time), control characters in front
  // removed; a "cmd:" prompt without a line end counts as a line. Monitor lines among the
  // answers stay held and are read as heard lines afterwards; an adapter's answers come from
  // its store of answers (Channel::ReadAnswers) and never meet its lines. Empty when no answer
  // has come. The reply stays valid until the next read.
  std::string_view ReadReply();
  // The end of an exchange: every answer of TNC 1 that waits is dropped, the monitor lines
  // among them kept for the receive loop.
  void DropAnswers();

  // The raw-line ring: lines longer than 2 characters, newest at index ring_index() - 1.
  void Remember(std::string_view line);
  std::string_view ring(int slot) const {
    const RingLine& kept = ring_[size_t(slot)];
    return std::string_view(kept.text.data(), kept.length);
  }
  int ring_index() const { return ring_index_; }

  // Lines (and KISS frames) read from channel 1 or 2 since the start.
  unsigned long lines_heard(int channel) const { return lines_heard_[channel == 2 ? 1 : 0]; }

  // Lines handed to the decoder since the last channel-load sample.
  int packet_counter = 0;
  // Clock time (seconds since midnight) of the last line read.
  float last_receive_time = 0;
  // Lines dropped for being longer than kMaxLineBytes.
  unsigned long dropped_lines = 0;

 private:
  std::array<unsigned long, 2> lines_heard_{};
  // Text held from channel 1 or 2 that has not yet made a line.
  // Lines taken from the front of the text only move `start` on; the text is cut when bytes
  // are next taken in (or an answer is looked for), so that a read of many lines moves the rest
  // once, not once a line.
  struct Held {
    std::string text;
    size_t start = 0;  // the text before it has been read
    std::string_view pending() const { return std::string_view(text).substr(start); }
    void Cut() {
      text.erase(0, start);
      start = 0;
    }
    double since = 0;         // when its first character (not a leading control) arrived
    double last_take = 0;     // when bytes were last taken into it
    unsigned connection = 0;  // the channel's connection the text came over
    unsigned cuts = 0;        // the channel's count of lines cut by its full buffer
    bool skipping = false;    // inside a line too long to be one
  };
  Held& held(int channel) { return held_[channel == 2 ? 1 : 0]; }
  // Notice a lost connection on channel n: drop what it left unfinished.
  void FollowConnection(int channel);
  // Take the channel's waiting bytes into the held text.
  void Take(Held& h, int channel);
  // The first answer of channel 1 (its text into reply_, which is then true), or false; with
  // `all`, every answer is dropped instead.
  bool TakeAnswer(bool all);

  platform::Platform& platform_;
  std::array<Held, 2> held_;
  std::string line_;     // the line last read
  std::string frame_;    // the KISS frame last taken
  std::string reply_;    // the reply last read
  std::string answers_;  // what an adapter on channel 1 answered, not yet read as replies
  KissDeframer kiss_;
  // The ring keeps its lines in place (their first kMaxLineBytes, more than a line of the
  // serial reader can have): taking one copies it and allocates nothing.
  struct RingLine {
    std::array<char, kMaxLineBytes> text;
    size_t length = 0;
  };
  std::array<RingLine, kRingSlots> ring_;
  int ring_index_ = 0;
};

// Removes leading characters below the blank, stopping at 02h, which stays.
std::string_view StripLeadingControls(std::string_view line);
// A line of the form "SRC>DEST...:" that a TNC prints for a frame it heard: a call of 1 to 9
// letters, digits and "-" (after a "cmd:" prompt the TNC may have printed in front), ">", and a
// ":" further on. A TNC's answers to commands ("cmd:", "UNPROTO VEXO VIA RELAY", "?EH") are not.
bool LooksLikeMonitorLine(std::string_view line);
// The line without the "cmd:" prompt a TNC printed in front of it.
std::string_view WithoutPrompt(std::string_view line);

}  // namespace tnc
