#include "platform/clock.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

int64_t DaysFromCivil(int y, int m, int d) {
  // Days since 1970-01-01 of a proleptic Gregorian date.
  y -= m <= 2;
  // The year starts in March here, so a leap day is its last day. Subtracting 399 rounds negative
  // years down: -1 gives era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Days since 1 March: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // The corrections remove leap days before the division by 365; the last day of an era, 146096,
  // gives year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 30;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

namespace {

// Whole days out of `seconds`, which keeps what is left of the last one: [0, 86400).
int64_t CarryDays(double& seconds) {
  const int64_t days = int64_t(std::floor(seconds / 86400.0));
  seconds -= double(days) * 86400.0;
  return days;
}

}  // namespace

DateTime Clock::Now() const {
  Linear now = LocalLinear();
  const int64_t days = now.days + CarryDays(now.seconds);
  // The clock is read for every line received: the date is worked out again only when the day
  // has changed.
  if (days != civil_days_) {
    CivilFromDays(days, civil_.year, civil_.month, civil_.day);
    civil_days_ = days;
  }
  DateTime t = civil_;
  const int s = int(now.seconds);
  t.hour = s / 3600;
  t.minute = (s / 60) % 60;
  t.second = now.seconds - double(t.hour * 3600 + t.minute * 60);
  return t;
}

float Clock::Timer() const {
  // Now's hours, minutes and seconds added up again are exactly the seconds of the day: those
  // are taken without the date.
  double seconds = LocalLinear().seconds;
  CarryDays(seconds);
  return float(seconds);
}

Clock::Linear SystemClock::LocalLinear() const {
  timeval tv;
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local;
  localtime_r(&secs, &local);
  int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  double s = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + tv.tv_usec / 1e6;
  return {days, s + offset_s_};
}

bool SystemClock::LocalZoneHours(float& hours) const {
  tzset();  // a zone changed by the system since the last call is picked up
  time_t secs = time(nullptr);
  tm local;
  if (!localtime_r(&secs, &local)) return false;
  hours = float(local.tm_gmtoff) / 3600.0f;
  return true;
}

SimClock::SimClock() { Set(DateTime{.year = 2026, .hour = 12}); }

SimClock::SimClock(const DateTime& start) { Set(start); }

void SimClock::Set(const DateTime& start) {
  start_days_ = DaysFromCivil(start.year, start.month, start.day);
  start_s_ = start.hour * 3600.0 + start.minute * 60.0 + start.second;
  // offset_s_ is left alone, so a correction already set still applies after a new start.
  elapsed_s_ = 0;
}

Clock::Linear SimClock::LocalLinear() const {
  return {start_days_, start_s_ + elapsed_s_ + offset_s_};
}

bool ParseDateTime(const std::string& text, DateTime& out) {
  DateTime t;
  int sec = 0;
  char sep = 0;
  int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &t.year, &t.month, &t.day, &sep, &t.hour,
                      &t.minute, &sec);
  // Six fields mean that no seconds were given, and sec stays 0.
  if (n < 6 || (sep != 'T' && sep != ' ')) return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || sec < 0 || sec > 59)
    return false;
  t.second = sec;
  out = t;
  return true;
}

}  // namespace platform
