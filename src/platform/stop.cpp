#include "platform/stop.h"

#include <csignal>

namespace platform {

namespace {

// The one piece of state at namespace scope: a signal handler can reach nothing else, and a
// flag of this type is all it may safely write.
volatile std::sig_atomic_t stop_signal = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnStopSignal(int signal_number) {
  if (stop_signal != 0) {
    // Asked twice: the stop in order is taking too long for whoever asks, so the signal's own
    // action ends the process now.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return;
  }
  stop_signal = signal_number;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART the idle wait returns at once, so the stop is served without delay.
  action.sa_flags = 0;
  for (int s : kStopSignals) sigaction(s, &action, nullptr);
}

int StopRequested() { return stop_signal; }

void RequestStop(int signal_number) {
  if (stop_signal == 0) stop_signal = signal_number == 0 ? -1 : signal_number;
}

void ClearStopRequest() { stop_signal = 0; }

const char* StopReasonName(int signal_number) {
  switch (signal_number) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a request";
  }
}

}  // namespace platform
