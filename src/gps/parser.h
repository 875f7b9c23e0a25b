// The NMEA parser and the ARNAV input: what the decoder hands over when a line is a GPS
// sentence (the own receiver's, or one relayed in a frame) or a navigator's data block.
#pragma once

#include <string_view>

#include "core/row.h"
#include "decode/text.h"
#include "gps/env.h"

namespace gps {

// One sentence in `line` after position `colon` (0 for the own receiver's line stream) under
// the 9-character `name`. GGA and GLL fixes are held back as the pending position until their
// VTG (or 2.3 s); RMC fixes are merged at once through the decoder's update flag and `decoded`.
// A sentence whose checksum is present and wrong, or that cannot be a sentence at all, is
// refused and counted: it changes no position.
void ParseNmea(Env& env, decode::LineText& line, int colon, std::string_view name,
               core::Line80& decoded);

// A navigator's data block in `line` (its information field after `colon`): the further records
// are read from channel 1, and the information field is rebuilt as a position report. A waypoint
// record leaves a frame from that waypoint in `follow_on`.
void ParseArnav(Env& env, decode::LineText& line, int colon, decode::LineText& follow_on);

// The minutes and seconds of a GPS time become those of the program clock (its offset moves;
// the machine's clock is never set). The nearest such time is taken, so the hour follows the
// clock across the hour's end. Returns the offset change in seconds.
double LockClockMinutes(Env& env, int minute, int second);

}  // namespace gps
