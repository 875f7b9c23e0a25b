// The NMEA parser and the ARNAV input: what the decoder hands over when a line is a GPS
// sentence (the own receiver's, or one relayed in a frame) or a navigator's data block.
#pragma once

#include <string_view>

#include "core/row.h"
#include "decode/text.h"
#include "gps/env.h"

namespace gps {

// What a sentence made of the line's verdict, and whether it asks for a merge now.
struct NmeaResult {
  decode::FixedText<96> tag;  // the verdict: the one given, or the sentence's own ("GGA:", ...)
  bool update = false;        // an RMC fix: merge `decoded` into the current row now
};

// One sentence in `line` after position `colon` (0 for the own receiver's line stream) under
// the 9-character `name`; `verdict` is the line's verdict so far ("LN2:" for the course sentence
// of the held fix is kept). GGA and GLL fixes are held back in the own position as the pending
// position until their VTG (or 2.3 s), and a VTG that completes one says so there; RMC fixes
// fill `decoded` and ask for a merge at once. A sentence whose checksum is present and wrong,
// or that cannot be a sentence at all, is refused and counted: it changes no position.
NmeaResult ParseNmea(Env& env, std::string_view line, int colon, std::string_view name,
                     std::string_view verdict, core::Line80& decoded);

// A navigator's data block in `line` (its information field after `colon`): the further records
// are read from channel 1, and the information field is rebuilt as a position report. A waypoint
// record leaves a frame from that waypoint in `follow_on`.
void ParseArnav(Env& env, decode::LineText& line, int colon, decode::LineText& follow_on);

// The minutes and seconds of a GPS time become those of the program clock (its offset moves;
// the machine's clock is never set). The nearest such time is taken, so the hour follows the
// clock across the hour's end. Returns the offset change in seconds.
double LockClockMinutes(Env& env, int minute, int second);

}  // namespace gps
