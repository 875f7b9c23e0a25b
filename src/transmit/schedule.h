// The pure rules of the transmit schedule: the one decay step every repeated own transmission
// takes, the countdown texts of the status corner, the channel-load figure and the
// meteor-scatter slot. Plain inputs and outputs, so that each is tested from a table.
#pragma once

#include <string>
#include <string_view>

#include "core/on_air.h"

namespace transmit {

// Smart beaconing of a moving station: how often its position goes out at a speed, and whether
// it goes out now. The rate is the fast rate at the fast speed and above, the slow rate at the
// slow speed and below, and fast rate x fast speed / speed in between. A turn sends at once: the
// heading changed since the last report by more than the turn angle + slope / speed (mph), and
// at least the turn time has passed; there is no turn without a course (now and at the last
// report) or below 1 mph.
float SmartBeaconRate(const core::SmartBeaconing& sb, float speed_mph);
struct SmartBeaconInput {
  float speed_mph = 0;
  bool has_course = false;  // a course is known now ...
  float course_deg = 0;
  bool had_course = false;  // ... and was at the last report
  float last_course_deg = 0;
  bool reported = false;     // there was a last report
  float since_report_s = 0;  // seconds since it
};
enum class SmartBeaconVerdict { kWait, kRate, kTurn };
struct SmartBeaconDecision {
  SmartBeaconVerdict verdict = SmartBeaconVerdict::kWait;
  float rate_s = 0;  // the rate at the present speed
};
SmartBeaconDecision SmartBeacon(const core::SmartBeaconing& sb, const SmartBeaconInput& in);
// The change of heading between two courses in degrees, 0..180.
float HeadingChange(float from_deg, float to_deg);

// Digipeaters in a path text such as " VIA RELAY,WIDE": the comma-separated elements before any
// "/" (an empty path counts as one).
int PathHops(std::string_view digi_path);

// The decay step: interval = interval x factor + 2, held to multiplier x the cap (600 s a hop,
// never above max_interval_s) when capped; due = now + interval.
enum class Cap { kOff, kOn };
void DecayInterval(float& interval, float factor, float multiplier, Cap capped, float& due_time,
                   float now, std::string_view digi_path, float max_interval_s);

// Two or three characters telling how long until due_time: seconds below a minute (overdue
// times too, without their sign), the last digit of the minutes and "m" below ten minutes,
// and above that a mark for the tens of minutes followed by the last digit of the minutes.
std::string CountdownText(float due_time, float now);

// A channel-load figure: packets in elapsed seconds, each counted as 2 s of channel time, in
// percent; and the colour it is shown in.
struct ChannelLoad {
  long percent = 0;
  int colour = 10;
};
ChannelLoad ChannelLoadOf(int packets, float elapsed_s);

// Meteor scatter: the 15-second slot (1..4) of the minute that clock seconds fall in, the
// divisor of the chance to use an own slot, and the number of times a burst repeats its text.
int MeteorSlot(float clock_s);
float MeteorChanceDivisor(int duty_cycle);
int MeteorBurstCount(int duty_cycle);

}  // namespace transmit
