// What the decoder needs from the subsystems above it. The program shell answers each need;
// those of subsystems still to come answer nothing there, in one place.
#pragma once

#include <string_view>

#include "core/on_air.h"
#include "core/row.h"
#include "decode/text.h"

namespace decode {

// What storing a message to this station decided: the answer field to send back (":ack" or
// ":rej" and the id) and what becomes of the line's verdict (empty: it stays).
struct Stored {
  std::string_view answer;
  std::string_view verdict;
};

class Needs {
 public:
  virtual ~Needs() = default;

  // ARNAV parser: the navigator's data block in `line` (colon position given); rebuilds the
  // information field and may leave a waypoint line in `follow_on`.
  virtual void ParseArnav(LineText& line, int colon, LineText& follow_on) = 0;
  // Morse announcements: send a text in CW, and announce the line just appended to the ALL
  // list (while CW is on).
  virtual void SendCw(std::string_view text) = 0;
  virtual void AnnounceNewTraffic() = 0;
  // List pages: a new status line shown again on its page or the message line.
  virtual void RefreshStatusRow(const core::Line80& line) = 0;
  // Message store: the queued acknowledgement is not to be sent.
  virtual void DropPendingAcknowledgement() = 0;
  // Message store: a message to this station in `packet`, as the row `row` (the sender in 9
  // columns and the field from its ":" on) from `sender`, heard in `layout`; what it decided,
  // valid until the next line. A repeat queues the acknowledgement again, in that layout.
  virtual Stored StoreIncoming(std::string_view packet, std::string_view row,
                               std::string_view sender, core::AirLayout layout) = 0;
};

}  // namespace decode
