// Direction finding: bearings entered by hand (true, relative to the vehicle or magnetic) and
// reported by an attached DF unit, written into the own position line; the beam heading's
// lifetime; fade points for fade-circle hunting and the fade plot of their bisectors; the DFS
// plot of omnidirectional reports.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/row.h"
#include "features/commands.h"
#include "features/env.h"

namespace features {

// A bearing answer made true, as 3 digits: "R" at its end adds the own heading (relative to
// the vehicle), "M" the magnetic declination; anything else is taken as true. The result lies
// within 1..360 ("000" when the answer reads as 0). A relative bearing needs an own heading:
// without one the result is "000" and `no_heading` is set.
std::string HeadingConvert(std::string_view answer, float own_heading, float declination,
                           bool& no_heading);
// The range digit of a bearing report for a map range in miles: the bearing line is 2 to this
// digit miles long; held within 0..9.
char RangeDigit(float range_miles);
// The quality key of a bearing: Enter gives "8", any key other than a digit "?".
char QualityDigit(std::string_view key);
// A DF unit's bearing (relative to the vehicle) made true as 3 digits; 0 becomes 001, as a
// bearing of 0 means omnidirectional.
std::string UnitBearing(float bearing, float own_heading);
// The 9-character name of a fade point: "(" + own-call suffix + ")" + configuration letter +
// point digit, blank padded.
std::string FadePointName(std::string_view own_call, int configuration, int point);
// The last three characters of the own call before its SSID, the stem of own object names.
std::string OwnCallSuffix(std::string_view own_call);

// The pairs of P-LIST rows the fade plot joins: fade points of one configuration, each with
// every later one.
std::vector<std::pair<int, int>> FadePairs(const stations::Database& db);
// The figure of one pair of fade points at (x1, y1) and (x2, y2) on screen: their midpoint and
// the two ends of their perpendicular bisector, 200 pixels either way.
struct Bisector {
  float mid_x = 0, mid_y = 0;
  float end1_x = 0, end1_y = 0, end2_x = 0, end2_y = 0;
};
Bisector BisectorOf(float x1, float y1, float x2, float y2, float cos_lat);

// The entries DfBearingEntry and HeadingConvert(env, answer) are in features/commands.h.
// The DF unit's report: the own row's copy in `decoded` gets the bearing report.
void DfUnitReport(Env& env, float bearing, int hits, float quality, std::string_view tag,
                  core::Line80& decoded);
// The hourly tick: forget a beam heading set more than 3 hours ago; true when one was.
bool ForgetStaleBeamHeading(Env& env);
// The fade plot on the present map.
void FadePlot(Env& env);
// The DF PLOTS menu of the PLOTS menu.
void DfPlotsMenu(Env& env);
// After the stations of a redraw: the DFS reports in their order, with their circles.
void DfsPlotPass(Env& env);

}  // namespace features
