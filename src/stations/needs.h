// What the station tables still need from the subsystems above them while a merge draws and
// keeps its own bookkeeping. The program shell answers each need.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"

namespace stations {

// Why a P-LIST row is drawn as a report is merged.
enum class DrawCall {
  kNewReport = 1,    // the new report itself
  kOldPosition = 2,  // the station's old position, just before its new report is merged
};

class Needs {
 public:
  virtual ~Needs() = default;

  // Station plotting: draw P-LIST row `row` on the map.
  virtual void DrawUnit(int row, DrawCall call) = 0;
  // Map view: when (latitude, longitude) lies outside the auto-track frame, recentre the view
  // on it, redraw and show the auto-track notice; true when it recentred.
  virtual bool AutoTrack(float latitude, float longitude) = 0;
  // Map view: the map waits drawn on the second graphics page while a list page shows, so that
  // merged stations are drawn into it.
  virtual bool MapHeldOnSecondPage() = 0;
  // Logs and printing: send one line to the print/log output.
  virtual void PrintLine(std::string_view line) = 0;
  // Track history: save track memory rows 1..count to the history file. The database empties
  // the memory afterwards whether or not the save succeeded.
  virtual void SaveTrackMemory() = 0;
  // NMEA output: after a merge, put P-LIST row `row`'s position out as a sentence when the
  // OutNEWgga mode is on.
  virtual void MergedPositionOutput(int row) = 0;
  // List pages: the merged P-LIST row `row` shown again on the POSITS page or the message line.
  virtual void RefreshPositionRow(int row) = 0;
  // Receive loop: clear the position-pending flag of the line being decoded.
  virtual void ClearPositionPending() = 0;
  // Packet decoding: the packet tag shown beside the received packet; a later tag of the
  // decoder replaces it.
  virtual void SetPacketTag(std::string_view tag) = 0;
  // Crosslinking: the P-LIST row the next link step continues after.
  virtual void SetLinkCursor(int row) = 0;
};

}  // namespace stations
