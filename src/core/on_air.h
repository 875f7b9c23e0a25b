// How the station's own frames are laid out on the air, and the smart-beaconing figures of a
// moving station: the settings that live in their own small file (ONAIR.CFG in the station
// directory), beside the configuration file, whose lines stay as they are.
//
// Stored rows, pages and backups keep one form whatever is chosen here; only what goes out to a
// TNC or a network feed takes the layout. Everything below is pure, so the transmitter, the
// decoder's answers and a gateway call the same functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The layout of own messages, bulletins, acknowledgements and objects.
//   kToday: ":ADDRESSEE:text{id", ":ADDRESSEE:ackid", ":BLN1     :text",
//           ";NAME     *DDHHMMz..." ("_" for a killed object), ")NAME!position" for an item
//   kOlder: "ADDRESSEE:text{id", "ADDRESSEE:ackid", "BLN1     :text{id", "NAME     *DDHHMMz..."
//           ("_" for a killed object), for a station among peers that read only that
enum class AirLayout : int {
  kToday = 0,
  kOlder = 1,
};
// "today" or "older", as the settings file writes it.
std::string_view ToString(AirLayout layout);

// Smart beaconing: with a GPS fix, the position goes out at a rate that follows the speed, and
// at once on a turn. Off by default; the figures are held in the ranges of FitRanges.
struct SmartBeaconing {
  bool on = false;
  float fast_speed_mph = 60;  // at this speed and above, every fast rate
  float fast_rate_s = 180;
  float slow_speed_mph = 5;  // at this speed and below, every slow rate
  float slow_rate_s = 1800;
  float turn_time_s = 15;     // a turn is reported no sooner than this after the last report
  float turn_angle_deg = 30;  // a turn: more than this + slope / speed in mph
  float turn_slope = 255;
  // Each figure into its range: fast speed 2-90 mph, fast rate 10-300 s, slow speed 1-30 mph,
  // slow rate 30-3600 s, turn time 5-180 s, angle 5-90 degrees, slope 1-255. A figure that is
  // no number takes its default.
  void FitRanges();
};

struct OnAirSettings {
  AirLayout layout = AirLayout::kToday;
  SmartBeaconing smart;
};

// The settings file: one "key=value" a line; blank lines, lines beginning "#" or ";" and
// unknown keys are skipped, blanks around keys and values ignored, every figure held in its
// range. Keys: layout (today, older), smart (on, off), fast_speed, fast_rate, slow_speed,
// slow_rate, turn_time, turn_angle, turn_slope.
constexpr std::string_view kOnAirFile = "ONAIR.CFG";
void ReadOnAirSettings(const std::vector<std::string>& lines, OnAirSettings& settings);
std::vector<std::string> OnAirSettingsLines(const OnAirSettings& settings);

// ---- Layouts ----

// A message, bulletin, acknowledgement or reject field for the air. `field` is the stored form:
// the addressee in 9 columns, ":" and the text (with "{" and the id when it has one). Today's
// layout puts ":" in front; a bulletin (addressee BLN...) goes without its "{" and id there,
// since bulletins are never acknowledged. `Out` is any text with push_back and append (a
// std::string, or a fixed buffer on the receive path, where nothing may allocate).
template <typename Out>
void AppendMessageField(AirLayout layout, std::string_view field, Out& out) {
  if (layout == AirLayout::kToday) {
    out.push_back(':');
    if (field.starts_with("BLN")) {
      const size_t brace = field.rfind('{');
      if (brace != std::string_view::npos && brace + 2 == field.size())
        field = field.substr(0, brace);
    }
  }
  out.append(field);
}
std::string MessageField(AirLayout layout, std::string_view field);
// The field of a message built from its parts: the addressee padded or cut to 9 columns, ":",
// the text, and "{" + id when the id is not empty.
std::string MessageField(AirLayout layout, std::string_view addressee, std::string_view text,
                         std::string_view id);
// An acknowledgement or a reject of message `id` from `addressee`.
std::string AckField(AirLayout layout, std::string_view addressee, std::string_view id);
std::string RejectField(AirLayout layout, std::string_view addressee, std::string_view id);

// An object report: `name` padded or cut to 9 columns, "*" ("_" when killed), and `rest`, the
// time stamp DDHHMMz with the position, symbol and comment that follow it. Today's layout puts
// ";" in front.
std::string ObjectField(AirLayout layout, std::string_view name, bool killed,
                        std::string_view rest);
// An item report (an object without a time stamp): `name` (3 to 9 characters, trailing blanks
// removed), "!" ("_" when killed) and the position with symbol and comment. Today's layout only:
// the older layout has no items, so there it goes as an object with `stamp` before the position.
std::string ItemField(AirLayout layout, std::string_view name, bool killed,
                      std::string_view position, std::string_view stamp);

}  // namespace core
