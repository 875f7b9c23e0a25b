// The state of the own GPS fix: a fix the GPS decoder holds back until its course sentence
// arrives, and since when, as the position line to merge; what the sentence just parsed left
// for the receive step to merge; the own heading and altitude the receiver gave; the time lock
// the GPS menu asked for; and the sentences refused. The P-LIST row the held-back fix belongs
// to is kept by the station tables (Database::pending_row), which move it with their rows.
#pragma once

#include "core/row.h"

namespace gps {

class OwnPosition {
 public:
  bool fix_pending = false;       // an own GPS fix is held back
  float pending_gps_time = 0;     // clock seconds of the held-back fix (0 = none)
  core::Line80 pending_position;  // the held-back fix, to merge into the pending row
  // Left by the sentence just parsed (the receive step clears them before each line): a held
  // fix replaced by a newer one, to merge first; a VTG that completed the held fix.
  int superseded_row = -1;
  core::Line80 superseded_line;
  bool vtg_done = false;
  float altitude_ft = 0;  // own altitude from GGA or PGRMZ (0 = not known)
  bool altitude_known = false;
  float last_fix_time = 0;         // clock seconds of the last good fix
  bool time_lock_request = false;  // the next GPS time sets the program clock's minutes
  long refused = 0;                // sentences refused by their checks (checksum, fields)
  // A new installation: the hint that shows how to set the own position, over every map
  // redraw until the own position is entered.
  bool new_user_hint = false;
};

}  // namespace gps
