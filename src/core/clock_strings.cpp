#include "core/clock_strings.h"

#include <cmath>

#include "core/basic.h"

namespace core {

namespace {

std::string Stamp(int day, int hour, int minute) {
  return ZeroPad(day, 2) + ZeroPad(hour, 2) + ZeroPad(minute, 2);
}

}  // namespace

ClockStrings MakeClockStrings(const platform::DateTime& t, float time_zone_h, bool clock_utc) {
  ClockStrings s;
  s.local = Stamp(t.day, t.hour, t.minute) + " ";
  if (clock_utc) {
    s.utc = Stamp(t.day, t.hour, t.minute) + "z";
    return s;
  }
  // A zone of a day or more (or no number at all) is no zone: the stamps keep the PC digits
  // rather than counting days for ever.
  if (!(std::fabs(time_zone_h) < 24)) time_zone_h = 0;
  // Work in minutes so that a half-hour zone gives the right minute as well.
  long minutes = long(t.hour) * 60 + t.minute - RoundHalfEven(double(time_zone_h) * 60.0);
  int year = t.year, month = t.month, day = t.day;
  long day_step = IntFloor(double(minutes) / 1440.0);
  minutes -= day_step * 1440;
  for (; day_step < 0; ++day_step) {
    if (--day < 1) {
      if (--month < 1) {
        month = 12;
        --year;
      }
      day = platform::DaysInMonth(year, month);
    }
  }
  for (; day_step > 0; --day_step) {
    if (++day > platform::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  s.utc = Stamp(day, int(minutes / 60), int(minutes % 60)) + "z";
  return s;
}

}  // namespace core
