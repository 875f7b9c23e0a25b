// AX.25 addresses and UI frames: the one place that knows how a call sign sits in a frame's
// address field, used by the KISS adapter on the TNC port in both directions and by the
// second port's frame converter.
//
// An address is 7 bytes: six characters shifted left by one bit (blank padded), then the SSID
// byte 0b HRRSSSSE: H the has-been-repeated bit of a digipeater (the command/response bit in
// the destination and source), RR the two reserved bits (sent as 1), SSSS the SSID and E the
// end-of-address bit, set in the last address of the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ax25 {

constexpr size_t kAddressBytes = 7;
// Destination, source and at most eight digipeaters.
constexpr size_t kMaxAddresses = 10;
constexpr char kUiControl = 0x03;
constexpr char kNoLayer3 = char(0xF0);

struct Address {
  std::string call;   // 1..6 letters and digits
  int ssid = 0;       // 0..15
  bool h = false;     // has been repeated (digipeaters)
  bool last = false;  // the end-of-address bit
};

// "N0CALL-9" into its call and SSID; false for anything that cannot go into an address field
// (an empty or long call, characters other than letters and digits, an SSID outside 0..15).
// Lower-case letters are taken as upper case; a trailing "*" (repeated) is not accepted here.
bool ParseCall(std::string_view text, Address& out);

// The 7 bytes of an address. The call must be valid (see ParseCall).
std::string EncodeAddress(const Address& a);

// Seven bytes back into an address; false when the characters are not a call sign (letters and
// digits, then nothing but blank padding; lower case is kept as it came) or there are fewer
// than 7 bytes.
bool DecodeAddress(std::string_view seven, Address& out);

// "CALL" or "CALL-N" (the SSID only when it is not 0).
std::string CallText(const Address& a);

// A UI frame from `source` to `destination` over `digis` (none repeated yet) with control 03h,
// PID F0h and `info`. False when a call is not valid or there are more than eight digipeaters.
bool BuildUiFrame(std::string_view source, std::string_view destination,
                  const std::vector<std::string>& digis, std::string_view info, std::string& out);

// A frame (from the destination address on, no KISS byte) in the text form a TNC prints in
// monitor mode: "SRC-n>DEST,DIGI1,DIGI2*:info", the "*" after the last digipeater whose H bit
// is set; kUi then. kNotUi for a sound address field followed by another control byte (or no
// PID); kMalformed for a frame too short for two addresses, an address that is not a call sign,
// or no end-of-address bit within ten addresses.
enum class FrameKind { kUi, kNotUi, kMalformed };
FrameKind MonitorLine(std::string_view frame, std::string& line);

}  // namespace platform::ax25
