// The transmit timers and the state of the station's own reports: when the next status and
// position reports are due, the crosslink step, the channel-load sample, the one-shot packet
// and the space-digipeater lock. None of it is saved; it starts anew with every run.
#pragma once

#include <string>

namespace transmit {

class Scheduler {
 public:
  // Clock seconds since midnight, compared by absolute difference.
  float status_due_time = 0;        // own status report
  float position_due_time = 0;      // own position report
  float link_time = 0;              // the last link step
  float channel_load_time = 0;      // the previous channel-load sample
  float space_lock_time = 0;        // 0 = the space lock is clear
  float space_digi_heard_time = 0;  // a frame from the space digipeater was heard
  float last_transmit_time = 0;     // the last line put on the air through TNC 1

  int link_cursor = 1;                     // the P-LIST row crosslinked last
  std::string one_shot_packet = "?VEXO?";  // sent once by the status refresh
  int one_shot_repeat = 0;
  float object_pause_multiplier = 1;

  // The own frame came back through the space digipeater at `now`: lock the space mode and
  // put both own reports off until `due`.
  void SpaceDigipeated(float now, float due);
};

}  // namespace transmit
