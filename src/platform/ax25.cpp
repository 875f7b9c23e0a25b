#include "platform/ax25.h"

namespace platform::ax25 {

namespace {

constexpr unsigned char kEndBit = 0x01;
constexpr unsigned char kHBit = 0x80;
constexpr unsigned char kReservedBits = 0x60;
constexpr size_t kMaxDigis = kMaxAddresses - 2;

bool IsCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
// Some stations' TNCs put lower-case letters on the air; they are kept as they came.
bool IsHeardCharacter(char c) { return IsCallCharacter(c) || (c >= 'a' && c <= 'z'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

bool ParseCall(std::string_view text, Address& out) {
  size_t dash = text.find('-');
  std::string_view call = text.substr(0, dash);
  if (call.empty() || call.size() > 6) return false;
  out = Address{};
  for (char c : call) {
    c = Upper(c);
    if (!IsCallCharacter(c)) return false;
    out.call += c;
  }
  if (dash == std::string_view::npos) return true;
  std::string_view digits = text.substr(dash + 1);
  if (digits.empty() || digits.size() > 2) return false;
  int ssid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    ssid = ssid * 10 + (c - '0');
  }
  if (ssid > 15) return false;
  out.ssid = ssid;
  return true;
}

std::string EncodeAddress(const Address& a) {
  std::string out(kAddressBytes, char(' ' << 1));
  for (size_t i = 0; i < 6 && i < a.call.size(); ++i) out[i] = char(a.call[i] << 1);
  unsigned char ssid = kReservedBits | static_cast<unsigned char>((a.ssid & 0x0F) << 1);
  if (a.h) ssid |= kHBit;
  if (a.last) ssid |= kEndBit;
  out[6] = char(ssid);
  return out;
}

bool DecodeAddress(std::string_view seven, Address& out) {
  if (seven.size() < kAddressBytes) return false;
  out = Address{};
  bool padding = false;
  for (size_t i = 0; i < 6; ++i) {
    const auto byte = static_cast<unsigned char>(seven[i]);
    // The low bit of a character byte is always 0; a set one means the address field ended
    // early, and the bytes are no call.
    if (byte & 1) return false;
    const char c = char(byte >> 1);
    if (c == ' ') {
      if (i == 0) return false;
      padding = true;
    } else if (padding || !IsHeardCharacter(c)) {
      // Anything else (">", ":", lower case, control characters) would land in the header of
      // the monitor line, where it could forge another station's.
      return false;
    } else {
      out.call += c;
    }
  }
  const auto ssid = static_cast<unsigned char>(seven[6]);
  out.ssid = (ssid >> 1) & 0x0F;
  out.h = (ssid & kHBit) != 0;
  out.last = (ssid & kEndBit) != 0;
  return true;
}

std::string CallText(const Address& a) {
  return a.ssid == 0 ? a.call : a.call + "-" + std::to_string(a.ssid);
}

bool BuildUiFrame(std::string_view source, std::string_view destination,
                  const std::vector<std::string>& digis, std::string_view info, std::string& out) {
  if (digis.size() > kMaxDigis) return false;
  Address dest, src;
  if (!ParseCall(destination, dest) || !ParseCall(source, src)) return false;
  // A command frame: C bit set in the destination, clear in the source.
  dest.h = true;
  src.last = digis.empty();
  out = EncodeAddress(dest) + EncodeAddress(src);
  for (size_t i = 0; i < digis.size(); ++i) {
    Address d;
    if (!ParseCall(digis[i], d)) return false;
    d.last = i + 1 == digis.size();
    out += EncodeAddress(d);
  }
  out += kUiControl;
  out += kNoLayer3;
  out.append(info);
  return true;
}

FrameKind MonitorLine(std::string_view frame, std::string& line) {
  Address addresses[kMaxAddresses];
  size_t n = 0;
  size_t at = 0;
  for (;;) {
    // No end-of-address bit where it must be, or bytes that are no call.
    if (n == kMaxAddresses) return FrameKind::kMalformed;
    if (at > frame.size() || !DecodeAddress(frame.substr(at), addresses[n]))
      return FrameKind::kMalformed;
    at += kAddressBytes;
    if (addresses[n++].last) break;
  }
  if (n < 2) return FrameKind::kMalformed;
  if (at + 2 > frame.size() || frame[at] != kUiControl) return FrameKind::kNotUi;
  line = CallText(addresses[1]) + ">" + CallText(addresses[0]);
  size_t repeated = 0;  // one past the last digipeater that has repeated the frame
  for (size_t i = 2; i < n; ++i)
    if (addresses[i].h) repeated = i + 1;
  for (size_t i = 2; i < n; ++i) {
    line += "," + CallText(addresses[i]);
    if (i + 1 == repeated) line += '*';
  }
  line += ':';
  line.append(frame.substr(at + 2));
  return FrameKind::kUi;
}

}  // namespace platform::ax25
