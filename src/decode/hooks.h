// Calls from the decoder into subsystems that take over part of the work. Each is a thin
// forwarder; the comment names the module that serves it. Until that module exists the call
// does nothing (or answers as stated).
#pragma once

#include <string_view>

#include "core/row.h"
#include "decode/text.h"

namespace core {
class Vexo;
}

namespace decode::hooks {

// TNC terminal modes (tnc): a connect notice from the TNC; enter its connected mode.
void EnterConnectedMode(core::Vexo& vexo);

// NMEA parser (gps): a sentence in `line` after position `colon` (0 for the own receiver)
// under the 9-character `name`; it may rewrite the line, fill `decoded` and set the update
// flag, the fix state and the packet tag through the decoder.
void ParseNmea(core::Vexo& vexo, LineText& line, int colon, std::string_view name,
               core::Line80& decoded);

// ARNAV parser (gps): the navigator's data block in `line` (colon position given); rebuilds
// the information field and may leave a waypoint line in `follow_on`.
void ParseArnav(core::Vexo& vexo, LineText& line, int colon, LineText& follow_on);

// Direction finding (features): a DF unit's bearing and quality for the own station.
void DfUnitReport(core::Vexo& vexo, float bearing, int kind, float quality, std::string_view tag,
                  core::Line80& decoded);

// Morse announcements (features): send a text in CW.
void SendCw(core::Vexo& vexo, std::string_view text);

// Weather (features): the P-LIST row whose weather the N key showed last (-1 none), and
// showing a row's weather again.
int WeatherShownRow(core::Vexo& vexo);
void ShowRowWeather(core::Vexo& vexo, int row);

// Message store (messages): the number of own outgoing message lines and one of them (1-based),
// for the telemetry definitions the station sends itself.
int OutgoingCount(core::Vexo& vexo);
std::string_view OutgoingLine(core::Vexo& vexo, int index);

}  // namespace decode::hooks
