/*
 * Keeps the message tables in fixed arrays, where a count marks the last live row and whatever
 * lies past it is stale. Incoming, outgoing and bulletin rows start at 1, while the outbox fills
 * from 0. Incoming and outgoing lines share one area, so adding to either checks both counts. A
 * full table refuses the new line, and the caller has to make room first, for example with
 * KillOldest.
 */
#include "messages/store.h"

namespace messages {

void Outbox::Post(int kind, std::string_view text) {
  if (count_ >= kOutboxLines) {
    ++dropped_;
    return;
  }
  Answer& a = lines_[size_t(count_++)];
  a.kind = kind;
  a.text.assign(text);
}

int Store::FindIncoming(std::string_view text) const {
  int found = 0;
  for (int i = 1; i <= incoming_count_; ++i)
    if (incoming_[size_t(i)].view() == text) found = i;
  return found;
}

bool Store::AddIncoming(std::string_view text) {
  if (incoming_count_ + 1 > kMessageAreaLines - outgoing_count_ || incoming_count_ >= kMaxIncoming)
    return false;
  ++incoming_count_;
  incoming_[size_t(incoming_count_)].assign(text.substr(0, 9 + kIncomingField));
  repeats_[size_t(incoming_count_)] = 0;
  return true;
}

void Store::KillOldest() {
  if (incoming_count_ <= 0) {
    incoming_count_ = 0;
    return;
  }
  --incoming_count_;
  for (int r = 1; r <= incoming_count_; ++r) {
    incoming_[size_t(r)] = incoming_[size_t(r + 1)];
    repeats_[size_t(r)] = repeats_[size_t(r + 1)];
  }
}

bool Store::OpenOutgoing() {
  if (outgoing_count_ >= kMaxOutgoing || outgoing_count_ + incoming_count_ >= kMessageAreaLines)
    return false;
  ++outgoing_count_;
  // The slot may still hold the text and timers of a deleted line.
  outgoing_[size_t(outgoing_count_)] = OutgoingLine();
  return true;
}

void Store::DropLastOutgoing() {
  if (outgoing_count_ > 0) --outgoing_count_;
}

void Store::DeleteOutgoing(int n) {
  if (n < 1 || n > outgoing_count_) return;
  --outgoing_count_;
  // The count is already lowered, so r + 1 ends at the old last row.
  for (int r = n; r <= outgoing_count_; ++r) outgoing_[size_t(r)] = outgoing_[size_t(r + 1)];
}

char Store::NextMessageId() {
  message_id_ = message_id_ >= 9 ? 1 : message_id_ + 1;
  return char('0' + message_id_);
}

void Store::BringOutgoingForward(float time) {
  for (int i = 1; i <= outgoing_count_; ++i) {
    OutgoingLine& line = outgoing_[size_t(i)];
    // The row number staggers the lines: with time 1000, row 3 due at 1200 moves to 1003. Lines
    // due by 1000 stay put.
    if (line.next_send_time > time) line.next_send_time = time + float(i);
  }
}

BulletinResult Store::PutBulletin(const core::Line80& row) {
  int insert = 1;
  int replace = 0;
  // The list is kept in order of the whole row; its first 12 columns (sender and name) say
  // where a row goes unless they match, and only a row whose head matches can be the same row.
  const std::string_view head = row.Get(1, 12);
  for (int i = 1; i <= bulletin_count_; ++i) {
    const core::Line80& b = bulletins_[size_t(i)];
    const int order = b.Get(1, 12).compare(head);
    if (order == 0) {
      if (b == row) return BulletinResult::kDuplicate;
      replace = insert = i;
      break;
    }
    // With heads A and C stored, B passes A and gets row 2.
    if (order < 0) insert = i + 1;
  }
  if (replace > 0) {
    bulletins_[size_t(replace)] = row;
    return BulletinResult::kReplaced;
  }
  // Only a full list whose rows all sort before the new one gets here.
  if (insert > kMaxBulletins) return BulletinResult::kDroppedOut;
  if (bulletin_count_ < kMaxBulletins) ++bulletin_count_;
  // Copying runs from the bottom up so no row is overwritten before it has moved; in a full list
  // row 22 lands on row 23.
  for (int r = bulletin_count_; r > insert; --r) bulletins_[size_t(r)] = bulletins_[size_t(r - 1)];
  bulletins_[size_t(insert)] = row;
  return BulletinResult::kInserted;
}

void Store::QueueAcknowledgement(std::string_view text) {
  pending_ack.assign(text.substr(0, kPendingAckRoom));
  // A newer acknowledgement replaces the waiting one and restarts its count.
  pending_ack_count = 0;
}

}  // namespace messages
