// The state of the own GPS fix: a fix the GPS decoder holds back until its course sentence
// arrives, and since when; the own heading and altitude the receiver gave; the time lock the
// GPS menu asked for; and the sentences refused.
#pragma once

namespace gps {

class OwnPosition {
 public:
  bool fix_pending = false;    // an own GPS fix is held back
  float pending_gps_time = 0;  // clock seconds of the held-back fix (0 = none)
  float altitude_ft = 0;       // own altitude from GGA or PGRMZ (0 = not known)
  bool altitude_known = false;
  float last_fix_time = 0;         // clock seconds of the last good fix
  bool time_lock_request = false;  // the next GPS time sets the program clock's minutes
  long refused = 0;                // sentences refused by their checks (checksum, fields)
  // A new installation: the hint that shows how to set the own position, over every map
  // redraw until the own position is entered.
  bool new_user_hint = false;
};

}  // namespace gps
