// Weather in the station's rows: the raw data of weather-station units (Ultimeter kinds) turned
// into the weather comment kept from column 37 of a position line, the positionless weather
// report, the reading of that comment for display, and the alarm test on a weather report.
//
// Weather comment layout (from column 37): "_", direction (3), "/", speed (3), "/T", temperature
// (3, or "-" and 2), a rain field, a second rain field, optional "b" barometer and "h" humidity,
// optional "g" gust, and the station type tag.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

using WeatherComment = FixedText<64>;

enum class WeatherSource { kReceived, kOwn };

struct RawWeather {
  bool decoded = false;  // the data had one of the known lengths
  int speed = 0;         // the wind speed written into the comment
  WeatherComment comment;
};

// Raw unit data. `q` is the text from the data start on (it begins with the colon for "#", "*"
// and "!!" data, and with the colon + 3 for "$ULT" data); `info_length` is the information-field
// length as the dispatch counts it (46 and 50 count as 42, 53 and 57 as 49). For the own
// station `gust` carries the previous gust in and the new one out.
RawWeather DecodeRawWeather(std::string_view q, int info_length, WeatherSource source,
                            float* gust = nullptr);

// Positionless weather ("_", MMDDHHMM, "c" direction, "s" speed, ...) folded into the
// station's row: columns 1-36 of the row, "_", the direction, "/", the rest from the speed on,
// then the day, hour and minute into columns 12-17.
void PositionlessWeatherLine(std::string_view row, std::string_view info, LineText& out);

// The weather texts of a position line for display, read from column 37 on.
enum class Units { kImperial, kMetric };
struct WeatherTexts {
  FixedText<16> wind;         // "090:005 MPH " (empty without wind)
  FixedText<16> temperature;  // "072" + degree sign + "F " (empty when there is none)
  FixedText<16> rain;         // "0.12in ", "R#0012" or six blanks
  FixedText<16> barometer;    // "101.3" (empty when there is none)
  FixedText<8> gust;          // three characters or "..."
};
WeatherTexts ReadWeatherComment(std::string_view from_column_37, Units units);

// The alarm limits and the area in which a station can raise an alarm.
struct WeatherAlarmSettings {
  float high_temp = 999;
  float low_temp = -99;
  float rain_tenths = 99;
  float wind = 99;
  float range_miles = 1024;
};

// True (the weather result 12) when the report `w`, laid out like a position line, lies within
// the range of the view centre (degrees, west-positive) and passes a limit.
bool WxAlarmCheck(std::string_view w, const WeatherAlarmSettings& limits, float centre_latitude,
                  float centre_longitude);

}  // namespace decode
