// Serial devices through termios: 8N1, raw, no flow control, no waiting for the modem lines.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/serial.h"

namespace platform {

namespace {

speed_t SpeedConstant(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B4800;
  }
}

class DeviceChannel : public FdChannel {
 public:
  DeviceChannel(const std::string& name, std::string path, int baud, Clock& clock,
                ErrorSink& errors, NoticeSink* notices)
      : FdChannel(name, clock, errors, notices), path_(std::move(path)), baud_(baud) {}

 protected:
  Attempt Open() override {
    int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Attempt::kFailed;
    termios t;
    if (tcgetattr(fd, &t) != 0) {
      int e = errno;
      ::close(fd);
      errno = e;
      return Attempt::kFailed;
    }
    cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    // One byte at least per read, so that a read of 0 means the line hung up; the descriptor is
    // non-blocking, so an empty line reads as EAGAIN.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, SpeedConstant(baud_));
    cfsetospeed(&t, SpeedConstant(baud_));
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
      int e = errno;
      ::close(fd);
      errno = e;
      return Attempt::kFailed;
    }
    fd_ = fd;
    return Attempt::kUp;
  }

  std::string Label() const override {
    return path_ == name() ? path_ : name() + " (" + path_ + ")";
  }

  void ApplyModemLines() override {
    if (fd_ < 0) return;
    // Terminals without modem lines (pseudo-terminals, some adapters) refuse; that is no fault.
    int dtr_bit = TIOCM_DTR, rts_bit = TIOCM_RTS;
    ::ioctl(fd_, dtr() ? TIOCMBIS : TIOCMBIC, &dtr_bit);
    ::ioctl(fd_, rts() ? TIOCMBIS : TIOCMBIC, &rts_bit);
  }

 private:
  std::string path_;
  int baud_;
};

}  // namespace

std::unique_ptr<Channel> OpenDeviceChannel(const std::string& name, const std::string& path,
                                           int baud, Clock& clock, ErrorSink& errors,
                                           NoticeSink* notices) {
  auto channel = std::make_unique<DeviceChannel>(name, path, baud, clock, errors, notices);
  channel->Start();
  return channel;
}

}  // namespace platform
