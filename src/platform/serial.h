// Serial channels to the TNCs and devices.
//
// A channel is opened by a port name and a speed text: "COM1:".."COM4:" (mapped to device paths
// by a setting), a device path such as /dev/ttyUSB0, "tcp:HOST:PORT" for a TNC or serial server
// over TCP, "loop" for a channel without a device (it receives only what is fed to it and keeps
// what is written), "demo:FILE" for a recorded feed, and "NONE" for no port. All channels have a
// receive buffer of 2048 bytes; an overflow is reported as error 69 when it happens and the
// excess bytes are lost. Devices that fail (a USB adapter unplugged, a peer gone) report error
// 57 once and are reopened with back-off when they come back.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Clock;
class ErrorSink;

constexpr size_t kReceiveBufferBytes = 2048;

class Channel {
 public:
  virtual ~Channel() = default;
  // Bytes waiting in the receive buffer (after taking in what the device has delivered).
  virtual size_t BytesWaiting() = 0;
  // Every waiting byte, emptying the buffer.
  virtual std::string ReadAll() = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void SetDtr(bool on) {}
  virtual void SetRts(bool on) {}
  // File descriptor to wait on for input, or -1 when there is none.
  virtual int fd() const { return -1; }
  // Bytes that arrive as if the device had sent them (session scripts and tests).
  virtual void Feed(std::string_view bytes) = 0;
  // Everything written to the channel since it was opened.
  virtual const std::string& sent() const = 0;
  // The port name it was opened with.
  virtual const std::string& name() const = 0;
  virtual bool is_none() const { return false; }
};

// Where "COM1:".."COM4:" lead; defaults /dev/ttyS0../dev/ttyS3.
struct PortMap {
  std::string com[4] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
};

// Open a channel by name and speed text. Never returns null: a port that cannot be opened
// reports its error to `errors` and gives a channel that retries in the background (devices,
// tcp:) or a "NONE" channel (unknown names, after error 68).
std::unique_ptr<Channel> OpenChannel(const std::string& name, const std::string& speed,
                                     const PortMap& map, Clock& clock, ErrorSink& errors);

// True for "NONE" (any case) and the empty name.
bool IsNoPort(std::string_view name);

}  // namespace platform
