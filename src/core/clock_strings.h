// The two time stamps the station writes into reports and shows: the UTC stamp DDHHMMz and the
// local stamp DDHHMM followed by a blank.
#pragma once

#include <string>

#include "platform/clock.h"

namespace core {

struct ClockStrings {
  std::string utc;    // "DDHHMMz"
  std::string local;  // "DDHHMM "
};

// The stamps for a PC clock reading. When the PC clock keeps local time, UTC is the local time
// minus the zone (hours, fractions allowed), stepping the day by the calendar.
ClockStrings MakeClockStrings(const platform::DateTime& pc_time, float time_zone_h, bool clock_utc);

}  // namespace core
