#include "tnc/kiss.h"

namespace tnc {

void KissDeframer::Add(std::string_view bytes) {
  for (char c : bytes) {
    if (buffer_.empty() && c != kFend) continue;  // outside any frame
    if (buffer_.size() >= kMaxFrame && c != kFend) {
      buffer_.assign(1, kFend);  // runaway frame: drop it, wait for the next FEND
      continue;
    }
    buffer_ += c;
  }
}

void KissDeframer::DropUnfinished() {
  size_t last = buffer_.rfind(kFend);
  buffer_.resize(last == std::string::npos ? 0 : last + 1);
  if (!HasFrame()) buffer_.clear();
}

bool KissDeframer::HasFrame() const {
  // A frame is complete when a FEND follows at least one byte after the opening FENDs.
  size_t i = 0;
  while (i < buffer_.size() && buffer_[i] == kFend) ++i;
  return i < buffer_.size() && buffer_.find(kFend, i) != std::string::npos;
}

bool KissDeframer::Next(std::string& frame) {
  size_t start = 0;
  while (start < buffer_.size() && buffer_[start] == kFend) ++start;
  size_t end = buffer_.find(kFend, start);
  if (start >= buffer_.size() || end == std::string::npos) {
    if (start > 1) buffer_.erase(0, start - 1);  // keep one FEND as the frame opener
    return false;
  }
  frame.clear();
  for (size_t i = start; i < end; ++i) {
    char c = buffer_[i];
    if (c == kFesc && i + 1 < end) {
      char e = buffer_[++i];
      frame += e == kTfend ? kFend : e == kTfesc ? kFesc : e;
    } else {
      frame += c;
    }
  }
  buffer_.erase(0, end);  // the closing FEND opens the next frame
  return true;
}

namespace {

// The KISS command of a frame that carries received data: the low nibble 0 (the high nibble
// names the TNC's port). Every other command is the TNC talking about itself.
constexpr unsigned char kDataFrame = 0x00;

// One character of an address: its byte shifted right by one bit.
char AddressCharacter(char byte) { return char((static_cast<unsigned char>(byte) >> 1) & 0x7F); }

bool IsCallCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// True when the six address characters are a call sign: letters and digits, then nothing but
// blank padding. Anything else (">", ":", control characters) would land in the header of the
// monitor line, where it could forge another station's, so such a frame is none at all.
bool IsCallField(std::string_view seven) {
  bool padding = false;
  for (size_t i = 0; i < 6; ++i) {
    const char c = AddressCharacter(seven[i]);
    if (c == ' ') {
      if (i == 0) return false;  // no call at all
      padding = true;
    } else if (padding || !IsCallCharacter(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string DecodeAddress(std::string_view seven) {
  std::string call;
  for (size_t i = 0; i < 6 && i < seven.size(); ++i) call += AddressCharacter(seven[i]);
  while (!call.empty() && call.back() == ' ') call.pop_back();
  if (seven.size() >= 7) {
    int ssid = (static_cast<unsigned char>(seven[6]) >> 1) & 0x0F;
    if (ssid != 0) call += "-" + std::to_string(ssid);
  }
  return call;
}

std::string FrameToMonitorLine(std::string_view frame) {
  // Byte 1 is the KISS command, 2..8 the destination, 9..15 the source.
  if (frame.size() < 15) return "notUI";
  if ((static_cast<unsigned char>(frame[0]) & 0x0F) != kDataFrame) return "notUI";
  if (!IsCallField(frame.substr(1, 7)) || !IsCallField(frame.substr(8, 7))) return "notUI";
  size_t control = frame.find('\x03', 13);
  if (control == std::string_view::npos) return "notUI";
  std::string line = DecodeAddress(frame.substr(8, 7));
  line += '>';
  line += DecodeAddress(frame.substr(1, 7));
  line += ':';
  if (control + 2 <= frame.size()) line.append(frame.substr(control + 2));
  return line;
}

}  // namespace tnc
