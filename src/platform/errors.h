// The error numbers that platform operations report, and where they report them.
//
// This is the one place where the conditions of this operating system are mapped onto the
// station's error numbers; the error handler of the program decides what each one shows and
// whether the work goes on.
//
//   condition on Linux                                      number
//   ENOENT opening a file for reading                         53  file not found
//   ENOENT/ENOTDIR for a missing directory on the path        76  path not found
//   EINVAL/ENAMETOOLONG, a name with characters DOS rejects   64  bad file name
//     a file to read that is no regular file (a pipe, a
//     device) or larger than the limit of its kind
//   a read past the end of a file                             62  input past end
//   EIO, a serial device that hangs up or goes away,          57  device I/O error
//     a file that fails while it is read,
//     a TCP peer that closes or refuses
//   a receive buffer that overflows (bytes dropped)           69  communication buffer overflow
//   a serial port that cannot be opened at all                68  device unavailable
//   a printer (spool file) that cannot be written             25  device fault
//   a file channel used that is not open                      52  bad file number
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace err {
constexpr int kSyntax = 2;
constexpr int kIllegalCall = 5;
constexpr int kOutOfMemory = 7;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kDeviceUnavailable = 68;
constexpr int kCommOverflow = 69;
constexpr int kPathNotFound = 76;
}  // namespace err

// Receives the errors of platform operations. The program's error handler implements it; the
// operation then returns and carries on as the handler's table says.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void Raise(int number) = 0;
};

// Receives the lines that say more than an error number can: a port that went down, with its
// device or address and the system's reason, and the same port when it is back. The error
// handler's few characters on the screen stay as they are; the program writes these lines to
// the terminal and to its trace file.
class NoticeSink {
 public:
  virtual ~NoticeSink() = default;
  virtual void Notice(std::string_view line) = 0;
  // A line for the status area: a network server's own notices, the count of damaged frames
  // from a KISS TNC. Without its own handling it is a notice like the others.
  virtual void StatusNotice(std::string_view line) { Notice(line); }
};

// A sink that keeps every line (for tests and tools).
class NoticeRecorder : public NoticeSink {
 public:
  void Notice(std::string_view line) override { lines.emplace_back(line); }
  void StatusNotice(std::string_view line) override { status.emplace_back(line); }
  std::vector<std::string> lines;
  std::vector<std::string> status;
};

// A sink that only remembers the last number (for tests and tools).
class LastErrorSink : public ErrorSink {
 public:
  void Raise(int number) override {
    last = number;
    ++count;
  }
  int last = 0;
  int count = 0;
};

}  // namespace platform
