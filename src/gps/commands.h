// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string_view>

#include "core/row.h"
#include "gps/env.h"

namespace gps {

// Start-up with a GPS configured: the own row's position columns 19..35 become the empty
// position until the first fix.
void StartWithGps(Env& env);
// The set-up menus' GPS entry: "T" asks for the time lock, "O" switches the GPS off or on, "P"
// opens the satellite page, "M" the GPS MODES menu; any other key does nothing.
void GpsMenu(Env& env);
// The satellite page (SATS): until a key, the GPS's sentences shown by type, its satellites on
// the sky circles and as signal bars. A shared port is the GPS's meanwhile.
void SatellitePage(Env& env);
// A merged position of `row` as NMEA sentences on the second port (OutNEWgga and the ENTER
// handlers), while that output is on.
void OutputRow(Env& env, int row);
// The replay conversion: one line of a logged NMEA file as a station line; false when it gives
// none. `converter` keeps the last position between the sentences of one file.
class ReplayConverter;
bool NmeaStationLine(Env& env, ReplayConverter& converter, std::string_view log_line,
                     core::Line80& line);

}  // namespace gps
