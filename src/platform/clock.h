// Time as the station sees it: seconds since local midnight as a float and the local date.
//
// The program never sets the system clock; where it would set the PC clock (from the GPS) it
// sets an offset that this clock adds. The simulated clock runs only when something waits on
// it, so a whole day of station life can pass in a second of a test.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct DateTime {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0;
  double second = 0;  // with fractions
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time including the program's offset.
  DateTime Now() const;
  // Seconds since local midnight, single precision as the station's timers use it.
  float Timer() const;
  // The program's own correction to the system time, in seconds (set from the GPS).
  void set_offset_s(double offset) { offset_s_ = offset; }
  double offset_s() const { return offset_s_; }
  // Let `seconds` go by: a real clock does nothing (the caller waits for events), a simulated
  // one advances.
  virtual void Advance(double seconds) {}
  virtual bool simulated() const { return false; }
  // The machine's local time minus UTC in hours, daylight saving included, as it is now; false
  // when the clock has no zone of its own (the simulated clock).
  virtual bool LocalZoneHours(float& hours) const { return false; }

 protected:
  // The local time including the offset, as each clock keeps it: a date as days since
  // 1970-01-01 and seconds since its midnight (any number of them: Now and Timer carry whole
  // days over).
  struct Linear {
    int64_t days = 0;
    double seconds = 0;
  };
  virtual Linear LocalLinear() const = 0;

  double offset_s_ = 0;

 private:
  // The date of the day Now last met.
  mutable int64_t civil_days_ = INT64_MIN;
  mutable DateTime civil_;
};

// The system's local time.
class SystemClock : public Clock {
 public:
  bool LocalZoneHours(float& hours) const override;

 protected:
  Linear LocalLinear() const override;
};

// Simulated local time from a settable start.
class SimClock : public Clock {
 public:
  SimClock();  // 2026-01-01 12:00:00 local
  explicit SimClock(const DateTime& start);
  void Advance(double seconds) override { elapsed_s_ += seconds; }
  bool simulated() const override { return true; }
  void Set(const DateTime& start);

 protected:
  Linear LocalLinear() const override;

 private:
  int64_t start_days_ = 0;  // days since 1970-01-01 of the start date
  double start_s_ = 0;      // seconds since midnight at start
  double elapsed_s_ = 0;
};

// Parse "YYYY-MM-DDTHH:MM[:SS]" (also with a blank for T); false when malformed.
bool ParseDateTime(const std::string& text, DateTime& out);

// Calendar helpers shared by the clock strings and the logs.
int DaysInMonth(int year, int month);
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

}  // namespace platform
