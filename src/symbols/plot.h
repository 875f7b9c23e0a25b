// Station plotting: DrwUnit puts one station or object of the P-LIST on the map (visibility at
// the range and filter, colour by kind and age, symbol, course vector, dead-reckoned position,
// altitude stalk, area shapes, DF bearing line and call-sign label); Draw all stations puts
// them all there after a redraw.
#pragma once

#include <string_view>

#include "stations/database.h"
#include "symbols/env.h"

namespace symbols {

// Points further than this (pixels) from the screen are not drawn: a station far off the map,
// a course vector or a plotted line would only overflow the drawing.
constexpr float kFarPixels = 8000;

// Call kinds of DrwUnit.
enum class CallKind {
  kRedraw = 0,       // a redraw of the map
  kNewReport = 1,    // the new report of a station, as it arrives
  kOldPosition = 2,  // the station's old position, just before the new one
};
std::string_view ToString(CallKind kind);

enum class Plotted {
  kDrawn,      // on the map
  kOffScreen,  // outside the view
  kHidden,     // in the view, but held back by the position ambiguity or the display filter
};

// DrwUnit(erase flag, station row, filter mode, call kind). With `erase` the last vector is
// first wiped and the station drawn in light cyan (replays).
Plotted DrwUnit(Env& env, bool erase, int row, std::string_view filter_mode, CallKind call_kind);

// --- the pure rules DrwUnit is made of ---

// True when the position is too coarse to be drawn at this range: blank column 35 below range
// 8, blank column 33 below 128, blank columns 31-32 below 512.
bool TooAmbiguous(const stations::Line& line, float range);

// The station's age in hours (0..48) against the present UTC stamp DDHHMMz. The stamp of the
// line is DDHHMM, or HHMMSS of the present day when its suffix is "h"; a "/" suffix marks the
// sender's local time, which the time zone (local minus UTC, hours) brings back to UTC.
float AgeHours(const stations::Line& line, std::string_view present_stamp, float time_zone_h);

struct ColourRules {
  CallKind call_kind = CallKind::kRedraw;
  bool link_mode = false;   // link mode colours new reports light red
  bool age_dimming = true;  // the Fade-gray filter
  float age_h = 0;
};
// The colour a station is drawn in: by its kind, the weather and digipeater symbols, the
// /M4/../M7/ marks and its age.
int StationColour(const stations::Line& line, const ColourRules& rules);

}  // namespace symbols
