// The alert sounds: short tone sequences on the speaker, one kind per occasion.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace core {

// One step of an alert: a tone (frequency in Hz, duration in clock ticks of 1/18.2 s),
// followed by a silent wait in seconds. The waits are rests of the queued sequence: the
// speaker keeps them, the program does not wait for them.
struct AlertStep {
  double frequency_hz = 0;
  double ticks = 0;
  double wait_s = 0;
};

// The occasions an alert sounds for, each with its kind number 1..14.
enum class AlertKind : int {
  kBeep = 1,            // a short attention tone: a warning, a full table, a log that is off
  kNotice = 2,          // something to read or answer: a message being written, a TNC changed
  kError = 3,           // the error handler trapped an error
  kAck = 4,             // an acknowledgement of an own message
  kPing = 5,            // a "Ping! " frame
  kNewStatus = 6,       // a new status report
  kMessage = 7,         // a message for this station
  kReminder = 8,        // a new bulletin or the net-minimised notice waits to be read
  kConnected = 9,       // the TNC reports a connection
  kSpaceDigipeat = 10,  // the own frame came back through a digipeater in space
  kSpare = 11,          // in the table, sounded by no occasion yet
  kReject = 12,         // a rejection of an own message
  kSending = 13,        // a line goes to the TNC
  kAlarm = 14,          // an alarm station is set; sounds on every pass of the loop
};
std::string_view ToString(AlertKind kind);

// The steps of an alert. With quiet on only the beep sounds, as a single very short tone.
std::vector<AlertStep> AlertSteps(AlertKind kind, bool quiet);

// The same without allocating, for the alerts that busy traffic sounds (a new status text on
// every new station): at most kMaxAlertSteps steps.
constexpr size_t kMaxAlertSteps = 16;
struct AlertSequence {
  std::array<AlertStep, kMaxAlertSteps> steps{};
  size_t count = 0;
  std::span<const AlertStep> view() const { return {steps.data(), count}; }
};
AlertSequence AlertSequenceOf(AlertKind kind, bool quiet);

}  // namespace core
