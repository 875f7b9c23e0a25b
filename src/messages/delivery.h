// Delivery of the own outgoing lines: each addressee gets its oldest unacknowledged line,
// again and again at growing intervals, until the acknowledgement comes back.
#pragma once

#include "messages/env.h"
#include "transmit/env.h"

namespace messages {

// One send pass. `key` is ' ' for the normal pass, 'M' for messages only and 'B' for messages
// and bulletins (the XMT menu); with the last command "X" every line in turn goes now and no
// interval grows. Nothing goes out while transmission is off, unless forced. Leaves the
// pending flag and the next due time in the store for the status corner.
void SendMessages(Env& env, transmit::Env& tx, char key);
// Periodic pass: an acknowledgement queued for sending once more goes out when it has waited
// long enough (its count grows by 5 a pass and goes at 31), on a freshly chosen path.
void ResendAcknowledgement(Env& env, transmit::Env& tx);
// The clock fell back at midnight: every line is due its retry interval into the new day.
void RearmMessages(Env& env);

}  // namespace messages
