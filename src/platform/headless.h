// The front end without a window: the same pixels and text grid for tests, snapshots and
// automation, no sound (tones are recorded), and no SDL at all.
#pragma once

#include "platform/platform.h"

namespace platform {

class HeadlessFrontEnd : public FrontEnd {
 public:
  // Waits for input on the descriptors (or the timeout) unless the clock is simulated.
  void Pump(Platform& platform, double timeout_s, const std::vector<int>& fds) override;
  Speaker& speaker() override { return speaker_; }
  RecordingSpeaker& recorder() { return speaker_; }
  bool windowed() const override { return false; }

 private:
  RecordingSpeaker speaker_;
};

}  // namespace platform
