// A TNC or serial server over TCP. Connections are made without waiting: numeric addresses are
// used at once, names are looked up in the background, and the connection completes while the
// station runs. A vanished peer is noticed by keep-alive probes within about two minutes.
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/serial.h"

namespace platform {

namespace {

class TcpChannel : public FdChannel {
 public:
  TcpChannel(const std::string& name, std::string host, std::string port, Clock& clock,
             ErrorSink& errors, NoticeSink* notices)
      : FdChannel(name, clock, errors, notices), host_(std::move(host)), port_(std::move(port)) {}

  ~TcpChannel() override {
    CancelLookup();
    FreeAddresses();
  }

 protected:
  Attempt Open() override {
    CancelLookup();
    FreeAddresses();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    if (getaddrinfo(host_.c_str(), port_.c_str(), &hints, &addresses_) == 0) {
      next_ = addresses_;
      return ConnectNext();
    }
    addresses_ = nullptr;
    return StartLookup();
  }

  Attempt Progress() override {
    if (lookup_) {
      int r = gai_error(&lookup_->request);
      if (r == EAI_INPROGRESS) return Attempt::kPending;
      addrinfo* result = lookup_->request.ar_result;
      delete lookup_;
      lookup_ = nullptr;
      if (r != 0) {
        if (result) freeaddrinfo(result);
        failure_ = name() + ": " + gai_strerror(r);
        errno = 0;
        return Attempt::kFailed;
      }
      addresses_ = next_ = result;
      return ConnectNext();
    }
    if (fd_ < 0) return ConnectNext();
    pollfd p{fd_, POLLOUT, 0};
    int n = ::poll(&p, 1, 0);
    if (n == 0 || (n < 0 && errno == EINTR)) return Attempt::kPending;
    int error = 0;
    socklen_t len = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    if (error == 0 && (p.revents & POLLOUT)) return Attempt::kUp;
    last_error_ = error ? error : ECONNREFUSED;
    CloseFd();
    return ConnectNext();
  }

  long WriteFd(const char* bytes, size_t n) override {
    // A peer that has gone must not end the program with SIGPIPE.
    return ::send(fd_, bytes, n, MSG_NOSIGNAL);
  }

 private:
  // A name lookup under way; it owns the strings and hints that the lookup reads.
  struct Lookup {
    std::string host, port;
    addrinfo hints{};
    gaicb request{};
  };

  Attempt StartLookup() {
    auto* lookup = new Lookup;
    lookup->host = host_;
    lookup->port = port_;
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[1] = {&lookup->request};
    int r = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr);
    if (r != 0) {
      delete lookup;
      failure_ = name() + ": " + gai_strerror(r);
      errno = 0;
      return Attempt::kFailed;
    }
    lookup_ = lookup;
    return Attempt::kPending;
  }

  void CancelLookup() {
    if (!lookup_) return;
    int r = gai_cancel(&lookup_->request);
    if (r == EAI_NOTCANCELED) {
      // The lookup is running in its helper thread and will still write into the request, so
      // it is left to it rather than freed under it.
      lookup_ = nullptr;
      return;
    }
    if (r == EAI_ALLDONE && gai_error(&lookup_->request) == 0 && lookup_->request.ar_result)
      freeaddrinfo(lookup_->request.ar_result);
    delete lookup_;
    lookup_ = nullptr;
  }

  void FreeAddresses() {
    if (addresses_) freeaddrinfo(addresses_);
    addresses_ = next_ = nullptr;
  }

  // Start connecting to the next address of the list.
  Attempt ConnectNext() {
    while (next_) {
      addrinfo* a = next_;
      next_ = next_->ai_next;
      int fd =
          ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) {
        last_error_ = errno;
        continue;
      }
      int one = 1, idle_s = 60, interval_s = 10, probes = 6;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle_s, sizeof idle_s);
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval_s, sizeof interval_s);
      setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
      if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
        fd_ = fd;
        return Attempt::kUp;
      }
      if (errno == EINPROGRESS || errno == EINTR) {
        fd_ = fd;
        return Attempt::kPending;
      }
      last_error_ = errno;
      ::close(fd);
    }
    errno = last_error_;
    return Attempt::kFailed;
  }

  std::string host_, port_;
  Lookup* lookup_ = nullptr;
  addrinfo* addresses_ = nullptr;
  addrinfo* next_ = nullptr;
  int last_error_ = ECONNREFUSED;
};

// gpsd: once connected, the watch command asks for the receiver's sentences as they arrive.
// gpsd also speaks JSON (its banner, the answers to the watch); only lines that are sentences
// pass, so the station sees what a GPS on a serial line would send.
class GpsdChannel : public TcpChannel {
 public:
  using TcpChannel::TcpChannel;

 protected:
  void Connected() override {
    line_.clear();
    skipping_ = false;
    Write("?WATCH={\"enable\":true,\"nmea\":true}\n");
  }
  size_t held_back() const override { return line_.size(); }
  void Deliver(std::string_view bytes) override {
    for (char c : bytes) {
      if (c == '\n') {
        if (!skipping_ && !line_.empty() && (line_[0] == '$' || line_[0] == '!')) {
          // gpsd ends its lines with a line feed alone; the station's lines end at a CR. The
          // line feed becomes it, so that a sentence takes no more room than it came in: the
          // channel reads only what its buffer has room for, and a sentence that grew would not
          // fit whole.
          line_ += line_.back() == '\r' ? '\n' : '\r';
          Take(line_);
        }
        line_.clear();
        skipping_ = false;
      } else if (!skipping_) {
        line_ += c;
        // A line longer than any sentence is not one: the rest of it is dropped.
        if (line_.size() > kLongestLine) {
          line_.clear();
          skipping_ = true;
        }
      }
    }
  }

 private:
  static constexpr size_t kLongestLine = 256;
  std::string line_;
  bool skipping_ = false;
};

}  // namespace

std::unique_ptr<Channel> OpenGpsdChannel(const std::string& name, const std::string& host,
                                         const std::string& port, Clock& clock, ErrorSink& errors,
                                         NoticeSink* notices) {
  auto channel = std::make_unique<GpsdChannel>(name, host, port, clock, errors, notices);
  channel->Start();
  return channel;
}

std::unique_ptr<FdChannel> OpenTcpChannel(const std::string& name, const std::string& host,
                                          const std::string& port, Clock& clock, ErrorSink& errors,
                                          NoticeSink* notices) {
  auto channel = std::make_unique<TcpChannel>(name, host, port, clock, errors, notices);
  channel->Start();
  return channel;
}

}  // namespace platform
