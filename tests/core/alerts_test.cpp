// The alert kinds: each carries its kind number and sounds its own row of the tone table.
#include "core/alerts.h"

#include <gtest/gtest.h>

using core::AlertKind;

// Walks a table of alert kinds and asks core::AlertSteps for each one twice, first with quiet off,
// then with it on. The loud sequence is checked by its length and by the pitch of its first and
// last step, so the tones between them are not pinned here. A kind with one step has the same
// pitch in both columns.
TEST(AlertKinds, NumbersNamesAndTones) {
  struct Case {
    AlertKind kind;
    int number;
    std::string_view name;
    size_t steps;
    double first_hz, last_hz;
  } cases[] = {
      {AlertKind::kBeep, 1, "beep", 1, 700, 700},
      {AlertKind::kNotice, 2, "notice", 1, 700, 700},
      {AlertKind::kError, 3, "error", 2, 800, 400},
      {AlertKind::kAck, 4, "ack", 2, 800, 600},
      {AlertKind::kPing, 5, "ping", 4, 1000, 3000},
      {AlertKind::kNewStatus, 6, "new status", 2, 1000, 1500},
      {AlertKind::kMessage, 7, "message", 3, 1000, 2250},
      {AlertKind::kReminder, 8, "reminder", 3, 200, 1500},
      {AlertKind::kConnected, 9, "connected", 9, 200, 1500},
      {AlertKind::kSpaceDigipeat, 10, "space digipeat", 10, 800, 1600},
      {AlertKind::kSpare, 11, "spare", 3, 1200, 700},
      {AlertKind::kReject, 12, "reject", 3, 800, 500},
      {AlertKind::kSending, 13, "sending", 1, 3000, 3000},
      {AlertKind::kAlarm, 14, "alarm", 8, 2000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.kind), c.number);
    EXPECT_EQ(core::ToString(c.kind), c.name);
    const std::vector<core::AlertStep> steps = core::AlertSteps(c.kind, false);
    // Has to end the test on a mismatch: the table's lengths start at 1, so past this line front()
    // and back() have a step to read.
    ASSERT_EQ(steps.size(), c.steps);
    EXPECT_EQ(steps.front().frequency_hz, c.first_hz);
    EXPECT_EQ(steps.back().frequency_hz, c.last_hz);
    // Quiet keeps only the beep.
    EXPECT_EQ(core::AlertSteps(c.kind, true).size(), c.kind == AlertKind::kBeep ? 1u : 0u);
  }
}
