// What the station's files need from the subsystems above them, and from the message store
// until it keeps its lines. The program shell answers each need; those of subsystems still to
// come answer nothing there, in one place.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"

namespace files {

class Needs {
 public:
  virtual ~Needs() = default;

  // Message store: the outgoing and incoming message lines (1-based), as held.
  virtual int OutgoingCount() = 0;
  virtual std::string OutgoingLine(int i) = 0;
  virtual int IncomingCount() = 0;
  virtual std::string IncomingLine(int i) = 0;
  // Message store: forget every message line (a backup replaces the tables).
  virtual void ClearMessages() = 0;
  // Message store: one more outgoing line, next tried at `next_try_s` (clock seconds) and then
  // every `retry_interval_s`; and one more incoming line. Lines beyond the store's room are
  // dropped.
  virtual void AddOutgoing(std::string_view line, float next_try_s, float retry_interval_s) = 0;
  virtual void AddIncoming(std::string_view line) = 0;
  // NMEA decoding: one raw NMEA sentence read from a file as a station line; false when it
  // gives no position.
  virtual bool NmeaStationLine(std::string_view sentence, core::Line80& line) = 0;
  // Direction finding and power/height/gain: their plot modes off before a replay.
  virtual void PlotModesOff() = 0;
  // The program shell: one pass of the periodic tasks (after a replay).
  virtual void PeriodicPass() = 0;
  // The program shell: FILE-DOS, the user's command interpreter.
  virtual void CommandShell() = 0;

  // Bring the TNCs into converse mode with monitoring again, after a change of modes or formats.
  virtual void InitTncs() = 0;
  // Ask for the own status text again (back to the normal formats).
  virtual void AskStatusText() = 0;
  // The meteor-scatter prompts: beam heading, power, beacon text, duty cycle, sector.
  virtual void MeteorScatterSetUp() = 0;
  // SETUP GPS>: the GPS menu, which belongs to the GPS code; its "M" comes back to this room's
  // GpsModesMenu through the GPS code's needs.
  virtual void GpsMenu() = 0;
  // SETUP NETgate: the gateway between the radio and the network, which the program shell runs.
  virtual void GatewayMenu() = 0;
  // Draw again what the display mode shows, after a menu changed settings under it.
  virtual void RedrawScreen() = 0;
};

}  // namespace files
