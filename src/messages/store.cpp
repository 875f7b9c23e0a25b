#include "messages/store.h"

namespace messages {

void Store::QueueAcknowledgement(std::string_view text) {
  pending_ack = std::string(text);
  pending_ack_count = 0;
}

}  // namespace messages
