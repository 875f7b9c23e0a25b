// The transmit timers and the state of the station's own reports: when the next status and
// position reports are due, the soonest own object, the crosslink step, the channel-load sample,
// the one-shot packet, the XMT WHICH spacing, the meteor-scatter slot and the space-digipeater
// lock. None of it is saved; it starts anew with every run.
#pragma once

#include <string>

namespace transmit {

class Scheduler {
 public:
  // Clock seconds since midnight, compared by absolute difference.
  float status_due_time = 0;        // own status report
  float position_due_time = 0;      // own position report
  float earliest_object_due = 0;    // the soonest own object seen by the last object scan
  float link_time = 0;              // the last link step
  float channel_load_time = 0;      // the previous channel-load sample
  float space_lock_time = 0;        // 0 = the space lock is clear
  float space_digi_heard_time = 0;  // a frame from the space digipeater was heard
  float last_transmit_time = 0;     // the last line put on the air through TNC 1
  float last_xmt_time = 0;          // the last accepted XMT WHICH command
  float last_tick_time = 0;         // the previous transmit tick (a smaller clock: midnight)
  float map_redraw_time = 0;        // the last periodic map redraw

  // The last object scan met an own or killed object while the UP switch was on: the status
  // corner then counts down to earliest_object_due.
  bool objects_scheduled = false;
  // The position text the last position report built (sent or not), to see a change; the
  // status report takes the own position for the TNC's beacon text from it.
  std::string last_position_text;
  // The digipeater path the status report last gave the TNC's UNPROTO command.
  std::string last_sent_path;

  // Smart beaconing: the last own position sent under it, with its time and course, and the
  // due time it set last (a due time moved by anyone else, a query, makes the report due).
  bool smart_reported = false;
  float smart_report_time = 0;
  bool smart_had_course = false;
  float smart_course_deg = 0;
  float smart_due_time = 0;

  int link_cursor = 1;                     // the P-LIST row crosslinked last
  std::string one_shot_packet = "?VEXO?";  // sent once by the status refresh
  int one_shot_repeat = 0;
  float object_pause_multiplier = 1;

  // Meteor scatter: the percentage of own slots used (and burst length), and the 15-second
  // slot of each minute that is this station's (1..4: NE, SE, SW, NW).
  int xmt_duty_cycle = 0;
  int transmit_sector = 1;

  // The own frame came back through the space digipeater at `now`: lock the space mode and
  // put both own reports off until `due`.
  void SpaceDigipeated(float now, float due);
};

}  // namespace transmit
