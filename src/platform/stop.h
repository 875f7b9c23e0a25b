// Stopping on request: the signals a service manager, a terminal or a closed session send
// (SIGTERM, SIGINT, SIGHUP) ask the station to stop in order, as Quit does, instead of ending
// it where it stands. The handler only notes the request; the program object sees it between
// passes of its main loop (or in a key wait, which gives way to it) and stops there. A second
// signal while the first is served ends the process at once.
#pragma once

namespace platform {

// Install the handlers for SIGTERM, SIGINT and SIGHUP (main() does, once).
void InstallStopSignals();

// The signal that asked for a stop, or -1 for a request from inside the program; 0 when none.
int StopRequested();
// Ask for a stop from inside the program (another part of it that serves the user, a test).
void RequestStop(int signal_number = -1);
// Forget a request (tests that stop more than one station in one process).
void ClearStopRequest();
// "SIGTERM", "SIGINT", "SIGHUP", or "a request" for -1.
const char* StopReasonName(int signal_number);

// Thrown out of a key wait when a stop has been asked for, so that a prompt or page that holds
// the program gives way; the program object catches it and stops in order.
struct StopRequest {};

}  // namespace platform
