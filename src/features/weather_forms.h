// The weather texts the station writes itself: the fields of the own manual weather report as
// they are stored in the own row, and a weather-service observation turned into the weather
// comment of a service site's row. Pure functions of their answers and lines.
#pragma once

#include <string>
#include <string_view>

namespace features {

enum class EntryUnits { kImperial, kMetric };

// Wind direction in degrees as 3 digits: "45" -> "045"; anything above 360 (or below 0, or not
// a number) -> "000".
std::string WindDirectionField(std::string_view answer);
// Wind speed as "/" + 3 digits of mph (metric answers are km/h).
std::string WindSpeedField(std::string_view answer, EntryUnits units);
// A temperature in whole degrees Fahrenheit (metric answers are Celsius: INT(c * 1.8 + 32.5)),
// held to what three characters can show (-99..999).
long EntryFahrenheit(std::string_view answer, EntryUnits units);
// The temperature field "/t" + the degrees right-aligned in 3 characters.
std::string TemperatureField(long fahrenheit);
// The dew point field "/D" + 3 characters; empty when the answer is empty or the dew point is
// not below the temperature.
std::string DewPointField(std::string_view answer, long temperature_f, EntryUnits units);
// Rain in hundredths ("/R" + 3 digits), or snow when the answer ends in "S" ("s" + 3 digits);
// empty for an empty answer.
std::string PrecipitationField(std::string_view answer);
// Pressure in tenths of millibars, the last 4 digits: "b" + 4 digits; empty for an empty answer.
std::string PressureField(std::string_view answer);

// One line of the weather-service file: the site (columns 1-4), the weather word (5-7), the time
// HHMM (8-11), and from the first "/" on temperature / dew point / wind (direction in tens of
// degrees and speed, 2 digits each) / 3 pressure characters.
struct NwsObservation {
  std::string site;      // 4 characters
  std::string time;      // HHMM, for columns 14-17 of the row
  bool garbled = false;  // implausible or unreadable: no numbers are stored
  std::string weather;   // the text for the row from column 38 on
};
NwsObservation ReadNwsObservation(std::string_view line);

// The text for a status row of the site from column 26: the weather word and the line from
// column 13 on, control characters blanked.
std::string NwsStatusText(std::string_view line);

}  // namespace features
