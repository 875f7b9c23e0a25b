// The receive loop and the opening of the ports: every line a port delivers is decoded, and
// what the decoder decided is applied to the station rows here, in one place.
#pragma once

#include <string_view>

#include "decode/decoder.h"

namespace app {

class Vexo;

// Start-up: open the serial channels and initialise the TNCs. Channel 1 when a TNC is present;
// channel 2 when link mode is on. With link mode off the second channel stays closed (it
// answers no bytes, so the main loop's poll of it costs nothing), unless --port2 names a port
// for the run. Also schedules the first own reports and records the view as the home view.
void OpenPorts(Vexo& vexo);

// How long one pass of the receive loop goes on at most while lines keep coming (platform
// time, Monotonic); what is left waits for the next main-loop pass, so that keys, the clock,
// the periodic pass and the own reports are served whatever the feed does.
constexpr double kReceiveSliceSeconds = 0.2;

// Main loop: read and decode the lines channel 1 or 2 has to give, for at most
// kReceiveSliceSeconds (at least one line).
void Receive(Vexo& vexo, int channel);
// True when the channel has a line due without more bytes: complete lines a pass of Receive
// left behind, or a held fragment whose 1 s is up (so the next pass takes them).
bool ReceiveHeld(Vexo& vexo, int channel);

// Told what became of each line ReceiveLine decodes, once it has been applied (the batch
// decoder writes it out). `round` is 0 for the line itself, 1.. for its follow-on lines; the
// texts of `received` are valid only during the call.
class ReceiveWatcher {
 public:
  virtual void Applied(const decode::Packet& received, int round) = 0;

 protected:
  ~ReceiveWatcher() = default;
};

// Noted as each line is taken from a port (or a file), before it is decoded: the time of the
// last line received, and the error handler's breadcrumb that the receive loop has it.
void NoteLineTaken(Vexo& vexo);
// The breadcrumb alone: for a batch run, where no main loop times out a held fix by the time of
// the last line received.
void NoteReceiving(Vexo& vexo);

// One line as channel `channel` delivered it, its verdict starting as `tag` ("Hrd:", "CH2:",
// "PAC:"): decoded, what the decoder decided applied (ApplyReceived), then the follow-on lines
// it leaves.
void ReceiveLine(Vexo& vexo, int channel, std::string_view line, std::string_view tag,
                 ReceiveWatcher* watcher = nullptr);

// What a received line or a key left for the air: the answers waiting in the message store's
// outbox go out, oldest first, each on a freshly chosen path, and the outbox is emptied; then,
// when a new line, an erase or an acknowledgement asked for it, the messages' send pass runs.
// The receive loop calls it after every line it decodes, the main loop after every key.
void SendWaitingMessages(Vexo& vexo);

// Apply what the decoder decided about one line, in this order: its GPS sentence is parsed,
// its verdict finished, shown and traced; then the held own fix a newer one replaced, the held
// fix its VTG completed and the decoded line are merged into their rows (MergeReport).
void ApplyReceived(Vexo& vexo, decode::Packet& received);

// Why the held-back own fix is merged now.
enum class PendingFix {
  kCompleted,  // its VTG arrived in time (the receive step)
  kTimedOut,   // it waited too long for one (the main loop); the row is shown again
};
// The held-back own fix merged into its pending row and forgotten: the one place it is merged.
void MergePendingFix(Vexo& vexo, PendingFix why);

}  // namespace app
