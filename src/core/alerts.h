// The alert sounds: short tone sequences on the speaker, one kind per occasion.
#pragma once

#include <vector>

namespace core {

// One step of an alert: a tone (frequency in Hz, duration in clock ticks of 1/18.2 s),
// followed by a silent wait in seconds. The waits are rests of the queued sequence: the
// speaker keeps them, the program does not wait for them.
struct AlertStep {
  double frequency_hz;
  double ticks;
  double wait_s = 0;
};

// The steps of alert `kind` (1..14; others are silent). With quiet on only kind 1 sounds, as a
// single very short tone.
std::vector<AlertStep> AlertSteps(int kind, bool quiet);

}  // namespace core
