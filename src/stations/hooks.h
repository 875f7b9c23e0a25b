// Calls from the station database into subsystems that take over the work. Each is a thin
// forwarder; the comment names the module that serves it. Until that module exists the call
// does nothing (or answers as stated).
#pragma once

#include <string_view>

namespace core {
class Vexo;
}

namespace stations::hooks {

// Station plotting (symbols, DrwUnit): draw P-LIST row `row` on the map. Call kind 2 redraws a
// station's old position just before its new report is merged, 1 the new report itself.
void DrawUnit(core::Vexo& vexo, int row, int call_kind);

// Map view (maps): when (latitude, longitude) lies outside the auto-track frame, recentre the
// view on it, redraw and show the auto-track notice; true when it recentred.
bool AutoTrack(core::Vexo& vexo, float latitude, float longitude);

// Logs and printing (files): send one line to the print/log output.
void PrintLine(core::Vexo& vexo, std::string_view line);

// Track history (files): save track memory rows 1..count to the history file. The database
// empties the memory afterwards whether or not the save succeeded.
void SaveTrackMemory(core::Vexo& vexo);

// NMEA output (gps): after a merge, put P-LIST row `row`'s position out as a sentence when
// the OutNEWgga mode is on.
void MergedPositionOutput(core::Vexo& vexo, int row);

// Map view (maps): the map waits drawn on the second graphics page while a list page shows,
// so that merged stations are drawn into it.
bool MapHeldOnSecondPage(core::Vexo& vexo);

// Message store (messages): incoming plus outgoing message lines listed at the bottom of the
// screen.
int MessageLinesShown(core::Vexo& vexo);

// Direction finding (features): forget an own beam heading set more than 3 hours ago; true
// when one was forgotten.
bool ForgetStaleBeamHeading(core::Vexo& vexo);

// Receive loop (tnc): clear the position-pending flag of the line being decoded.
void ClearPositionPending(core::Vexo& vexo);

// Packet decoding (decode): the packet tag shown beside the received packet; a later tag of
// the decoder replaces it.
void SetPacketTag(core::Vexo& vexo, std::string_view tag);

}  // namespace stations::hooks
