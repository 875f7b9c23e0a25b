/*
 * Decides whether a line from one side may cross to the other, and keeps the tables those
 * decisions read. FromRadio notes who was heard and has RadioToNet build the server line; FromFeed
 * notes network sources, then takes a message or an owed position through a row of refusals before
 * ThirdPartyInfo builds the text. The two meet in the station table: what FromRadio marks nearby
 * later lets FromFeed pass a message. Heard is where stations enter, and it must keep the hash
 * chains and the tournament tree in step with stations_.
 */
#include "gateway/gateway.h"

#include <algorithm>

namespace gateway {
namespace {

// `then` lies within `span` seconds before `now` (a clock that stepped back counts as recent).
bool Within(double now, double then, double span) { return now - then <= span; }

}  // namespace

size_t Gateway::Bucket(std::string_view call) {
  // The calls that SameCall takes for one hash alike: the same letters in upper case.
  uint32_t h = 2166136261u;
  for (char c : call) h = (h ^ uint32_t(static_cast<unsigned char>(UpperLetter(c)))) * 16777619u;
  return h % kBuckets;
}

// A new entry goes in at the head, so a chain runs by filing order and not by index; IndexOf
// therefore walks all of it to find the lowest match. The bucket is noted so that Unfile can find
// the chain without the call.
void Gateway::File(size_t i, size_t bucket) {
  bucket_of_[i] = uint16_t(bucket);
  uint16_t& head = bucket_head_[bucket_of_[i]];
  next_in_bucket_[i] = head;
  head = uint16_t(i);
}

// Walks the links themselves, so taking out the head and taking out a later entry are the same
// write. Entry i must be filed, since the walk ends only on finding it.
void Gateway::Unfile(size_t i) {
  uint16_t* link = &bucket_head_[bucket_of_[i]];
  while (*link != i) link = &next_in_bucket_[*link];
  *link = next_in_bucket_[i];
}

size_t Gateway::IndexOf(std::string_view call, size_t bucket) const {
  // The lowest entry with the call, as a pass over the table would find it first.
  size_t found = kStations;
  for (uint16_t i = bucket_head_[bucket]; i != kNoEntry; i = next_in_bucket_[i])
    if (i < found && SameCall(stations_[i].call.view(), call)) found = i;
  return found;
}

const Gateway::Station* Gateway::Look(std::string_view call) const {
  const size_t i = IndexOf(call);
  return i < kStations ? &stations_[i] : nullptr;
}

Gateway::Station& Gateway::Heard(std::string_view call, Side side, double now_s) {
  // The call's bucket, worked out once for the look and the filing.
  const size_t bucket = Bucket(call);
  size_t slot = IndexOf(call, bucket);
  if (slot == kStations) {
    slot = station_count_;
    if (station_count_ < kStations) {
      ++station_count_;
    } else {
      // Full: the first entry heard longest ago makes room.
      slot = oldest_[1];
      // Must come before File, which overwrites the bucket and the link that tie the slot to its
      // old chain.
      Unfile(slot);
    }
    // Clears all three flags, so the new call inherits no radio, nearby or network time from the
    // one it replaces.
    stations_[slot] = Station();
    stations_[slot].call.assign(call);
    // Filed by the call as kept (a call longer than an entry holds is kept cut short).
    const std::string_view kept = stations_[slot].call.view();
    File(slot, kept.size() == call.size() ? bucket : Bucket(kept));
  }
  Station& s = stations_[slot];
  if (side == Side::kRadio) {
    s.radio = true;
    s.radio_s = now_s;
  } else {
    s.net = true;
    s.net_s = now_s;
  }
  KeepLastHeard(slot);
  return s;
}

// Entry 5 is leaf 517, so its climb visits nodes 258, 129, 64 and on to 1.
void Gateway::KeepLastHeard(size_t i) {
  const Station& s = stations_[i];
  last_heard_[i] = std::max(s.radio ? s.radio_s : -1e300, s.net ? s.net_s : -1e300);
  // Up the entry's path until a node keeps another winner than it had.
  for (size_t k = (kStations + i) / 2; k >= 1; k /= 2) {
    const uint16_t left = oldest_[2 * k], right = oldest_[2 * k + 1];
    const uint16_t winner = last_heard_[right] < last_heard_[left] ? right : left;
    // An unchanged winner other than i leaves everything above as it was. When i itself still
    // wins, its time has changed, so the nodes above must compare again.
    if (winner == oldest_[k] && winner != i) break;
    oldest_[k] = winner;
  }
}

// The ring holds 20 times, just enough for the longer limit: with all 20 within 300 s the next
// frame is refused. Counting only on_air_count_ entries keeps unused slots from passing for frames
// sent near time zero.
bool Gateway::RateAllows(double now_s) const {
  int minute = 0, five = 0;
  for (size_t i = 0; i < on_air_count_; ++i) {
    if (Within(now_s, on_air_s_[i], 60)) ++minute;
    if (Within(now_s, on_air_s_[i], 300)) ++five;
  }
  return minute < kFramesPerMinute && five < kFramesPerFiveMinutes;
}

void Gateway::OnAir(double now_s) {
  on_air_s_[on_air_next_] = now_s;
  on_air_next_ = (on_air_next_ + 1) % on_air_s_.size();
  if (on_air_count_ < on_air_s_.size()) ++on_air_count_;
}

bool Gateway::Repeated(const FeedMessage& m, double now_s) const {
  // Must pick the same key as Remember. The comparison cuts it to the capacity of the stored id,
  // or a long text would never match its own kept copy.
  const std::string_view id = m.id.empty() ? m.text : m.id;
  for (const Message& old : messages_)
    if (old.used && Within(now_s, old.sent_s, kRepeatSeconds) &&
        SameCall(old.sender.view(), m.frame.source) &&
        SameCall(old.addressee.view(), m.addressee) &&
        old.id.view() == id.substr(0, decltype(old.id)::kCapacity))
      return true;
  return false;
}

void Gateway::Remember(const FeedMessage& m, double now_s) {
  Message* slot = &messages_[0];
  for (Message& old : messages_) {
    if (!old.used) {
      slot = &old;
      break;
    }
    if (old.sent_s < slot->sent_s) slot = &old;
  }
  slot->used = true;
  slot->sent_s = now_s;
  slot->sender.assign(m.frame.source);
  slot->addressee.assign(m.addressee);
  slot->id.assign(m.id.empty() ? m.text : m.id);
}

Gateway::Sender* Gateway::Owing(std::string_view call, double now_s) {
  for (Sender& s : senders_)
    if (s.used && s.owed && SameCall(s.call.view(), call) && Within(now_s, s.since_s, Window()))
      return &s;
  return nullptr;
}

// The window runs from the first message and later ones do not extend it. With heard_minutes at
// 30, messages at 0 s and 1000 s owe one position; one at 1900 s restarts the entry and owes
// another.
void Gateway::Owe(std::string_view call, double now_s) {
  Sender* slot = nullptr;
  for (Sender& s : senders_) {
    if (s.used && SameCall(s.call.view(), call)) {
      // Still in its conversation: its position was owed once already.
      if (Within(now_s, s.since_s, Window())) return;
      slot = &s;
      break;
    }
  }
  // A free entry, else the sender whose first message is the oldest.
  for (Sender& s : senders_) {
    if (slot) break;
    if (!s.used) slot = &s;
  }
  if (!slot) {
    slot = &senders_[0];
    for (Sender& s : senders_)
      if (s.since_s < slot->since_s) slot = &s;
  }
  slot->used = true;
  slot->owed = true;
  slot->since_s = now_s;
  slot->call.assign(call);
}

Verdict Gateway::FromRadio(std::string_view line, std::string_view own_call, double now_s,
                           Source source, Outlet server) {
  if (source == Source::kRecording) return {settings_.on ? Rule::kReplay : Rule::kOff};
  MonitorLine frame;
  std::string_view heard = line;
  if (heard.size() >= 3 && heard[0] == 'p' && (heard[1] == '1' || heard[1] == '2') &&
      heard[2] == ' ')
    heard.remove_prefix(3);
  if (SplitMonitorLine(heard, frame) && !SameCall(frame.source, own_call)) {
    Station& s = Heard(frame.source, Side::kRadio, now_s);
    // "DIGI*,WIDE2-1" counts one hop, as the entry after the star is not yet used. A later frame
    // over the limit leaves the nearby mark to age by itself.
    if (HopsHeard(frame.path) <= settings_.hop_limit) {
      s.nearby = true;
      s.nearby_s = now_s;
    }
  }
  if (!settings_.on || server == Outlet::kClosed) return {Rule::kOff};
  const Rule rule = RadioToNet(line, own_call, text_);
  if (rule != Rule::kGated) return {rule};
  return {rule, text_.view()};
}

Verdict Gateway::FromFeed(std::string_view line, std::string_view own_call, double now_s,
                          Outlet radio) {
  MonitorLine frame;
  // A server line that is no frame carries no message either.
  if (!SplitMonitorLine(line, frame)) return {Rule::kNotMessage};
  // A source gated from the radio (qAR or qAO) does not count, or a station heard only there would
  // seem reachable on the network.
  if (OnNetwork(frame.path)) {
    Heard(frame.source, Side::kNetwork, now_s);
  }
  if (!settings_.on || !settings_.to_radio || radio == Outlet::kClosed) return {Rule::kOff};
  if (SameCall(frame.source, own_call)) return {Rule::kOwnFrame};
  FeedMessage m;
  const bool message = ReadMessage(frame, m);
  Sender* owed = message ? nullptr : Owing(frame.source, now_s);
  if (!message && !(owed && PositionInfo(frame.info))) return {Rule::kNotMessage};
  // The TNC takes printable text only.
  for (char c : frame.info)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return {Rule::kDamaged};
  if (message) {
    if (BulletinAddressee(m.addressee)) return {Rule::kBulletin};
    if (SameCall(m.addressee, own_call)) return {Rule::kOwnAddressee};
  }
  if (SenderPathRule(frame) != Rule::kGated) return {Rule::kSenderPath};
  if (message) {
    const Station* to = Look(m.addressee);
    // The flag is tested as well as the time, because nearby_s starts at 0 and would look recent
    // while the clock is still low.
    if (!to || !to->nearby || !Within(now_s, to->nearby_s, Window())) return {Rule::kAddresseeAway};
    if (to->net && Within(now_s, to->net_s, Window())) return {Rule::kAddresseeOnNet};
  }
  const Station* from = Look(frame.source);
  if (from && from->radio && Within(now_s, from->radio_s, kSenderHeardSeconds))
    return {Rule::kSenderOnRadio};
  if (message && Repeated(m, now_s)) return {Rule::kRepeatedId};
  if (!ThirdPartyInfo(frame, own_call, text_)) return {Rule::kTooLong};
  // Checked last, before anything is recorded: a frame refused here is not remembered as sent, so
  // a resend can still pass, and an owed position stays owed.
  if (!RateAllows(now_s)) return {Rule::kRateLimit};
  OnAir(now_s);
  if (message) {
    Remember(m, now_s);
    Owe(frame.source, now_s);
  } else {
    // Not null here, as a line that is no message got this far only with an owed position. The
    // entry stays used, so Owe grants no second one within the window.
    owed->owed = false;
  }
  return {Rule::kGated, text_.view(), !message};
}

}  // namespace gateway
