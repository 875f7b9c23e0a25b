/*
 * Turns an alert kind into the short list of steps that stands for it, and into a printable name.
 * AlertSequenceOf chooses the steps and builds them in a fixed-capacity sequence through Steps;
 * AlertSteps copies that result into a vector. Nothing here plays a sound or keeps state between
 * calls.
 */
#include "core/alerts.h"

#include <initializer_list>

namespace core {

namespace {

// A sequence from a list of steps, repeated n times.
AlertSequence Steps(std::initializer_list<AlertStep> steps, int n = 1) {
  AlertSequence sequence;
  // Steps past kMaxAlertSteps are dropped silently, so a longer pattern loses its tail instead of
  // overrunning the array.
  for (int i = 0; i < n; ++i)
    for (const AlertStep& step : steps)
      if (sequence.count < kMaxAlertSteps) sequence.steps[sequence.count++] = step;
  return sequence;
}

}  // namespace

AlertSequence AlertSequenceOf(AlertKind kind, bool quiet) {
  // Quiet leaves only a shortened beep; kNotice, which otherwise equals kBeep, gives an empty
  // sequence.
  if (quiet) {
    if (kind == AlertKind::kBeep) return Steps({{700, 0.3}});
    return {};
  }
  switch (kind) {
    case AlertKind::kBeep:
    case AlertKind::kNotice:
      return Steps({{700, 1}});
    case AlertKind::kError:
      return Steps({{800, 3}, {400, 3}});
    case AlertKind::kAck:
      return Steps({{800, 1}, {600, 1}});
    case AlertKind::kPing:
      return Steps({{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}});
    case AlertKind::kNewStatus:
      return Steps({{1000, 0.8}, {1500, 0.8}});
    case AlertKind::kMessage:
      return Steps({{1000, 1}, {1500, 1}, {2250, 1}});
    case AlertKind::kReminder:
      return Steps({{200, 3}, {700, 3}, {1500, 3}});
    case AlertKind::kConnected:
      return Steps({{200, 3}, {700, 3}, {1500, 3}}, 3);
    case AlertKind::kSpaceDigipeat:
      // Two steps five times make ten, the longest pattern here; kMaxAlertSteps must be at least
      // that.
      return Steps({{800, 3}, {1600, 3}}, 5);
    case AlertKind::kSpare:
      return Steps({{1200, 4}, {2200, 5}, {700, 4}});
    case AlertKind::kReject:
      return Steps({{800, 2}, {1900, 2}, {500, 2}});
    case AlertKind::kSending:
      return Steps({{3000, 1}});
    case AlertKind::kAlarm:
      return Steps({{2000, 1, 0.1}}, 8);
  }
  return {};
}

std::vector<AlertStep> AlertSteps(AlertKind kind, bool quiet) {
  // The named local keeps both iterators on one live sequence during the copy.
  const AlertSequence sequence = AlertSequenceOf(kind, quiet);
  return {sequence.view().begin(), sequence.view().end()};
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
  // Reached only by a value outside the listed kinds.
  return "?";
}

}  // namespace core
