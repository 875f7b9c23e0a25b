// KISS frames from a satellite ground station's TNC, turned into the text form that a TNC prints
// in monitor mode ("SOURCE>DEST:info").
//
// Frames are delimited by FEND (C0h) and may hold any byte, a carriage return included, so they
// are cut at FEND, never at line ends; the escapes FESC TFEND (DBh DCh) and FESC TFESC (DBh DDh)
// stand for C0h and DBh inside a frame.
#pragma once

#include <string>
#include <string_view>

namespace tnc {

constexpr char kFend = char(0xC0);
constexpr char kFesc = char(0xDB);
constexpr char kTfend = char(0xDC);
constexpr char kTfesc = char(0xDD);

// Collects bytes into frames. Bytes outside a frame (before the first FEND) are dropped, as a
// KISS receiver does.
class KissDeframer {
 public:
  // Take in bytes.
  void Add(std::string_view bytes);
  // The next complete frame with its escapes undone (KISS command byte first); false when none
  // is complete yet.
  bool Next(std::string& frame);
  bool HasFrame() const;
  // Bytes held for frames not yet complete.
  size_t pending() const { return buffer_.size(); }
  // Drop a frame that will never be completed (its connection was lost); complete frames stay.
  void DropUnfinished();

 private:
  std::string buffer_;
  // A frame longer than this without an ending FEND is garbage and is dropped.
  static constexpr size_t kMaxFrame = 2048;
};

// One AX.25 address of 7 bytes: six characters shifted left by one bit, then the SSID byte
// (bits 1..4). Trailing blanks are removed; a non-zero SSID is appended as "-N".
std::string DecodeAddress(std::string_view seven);

// A frame (KISS command byte, destination, source, ...) as a monitor line: source + ">" +
// destination + ":" + the bytes after the protocol identifier that follows the UI control byte
// 03h (searched from the 14th byte on). A frame without that control byte, too short to hold
// both addresses, not a data frame (KISS command other than 0 on any port) or with an address
// that is not a call sign (letters and digits, then blank padding) gives "notUI". Digipeater
// addresses are not kept.
std::string FrameToMonitorLine(std::string_view frame);

}  // namespace tnc
