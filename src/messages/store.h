// The message state the station keeps between passes: the acknowledgement that the periodic
// pass sends once more, and the new-bulletin reminder.
#pragma once

#include <string>
#include <string_view>

namespace messages {

class Store {
 public:
  // Queue an acknowledgement to be sent once more 31 to 39 s from now.
  void QueueAcknowledgement(std::string_view text);

  // The acknowledgement sent once more by the periodic pass ("" = none), and the count that
  // the pass steps towards sending it.
  std::string pending_ack;
  int pending_ack_count = 0;

  bool new_bulletin = false;         // a new bulletin waits to be read
  float bulletin_reminder_time = 0;  // clock seconds of the last reminder
};

}  // namespace messages
