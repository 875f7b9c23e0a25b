/*
 * Blocks in poll as the idle wait, reading nothing itself.
 */
#include "platform/headless.h"

#include <poll.h>

#include <cerrno>

namespace platform {

void HeadlessFrontEnd::Pump(Platform& platform, double timeout_s, const std::vector<int>& fds) {
  if (timeout_s <= 0 || platform.clock().simulated()) return;
  pollfd pfds[4];
  nfds_t n = 0;
  for (int fd : fds)
    if (fd >= 0 && n < 4) pfds[n++] = {fd, POLLIN, 0};
  // Rounds to the nearest millisecond: 0.0016 s waits 2 ms, 0.0004 s none.
  int ms = int(timeout_s * 1000.0 + 0.5);
  while (::poll(pfds, n, ms) < 0 && errno == EINTR) {
  }
}

}  // namespace platform
