// Loopback fixtures for tests of serial channels: pseudo-terminal pairs and listening sockets
// on 127.0.0.1, and a wait for what the kernel moves between their ends in the background.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/serial.h"

namespace testing_support {

using platform::Channel;

// Repeat `step` until `done` holds, for at most a minute of real time (the kernel moves bytes
// between the two ends of a pseudo-terminal or a socket in the background, and a peer program
// may start slowly on a loaded machine); it returns as soon as `done` holds.
inline bool Eventually(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// Everything the channel receives until `want` has arrived.
inline std::string ReceiveUntil(Channel& c, const std::string& want) {
  std::string got;
  Eventually([&] {
    got += c.ReadAll();
    return got.find(want) != std::string::npos;
  });
  return got;
}

// What a descriptor delivers until `want` has arrived.
inline std::string ReadFdUntil(int fd, const std::string& want) {
  std::string got;
  Eventually([&] {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      char buf[256];
      long n = ::read(fd, buf, sizeof buf);
      if (n > 0) got.append(buf, size_t(n));
    }
    return got.find(want) != std::string::npos;
  });
  return got;
}

inline void WriteFd(int fd, const std::string& bytes) {
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), long(bytes.size()));
}

// The master end of a new pseudo-terminal and the path of its slave.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
  }
  ~Pty() { Close(); }
  void Close() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  int master = -1;
  std::string slave;
};

// A listening socket on 127.0.0.1 (a fresh port, or the given one again).
struct Listener {
  explicit Listener(int want_port = 0) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(want_port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
      ::close(fd);
      fd = -1;
      return;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  // The next connection, waiting while `pump` keeps the channel going.
  int Accept(Channel& c) {
    int peer = -1;
    Eventually([&] {
      c.BytesWaiting();
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      return peer >= 0;
    });
    return peer;
  }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd = -1;
  int port = 0;
};

}  // namespace testing_support
