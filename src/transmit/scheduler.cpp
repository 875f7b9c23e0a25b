/*
 * Stamps the space lock and gives both own reports one shared due time.
 */
#include "transmit/scheduler.h"

namespace transmit {

void Scheduler::SpaceDigipeated(float now, float due) {
  space_lock_time = now;
  status_due_time = due;
  position_due_time = due;
}

}  // namespace transmit
