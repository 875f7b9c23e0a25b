#include "tnc/kiss.h"

#include "platform/ax25.h"

namespace tnc {

namespace {

// The KISS command of a frame that carries received data: the low nibble 0 (the high nibble
// names the TNC's port). Every other command is the TNC talking about itself.
constexpr unsigned char kDataFrame = 0x00;

}  // namespace

std::string FrameToMonitorLine(std::string_view frame) {
  namespace ax25 = platform::ax25;
  // Byte 1 is the KISS command, 2..8 the destination, 9..15 the source.
  if (frame.size() < 15) return "notUI";
  if ((static_cast<unsigned char>(frame[0]) & 0x0F) != kDataFrame) return "notUI";
  ax25::Address dest, src;
  if (!ax25::DecodeAddress(frame.substr(1, 7), dest) ||
      !ax25::DecodeAddress(frame.substr(8, 7), src))
    return "notUI";
  size_t control = frame.find('\x03', 13);
  if (control == std::string_view::npos) return "notUI";
  std::string line = ax25::CallText(src);
  line += '>';
  line += ax25::CallText(dest);
  line += ':';
  if (control + 2 <= frame.size()) line.append(frame.substr(control + 2));
  return line;
}

}  // namespace tnc
