// The message state the station keeps: the lines addressed to it (incoming), its own lines
// waiting for delivery (outgoing), the sorted bulletin list, the answers that wait for the
// transmitter, the acknowledgement that the periodic pass sends once more, and the new-bulletin
// reminder.
//
// Everything is sized once from core/capacities.h; the receive path stores into these tables
// without allocating.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "core/row.h"
#include "decode/text.h"

namespace messages {

// A message line of variable length and fixed capacity.
using MessageText = decode::FixedText<96>;

// The incoming and outgoing lines share the screen's message area, which holds this many.
constexpr int kMessageAreaLines = core::kIncomingRows - 1;  // 22
constexpr int kMaxIncoming = core::kIncomingRows - 1;       // rows 1..22
constexpr int kMaxOutgoing = core::kOutgoingRows - 1;       // rows 1..10
constexpr int kEnteredOutgoing = kMaxOutgoing - 1;          // entry stops at 9
constexpr int kMaxBulletins = core::kBulletinRows - 2;      // rows 1..23
// An incoming row: the sender in 9 columns and the field from its ":" on, cut to 67.
constexpr int kIncomingField = 67;
// An outgoing text: at most 67 characters, texts under 6 get four blanks.
constexpr int kOutgoingText = 67;

// Columns of an outgoing line.
namespace outgoing {
constexpr core::Field kPrefix{1, 3};     // "To " or a two-letter named path and a blank
constexpr core::Field kAddressee{4, 9};  // blank padded, upper case
constexpr core::Field kColon{13, 1};     // ":"
constexpr core::Field kAckMark{13, 6};   // "*ACK* " once acknowledged
constexpr core::Field kText{14, 67};     // the text, then "{" and the id
constexpr core::Field kBulletin{4, 3};   // "BLN" on bulletin lines
constexpr core::Field kReply{4, 5};      // "REPLY": the automatic answer line
}  // namespace outgoing
constexpr std::string_view kAckMark = "*ACK* ";

struct OutgoingLine {
  MessageText text;
  float next_send_time = 0;    // clock seconds; due when earlier than now
  float retry_interval_s = 8;  // grows with every transmission
};

// One answer that waits for the transmitter: the kind of the send routine and the field.
struct Answer {
  int kind = 3;
  MessageText text;
};
constexpr int kOutboxLines = 24;

// The answers this station owes the channel: acknowledgements and rejections of received
// messages, the automatic reply, and the query answers that go out at once. They are put here
// while the received frame is decoded; the transmitter sends them, oldest first, before the
// next line is read, and empties the box. A box that nobody empties keeps its first answers and
// counts the rest as dropped.
class Outbox {
 public:
  void Post(int kind, std::string_view text);
  int size() const { return count_; }
  const Answer& at(int i) const { return lines_.at(size_t(i)); }  // 0-based, oldest first
  void Clear() { count_ = 0; }
  long dropped() const { return dropped_; }

 private:
  std::array<Answer, kOutboxLines> lines_;
  int count_ = 0;
  long dropped_ = 0;
};

// How a bulletin row went into the list.
enum class BulletinResult { kDuplicate, kReplaced, kInserted, kDroppedOut };

class Store {
 public:
  // The queued acknowledgement keeps room for the longest one, so queueing never allocates.
  Store() { pending_ack.reserve(kPendingAckRoom); }
  static constexpr size_t kPendingAckRoom = 40;

  // ---- incoming lines, rows 1..incoming_count() ----
  int incoming_count() const { return incoming_count_; }
  std::string_view incoming(int row) const { return incoming_.at(size_t(row)).view(); }
  int repeat_count(int row) const { return repeats_.at(size_t(row)); }
  // The last row equal to `text`, 0 when none.
  int FindIncoming(std::string_view text) const;
  int AddRepeat(int row) { return ++repeats_.at(size_t(row)); }
  // False when the message area is full (incoming + outgoing lines would pass 22).
  bool AddIncoming(std::string_view text);
  // The oldest incoming line goes.
  void KillOldest();

  // ---- outgoing lines, rows 1..outgoing_count() ----
  int outgoing_count() const { return outgoing_count_; }
  OutgoingLine& outgoing(int row) { return outgoing_.at(size_t(row)); }
  const OutgoingLine& outgoing(int row) const { return outgoing_.at(size_t(row)); }
  // A new last line, blank until entry fills it; false when the table is full.
  bool OpenOutgoing();
  // Drop the last line again (an entry that came to nothing).
  void DropLastOutgoing();
  // Remove line n; the later lines move up with their timers.
  void DeleteOutgoing(int n);
  // The next message id digit, 1..9 and 1 again after 9.
  char NextMessageId();
  // A query asked for the messages again: every line due later than `time` is due at `time`
  // plus its line number.
  void BringOutgoingForward(float time);

  // ---- the bulletin list, rows 1..bulletin_count(), in ascending character order ----
  int bulletin_count() const { return bulletin_count_; }
  const core::Line80& bulletin(int row) const { return bulletins_.at(size_t(row)); }
  // Put a work row into the list: a duplicate changes nothing, the same sender and bulletin
  // name (the first 12 columns) replace their row in place, a new one is inserted in order and
  // the last row drops out of a full list.
  BulletinResult PutBulletin(const core::Line80& row);
  void EraseBulletins() { bulletin_count_ = 0; }
  // The bulletin page's separator rule: how many separators were printed when they were last
  // in use.
  int bulletin_separators = 0;

  // Incoming and outgoing lines the message area showed when it was drawn last (its boxes are
  // wiped before it is drawn again).
  int area_in_drawn = 0, area_out_drawn = 0;

  // The answers that wait for the transmitter.
  Outbox& outbox() { return outbox_; }
  const Outbox& outbox() const { return outbox_; }
  // An acknowledgement marked an outgoing line and made the next line to that addressee due:
  // delivery runs its send pass and clears this.
  bool delivery_requested = false;
  // What the last send pass found: a line waits for its next try, and the earliest such try
  // (the status corner counts down to it).
  bool message_pending = false;
  float next_message_due = 0;

  // The answer StoreIncoming returned last (":ack" or ":rej" and the id).
  decode::FixedText<16> answer;
  // What StoreIncoming made of the line's verdict last.
  decode::FixedText<96> verdict;

  // Queue an acknowledgement to be sent once more 31 to 39 s from now.
  void QueueAcknowledgement(std::string_view text);

  // The acknowledgement sent once more by the periodic pass (empty = none), and the count that
  // the pass steps towards sending it.
  std::string pending_ack;
  int pending_ack_count = 0;

  bool new_bulletin = false;         // a new bulletin waits to be read
  float bulletin_reminder_time = 0;  // clock seconds of the last reminder

 private:
  std::array<MessageText, core::kIncomingRows> incoming_;
  std::array<int, core::kIncomingRows> repeats_{};
  int incoming_count_ = 0;
  std::array<OutgoingLine, core::kOutgoingRows> outgoing_;
  int outgoing_count_ = 0;
  int message_id_ = 0;
  std::array<core::Line80, core::kBulletinRows> bulletins_;
  int bulletin_count_ = 0;
  Outbox outbox_;
};

}  // namespace messages
