// The state of the own GPS fix: a fix the GPS decoder holds back until its course sentence
// arrives, and since when.
#pragma once

namespace gps {

class OwnPosition {
 public:
  bool fix_pending = false;    // an own GPS fix is held back
  float pending_gps_time = 0;  // clock seconds of the held-back fix (0 = none)
  // The PC clock waits for the next GPS time to set its minutes and seconds.
  bool time_lock_requested = false;
};

}  // namespace gps
