// What the message store needs from the subsystems above it. The program shell answers it.
#pragma once

namespace messages {

class Needs {
 public:
  virtual ~Needs() = default;
  // Morse announcement of the line just appended to the ALL list (while CW is on): a new
  // message is announced like a new status, before its alert sounds.
  virtual void AnnounceNewTraffic() = 0;
};

}  // namespace messages
