/*
 * Turns the on-air settings to and from key=value lines, and builds the text of message,
 * acknowledgement, object and item fields in either of two layouts. Reading marks an unreadable
 * figure as NaN and brings the figures into range only at the end, so a caller never sees the
 * mark. One table of figure names serves both reader and writer. The field builders keep no state:
 * the layout comes in with each call, and acknowledgements and rejections are built as ordinary
 * messages.
 */
#include "core/on_air.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// The result points into the caller's text, which must outlive it. A carriage return is dropped at
// the end only, so lines ending in CR LF read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Padded9(std::string_view s) {
  std::string out(s.substr(0, 9));
  out.resize(9, ' ');
  return out;
}

// A figure of the file: a plain decimal number, else NaN (which FitRanges turns into the
// default).
float Figure(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // The whole text must be used up: "60x" gives NaN, not 60, and so do an empty value and an
  // infinite one.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return NAN;
  return v;
}

void Fit(float& value, float low, float high, float fallback) {
  // NaN is tested first because clamp's comparisons are all false for it and would hand it back
  // unchanged.
  value = std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// Shortest text of a figure ("60", "2.5").
std::string FigureText(float v) {
  if (v == std::floor(v) && std::fabs(v) < 1e6f) return std::to_string(long(v));
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // A value just under 3 prints as "3.000000"; with its zeros gone the point is left over and goes
  // too.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

struct FigureKey {
  std::string_view key;
  float SmartBeaconing::*member;
};
// Keys must be lower case, since the reader lowers a line's key before comparing. The order here
// is the order of the written lines.
constexpr FigureKey kFigures[] = {
    {"fast_speed", &SmartBeaconing::fast_speed_mph},
    {"fast_rate", &SmartBeaconing::fast_rate_s},
    {"slow_speed", &SmartBeaconing::slow_speed_mph},
    {"slow_rate", &SmartBeaconing::slow_rate_s},
    {"turn_time", &SmartBeaconing::turn_time_s},
    {"turn_angle", &SmartBeaconing::turn_angle_deg},
    {"turn_slope", &SmartBeaconing::turn_slope},
};

}  // namespace

std::string_view ToString(AirLayout layout) {
  return layout == AirLayout::kOlder ? "older" : "today";
}

void SmartBeaconing::FitRanges() {
  const SmartBeaconing d;
  Fit(fast_speed_mph, 2, 90, d.fast_speed_mph);
  Fit(fast_rate_s, 10, 300, d.fast_rate_s);
  Fit(slow_speed_mph, 1, 30, d.slow_speed_mph);
  Fit(slow_rate_s, 30, 3600, d.slow_rate_s);
  Fit(turn_time_s, 5, 180, d.turn_time_s);
  Fit(turn_angle_deg, 5, 90, d.turn_angle_deg);
  Fit(turn_slope, 1, 255, d.turn_slope);
}

// Settings not named in the lines keep their values, and the last of repeated keys wins. An
// unknown word for layout or smart changes nothing, but an unreadable figure falls back to its
// default, not to its earlier value.
void ReadOnAirSettings(const std::vector<std::string>& lines, OnAirSettings& settings) {
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = Lower(Trim(line.substr(0, equals)));
    const std::string value = Lower(Trim(line.substr(equals + 1)));
    if (key == "layout") {
      if (value == "today") settings.layout = AirLayout::kToday;
      if (value == "older") settings.layout = AirLayout::kOlder;
    } else if (key == "smart") {
      if (value == "on") settings.smart.on = true;
      if (value == "off") settings.smart.on = false;
    } else {
      for (const FigureKey& f : kFigures)
        if (key == f.key) settings.smart.*f.member = Figure(value);
    }
  }
  settings.smart.FitRanges();
}

std::vector<std::string> OnAirSettingsLines(const OnAirSettings& settings) {
  std::vector<std::string> lines = {
      "# how own frames go on the air, and smart beaconing",
      "layout=" + std::string(ToString(settings.layout)),
      std::string("smart=") + (settings.smart.on ? "on" : "off"),
  };
  for (const FigureKey& f : kFigures)
    lines.push_back(std::string(f.key) + "=" + FigureText(settings.smart.*f.member));
  return lines;
}

std::string MessageField(AirLayout layout, std::string_view field) {
  std::string out;
  AppendMessageField(layout, field, out);
  return out;
}

// For N0CALL, text Hello and id 12 the field is "N0CALL   :Hello{12" before the layout is applied;
// an empty id leaves out the brace.
std::string MessageField(AirLayout layout, std::string_view addressee, std::string_view text,
                         std::string_view id) {
  std::string field = Padded9(addressee) + ":" + std::string(text);
  if (!id.empty()) field += "{" + std::string(id);
  return MessageField(layout, field);
}

// The acknowledged id is part of the text ("ack12"), so the message's own id stays empty.
std::string AckField(AirLayout layout, std::string_view addressee, std::string_view id) {
  return MessageField(layout, addressee, "ack" + std::string(id), "");
}

std::string RejectField(AirLayout layout, std::string_view addressee, std::string_view id) {
  return MessageField(layout, addressee, "rej" + std::string(id), "");
}

std::string ObjectField(AirLayout layout, std::string_view name, bool killed,
                        std::string_view rest) {
  std::string out = layout == AirLayout::kToday ? ";" : "";
  out += Padded9(name);
  out += killed ? '_' : '*';
  out += rest;
  return out;
}

std::string ItemField(AirLayout layout, std::string_view name, bool killed,
                      std::string_view position, std::string_view stamp) {
  // The older layout sends an item as an object, stamp before position; today's form leaves the
  // stamp out.
  if (layout == AirLayout::kOlder)
    return ObjectField(layout, name, killed, std::string(stamp) + std::string(position));
  // The name is not padded to nine as an object's is: the mark after it shows where it ends.
  std::string trimmed(Trim(name.substr(0, 9)));
  // An item's name is 3 to 9 characters: a shorter one is padded to 3.
  if (trimmed.size() < 3) trimmed.resize(3, ' ');
  return ")" + trimmed + (killed ? "_" : "!") + std::string(position);
}

}  // namespace core
