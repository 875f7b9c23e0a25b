/*
 * Computes when own transmissions fall due and how the waits and load are shown, from its
 * arguments alone. The callers keep the state: DecayInterval rewrites the interval and due time
 * they pass in, and SmartBeacon judges the course and elapsed time they saved at the last report.
 * CountdownText then turns a due time into the short corner text.
 */
#include "transmit/schedule.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"

namespace transmit {

int PathHops(std::string_view digi_path) {
  const size_t slash = digi_path.find('/');
  if (slash != std::string_view::npos) digi_path = digi_path.substr(0, slash);
  return int(std::count(digi_path.begin(), digi_path.end(), ',')) + 1;
}

void DecayInterval(float& interval, float factor, float multiplier, Cap capped, float& due_time,
                   float now, std::string_view digi_path, float max_interval_s) {
  constexpr float kCapPerHop = 600;
  const float cap = std::min(float(PathHops(digi_path)) * kCapPerHop, max_interval_s);
  // The added 2 lets even a zero interval grow: with factor 2 it runs 0, 2, 6, 14.
  interval = interval * factor + 2;
  // Capping after the growth also pulls down an interval left too long by a path that has since
  // become shorter.
  if (capped == Cap::kOn && interval > multiplier * cap) interval = multiplier * cap;
  due_time = now + interval;
}

std::string CountdownText(float due_time, float now) {
  const long s = core::IntFloor(double(due_time) - double(now));
  if (s < 60) return std::string(core::Mid(core::NumText(double(s)), 2, 2));
  const long m = core::IntFloor(double(s) / 60);
  // Only the last digit is kept, so 754 s is 12 minutes and shows as '2.
  const std::string d(core::Right(core::NumText(double(m)), 1));
  if (s < 600) return d + "m";
  char mark;
  if (s < 1200) {
    mark = '\'';
  } else if (s < 1800) {
    mark = '"';
  } else if (s < 2400) {
    mark = char(240);
  } else if (s < 3000) {
    mark = 'f';
  } else {
    mark = char(175);
  }
  return mark + d;
}

ChannelLoad ChannelLoadOf(int packets, float elapsed_s) {
  ChannelLoad load;
  // Nothing can be said of a sample without time behind it (the clock fell back at midnight).
  if (!(elapsed_s > 0)) return load;
  // The 200 is 2 s a packet times 100 percent: 10 packets in 30 s give 66.
  load.percent = core::IntFloor(double(float(packets) * 200 / elapsed_s));
  if (load.percent > 60) load.colour = 14;
  if (load.percent > 90) load.colour = 12;
  return load;
}

int MeteorSlot(float clock_s) {
  const long second = core::IntFloor(std::fmod(double(clock_s), 60.0));
  return int(std::clamp(second / 15, 0L, 3L)) + 1;
}

float MeteorChanceDivisor(int duty_cycle) {
  return std::min(100.0f / float(std::max(duty_cycle, 0) + 1), 3.0f);
}

int MeteorBurstCount(int duty_cycle) {
  return int(core::IntFloor(double(8 + float(std::clamp(duty_cycle, 0, 99)) / 8)));
}

float SmartBeaconRate(const core::SmartBeaconing& sb, float speed_mph) {
  if (speed_mph >= sb.fast_speed_mph) return sb.fast_rate_s;
  if (speed_mph <= sb.slow_speed_mph) return sb.slow_rate_s;
  return sb.fast_rate_s * sb.fast_speed_mph / speed_mph;
}

float HeadingChange(float from_deg, float to_deg) {
  // Courses 350 and 10 differ by 340, which the next line folds to 20.
  float d = std::fmod(std::fabs(to_deg - from_deg), 360.0f);
  return d > 180 ? 360 - d : d;
}

SmartBeaconDecision SmartBeacon(const core::SmartBeaconing& sb, const SmartBeaconInput& in) {
  SmartBeaconDecision d;
  d.rate_s = SmartBeaconRate(sb, in.speed_mph);
  if (!in.reported) {
    d.verdict = SmartBeaconVerdict::kRate;
    return d;
  }
  constexpr float kSlowestTurn_mph = 1;
  // The speed test comes before the division by speed below, so a standing station never divides
  // by zero.
  if (in.has_course && in.had_course && in.speed_mph >= kSlowestTurn_mph &&
      in.since_report_s >= sb.turn_time_s &&
      HeadingChange(in.last_course_deg, in.course_deg) >
          sb.turn_angle_deg + sb.turn_slope / in.speed_mph) {
    d.verdict = SmartBeaconVerdict::kTurn;
  } else if (in.since_report_s >= d.rate_s) {
    d.verdict = SmartBeaconVerdict::kRate;
  }
  return d;
}

}  // namespace transmit
