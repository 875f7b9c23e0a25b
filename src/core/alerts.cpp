/*
 * Maps an alert kind to the tones that sound for it and to a readable name. Both functions are
 * plain lookups that keep no state and play nothing; the caller gets a list of steps to queue. A
 * value matching no enumerator falls out of the switch and yields an empty list or "?", so a new
 * kind needs a case in both.
 */
#include "core/alerts.h"

namespace core {

std::vector<AlertStep> AlertSteps(AlertKind kind, bool quiet) {
  // Tested before the table, so quiet overrides every kind: the beep shrinks from 1 tick to 0.3,
  // about 16 ms, and the others return no steps, which callers must accept as silence.
  if (quiet) {
    if (kind == AlertKind::kBeep) return {{700, 0.3}};
    return {};
  }
  // Repeats a phrase end to end: three steps taken 3 times give nine in playing order.
  auto times = [](std::vector<AlertStep> steps, int n) {
    std::vector<AlertStep> all;
    for (int i = 0; i < n; ++i) all.insert(all.end(), steps.begin(), steps.end());
    return all;
  };
  switch (kind) {
    case AlertKind::kBeep:
    case AlertKind::kNotice:
      return {{700, 1}};
    case AlertKind::kError:
      return {{800, 3}, {400, 3}};
    case AlertKind::kAck:
      return {{800, 1}, {600, 1}};
    case AlertKind::kPing:
      return {{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}};
    case AlertKind::kNewStatus:
      return {{1000, 0.8}, {1500, 0.8}};
    case AlertKind::kMessage:
      return {{1000, 1}, {1500, 1}, {2250, 1}};
    case AlertKind::kReminder:
      return {{200, 3}, {700, 3}, {1500, 3}};
    case AlertKind::kConnected:
      return times({{200, 3}, {700, 3}, {1500, 3}}, 3);
    case AlertKind::kSpaceDigipeat:
      return times({{800, 3}, {1600, 3}}, 5);
    case AlertKind::kSpare:
      return {{1200, 4}, {2200, 5}, {700, 4}};
    case AlertKind::kReject:
      return {{800, 2}, {1900, 2}, {500, 2}};
    case AlertKind::kSending:
      return {{3000, 1}};
    case AlertKind::kAlarm:
      // The only entry with a wait: each tick of about 0.055 s is followed by 0.1 s of rest, so
      // eight rounds last roughly 1.2 s.
      return times({{2000, 1, 0.1}}, 8);
  }
  return {};
}

std::string_view ToString(AlertKind kind) {
  switch (kind) {
    case AlertKind::kBeep:
      return "beep";
    case AlertKind::kNotice:
      return "notice";
    case AlertKind::kError:
      return "error";
    case AlertKind::kAck:
      return "ack";
    case AlertKind::kPing:
      return "ping";
    case AlertKind::kNewStatus:
      return "new status";
    case AlertKind::kMessage:
      return "message";
    case AlertKind::kReminder:
      return "reminder";
    case AlertKind::kConnected:
      return "connected";
    case AlertKind::kSpaceDigipeat:
      return "space digipeat";
    case AlertKind::kSpare:
      return "spare";
    case AlertKind::kReject:
      return "reject";
    case AlertKind::kSending:
      return "sending";
    case AlertKind::kAlarm:
      return "alarm";
  }
  return "?";
}

}  // namespace core
