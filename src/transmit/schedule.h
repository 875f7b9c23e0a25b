// The pure rules of the transmit schedule: the one decay step every repeated own transmission
// takes, the countdown texts of the status corner, the channel-load figure and the
// meteor-scatter slot. Plain inputs and outputs, so that each is tested from a table.
#pragma once

#include <string>
#include <string_view>

namespace transmit {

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
