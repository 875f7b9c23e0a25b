// The WX menu and the weather of the station's rows: alarm limits, display choices, the own
// manual weather report, the weather-service observation file, the wind-flow picture, and
// stepping through the weather stations.

#include "decode/weather.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "core/latlong.h"
#include "features/commands.h"
#include "features/features.h"
#include "features/weather_forms.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace features {

namespace pos = stations::position;
namespace status = stations::status;

namespace {

// ExpireManualWeather compares with <=, so a report still stands at exactly 1800 s and goes at the
// first check after that.
constexpr float kManualWeatherLifetime_s = 1800;
constexpr float kManualWeatherBeacon_s = 15;

// Narrower than the set WindFlow accepts; only NextWeatherStation steps by these two codes.
bool IsWeatherSymbol(char code) { return code == '_' || code == 'W'; }

decode::Units DisplayUnits(const Env& env) {
  return env.settings().metric ? decode::Units::kMetric : decode::Units::kImperial;
}

// In the other display modes the changed row is only stored, and nothing is drawn.
void RedrawRow(Env& env, int row) {
  if (env.state().display_mode == core::DisplayMode::kMap) symbols::DrawStation(env.symbols(), row);
}

// The alarm limits in a box on the message line.
void ShowAlarmLimits(Env& env) {
  const auto& l = env.settings().wx_alarm_limits;
  std::string text = " WEATHER ALARMS: " + core::NumText(l[0]);
  // Screen columns count from 1, so padding to 24 characters makes the text of l[1] begin in
  // column 25.
  const int columns[] = {25, 31, 37, 43};
  for (int i = 1; i < 5; ++i) {
    text = core::Pad(text, columns[i - 1] - 1) + core::NumText(l[size_t(i)]);
  }
  env.frame().Show(core::Region::kSwitch, text, 11);
}

void WeatherAlarms(Env& env) {
  core::Settings& s = env.settings();
  ShowAlarmLimits(env);
  const std::string k =
      env.frame().Menu("Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
  // The limit itself is handed to Prompt and the answer text is dropped, so the closing
  // ShowAlarmLimits shows whatever Prompt left there.
  auto ask = [&](size_t i, std::string_view prompt) {
    std::string answer;
    env.frame().Prompt(answer, s.wx_alarm_limits[i], prompt);
  };
  if (k == "H") {
    ask(0, "High TEMP limit");
  } else if (k == "L") {
    ask(1, "Low TEMP limit");
  } else if (k == "R") {
    ask(2, "Rain limit in 10ths");
  } else if (k == "W") {
    ask(3, "Wind alarm threshold");
  } else if (k == "A") {
    ask(4, "Range in miles");
  } else if (k == "Z") {
    // The weather-station reader keeps no rain counters of its own: its units report their
    // totals, so there is nothing to restart.
  } else {
    // Every key not matched above lands here, not just C; -1 stands for no row.
    env.db().set_alarm_row(-1);
  }
  ShowAlarmLimits(env);
}

// Rewrites the station's own position and status rows (row 0) from the answers, then makes both
// due for sending. WxMenu calls it only while the lock is off.
void ManualEntry(Env& env) {
  core::Frame& frame = env.frame();
  core::Settings& s = env.settings();
  Features& f = env.features();
  stations::Database& db = env.db();
  const EntryUnits units = s.metric ? EntryUnits::kMetric : EntryUnits::kImperial;

  const std::string direction = WindDirectionField(frame.Ask("Enter Wind direction"));
  const std::string speed = WindSpeedField(frame.Ask("Enter Wind speed"), units);
  // Kept in Fahrenheit whatever the units, a metric 20 becoming INT(68.5) = 68. It must be asked
  // before the dew point, which DewPointField checks against it.
  const long temperature = EntryFahrenheit(frame.Ask("Enter Temperature"), units);
  const std::string dew = DewPointField(frame.Ask("Enter DewPoint"), temperature, units);
  const std::string rain = PrecipitationField(
      frame.Ask("Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)"));
  const std::string pressure =
      PressureField(frame.Ask("Barometric Pressure in tenths of Millibars (last 4 digits)"));

  stations::Line& own = db.position_line(0);
  // Saved only when no manual report is standing. A second entry would otherwise save the weather
  // symbol of the first, and expiry could no longer bring back the station's own.
  if (!f.manual_weather) f.own_symbol_before_weather = own.At(pos::kSymbolCode.column);
  // Fills columns 37-49 exactly: the symbol, 3 characters of direction, 4 of speed and 5 of
  // temperature, as in "_045/010/t 68".
  own.Set(37, 13, "_" + direction + speed + TemperatureField(temperature));
  // Dew point, pressure and rain may each be empty, and what follows then closes up. The trailing
  // blanks cover what an earlier comment left up to column 80.
  own.Set(50, 31, dew + pressure + rain + "/Manual                           ");

  const std::string other = frame.Ask("Enter any other WX conditions: ");
  stations::Line& own_status = db.status_line(0);
  // Copied out before Clear wipes the row, then put back in front of the new text.
  const std::string head(own_status.Get(1, 10));
  own_status.Clear();
  own_status.Overwrite(1, head);
  own_status.Overwrite(11, env.state().local_stamp);
  own_status.Overwrite(18, ">" + env.state().utc_stamp + other);

  transmit::Scheduler& sched = env.transmit().scheduler();
  const float now = env.Now();
  s.position_interval_s = kManualWeatherBeacon_s;
  s.status_interval_s = kManualWeatherBeacon_s;
  // Due now, so the report does not wait for an interval that was already running.
  sched.position_due_time = now;
  sched.status_due_time = now;
  f.manual_weather = true;
  f.manual_weather_time = now;
}

// The weather-service observations into the rows of the service sites.
void ReadServiceFile(Env& env) {
  core::Frame& frame = env.frame();
  stations::Database& db = env.db();
  std::string name = frame.Ask("Enter filename for NWS data if other than NWSDATA.TXT");
  if (name.empty()) name = "NWSDATA.TXT";
  frame.Show(core::Region::kSwitch, "Parsing NWS data for all stations in P-List...", 9);
  env.errors().current_file_name = name;
  const auto lines = env.platform().files().ReadLines(name);
  if (!lines) return;  // the error handler has told why
  const int count = db.station_count();
  // One past the last row, so that the matching loop below does not run at all when no row carries
  // the "W" symbol.
  int start = count + 1;
  for (int r = 0; r <= count; ++r) {
    if (db.position_line(r).At(pos::kSymbolCode.column) == 'W') {
      start = r;
      break;
    }
  }
  int remembered = -1;
  for (const std::string& line : *lines) {
    // The site name takes the first 4 characters, so a shorter line cannot name one.
    if (line.size() < 4) continue;
    const NwsObservation o = ReadNwsObservation(line);
    for (int r = start; r <= count; ++r) {
      stations::Line& row = db.position_line(r);
      if (row.Get(1, 4) != o.site) continue;
      row.Overwrite(14, o.time);
      // A garbled observation has no numbers and only its text is laid over the row; a readable
      // one takes the whole field, columns 38-70.
      if (o.garbled) {
        row.Overwrite(38, o.weather);
      } else {
        row.Set(38, 33, o.weather);
      }
      RedrawRow(env, r);
      remembered = r;
      break;
    }
    if (remembered < 0) continue;
    const std::string text = NwsStatusText(line);
    const std::string time(db.position_line(remembered).Get(14, 4));
    // Row 0, the station's own, is left out. There is no break, so every status row of the site
    // gets the text, whereas only the first matching position row is changed.
    for (int r = 1; r <= db.status_count(); ++r) {
      stations::Line& st = db.status_line(r);
      if (st.Get(1, 4) != o.site) continue;
      // The width reaches from column 26 to the end of the row.
      st.Set(26, stations::Line::kWidth - 25, text);
      st.Overwrite(21, time);
    }
  }
  frame.Show(core::Region::kSwitch, "NWS done.", 9);
}

// Arrows of the wind interpolated on a grid over the map from every station that reports wind,
// each station weighted by the inverse square of its distance.
void WindFlow(Env& env) {
  stations::Database& db = env.db();
  const maps::MapView& view = env.map_view();
  platform::Screen& screen = env.screen();
  constexpr std::string_view kWindSymbols = "$(*:<@QT_egptw{W";
  struct Wind {
    float x, y, length, angle;
  };
  std::vector<Wind> winds;
  for (int r = 0; r <= db.station_count(); ++r) {
    const stations::Line& row = db.position_line(r);
    // For other symbols the course and speed columns are not taken as wind.
    if (kWindSymbols.find(row.At(pos::kSymbolCode.column)) == std::string_view::npos) continue;
    const core::LatLong at = core::PositionOfLine(row.view());
    const float v = float(core::Val(row.Get(pos::kSpeed)));
    const float d = float(core::Val(row.Get(pos::kCourse)));
    // The logarithm keeps strong winds from swamping the map: 10 gives about 22 pixels, 50 about
    // 36. Calm is set to 0 because the formula would give about 6, and the floor of 1 keeps a
    // negative speed from making the result not a number.
    const float length = v != 0 ? 9 * std::log(std::max(v + 2, 1.0f)) : 0;
    // Turns compass degrees (clockwise from north) into a mathematical angle in radians: 0 becomes
    // 90 degrees, up the screen, and 90 becomes 0, to the right.
    winds.push_back({view.Xval(at.longitude), view.Yval(at.latitude), length, (90 - d) / 57.3f});
  }
  const float cos_lat = std::cos(view.centre_lat() / 57.2958f);
  for (int x = 20; x <= 640; x += 30) {
    for (int y = 16; y <= 316; y += 24) {
      double sw = 0, sx = 0, sy = 0;
      for (const Wind& w : winds) {
        const double dx = x - w.x, dy = y - w.y;
        // A station on a grid point weighs as one a pixel away, not infinitely.
        const double w2 = 1 / std::max(dx * dx + dy * dy, 1.0);
        // std::max hands back its first argument when that is not a number, so this test is what
        // keeps a station with unusable coordinates from spoiling the sums.
        if (!std::isfinite(w2)) continue;
        // Stations 10 and 20 pixels away weigh 0.01 and 0.0025, so after the division by sw they
        // count for 80 and 20 percent.
        sw += w2;
        sx += w2 * w.length * std::cos(w.angle);
        sy += w2 * w.length * std::sin(w.angle);
      }
      if (sw != 0 && std::isfinite(sx) && std::isfinite(sy)) {
        // The sideways part is stretched by the cosine of the centre latitude, to double at 60
        // degrees.
        const double ex = x + sx / (cos_lat != 0 ? cos_lat : 1) / sw;
        // Subtracted because screen rows count downwards.
        const double ey = y - sy / sw;
        // Close to a pole the cosine is tiny and the end point huge; the clamp comes before the
        // rounding so that the result fits an int.
        screen.Line(x, y, int(std::lround(std::clamp(ex, -8000.0, 8000.0))),
                    int(std::lround(std::clamp(ey, -8000.0, 8000.0))), 7);
      }
      // Marks the tail of the arrow, the line having no head. It is drawn even where there is no
      // wind to show.
      screen.Circle(x, y, 1, 9);
    }
  }
}

void Displays(Env& env) {
  core::Settings& s = env.settings();
  const std::string k = env.frame().Menu("WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds");
  if (k == "J") s.wx_only_at_redraw = !s.wx_only_at_redraw;
  // These numbers are the ones WeatherLabel tests: 1, 8 and 9 pick a weather item, while 0 makes
  // it return false for every row.
  if (k == "C") s.wx_display_mode = 0;
  if (k == "W") s.wx_display_mode = 1;
  if (k == "T") s.wx_display_mode = 9;
  if (k == "B") s.wx_display_mode = 8;
}

}  // namespace

// Returns true only for Metric and Displays, the answers that change how weather already on the
// screen should look. Windflow returns false, its arrows having been drawn directly.
bool WxMenu(Env& env) {
  core::Settings& s = env.settings();
  const std::string k =
      env.frame().Menu("WX:  Alarms, Displays>, Enter, GetNWSdata, Log, Metric, Query, Windflow");
  if (k == "A") {
    WeatherAlarms(env);
  } else if (k == "L") {
    s.wx_logging = !s.wx_logging;
  } else if (k == "M") {
    s.metric = !s.metric;
    return true;
  } else if (k == "Q") {
    transmit::Send(env.transmit(), 1, "?WX?");
  } else if (k == "W") {
    WindFlow(env);
  } else if (k == "E") {
    if (!s.lock) {
      ManualEntry(env);
      ShowRowWeather(env, 0);
      RedrawRow(env, 0);
    }
  } else if (k == "G") {
    ReadServiceFile(env);
  } else if (k == "D") {
    Displays(env);
    return true;
  }
  return false;
}

// Decodes the comment from column 37 to the end of the row and joins the items found into one
// top-line text.
void ShowRowWeather(Env& env, int row) {
  stations::Database& db = env.db();
  if (row < 0 || row > db.station_count()) return;
  const stations::Line& line = db.position_line(row);
  const decode::WeatherTexts t =
      decode::ReadWeatherComment(line.Get(37, stations::Line::kWidth - 36), DisplayUnits(env));
  std::string items = std::string(t.wind.view()) + std::string(t.temperature.view());
  // Trimmed and given a single blank, so that a report without rain leaves no gap before the
  // barometer.
  const std::string_view rain = core::RTrim(t.rain.view());
  if (!rain.empty()) items += std::string(rain) + " ";
  items += t.barometer.view();
  // A row without weather leaves the top line as it was.
  if (core::Trim(items).empty()) return;
  env.frame().Show(core::Region::kTop, std::string(line.Get(pos::kCall)) + " " + items, 9);
}

// Each call goes on from the row shown last. With weather in rows 3 and 7, successive calls return
// 3, 7, -1 and then 3 again.
int NextWeatherStation(Env& env) {
  stations::Database& db = env.db();
  Features& f = env.features();
  for (int r = std::max(f.weather_shown_row + 1, 0); r <= db.station_count(); ++r) {
    if (!IsWeatherSymbol(db.position_line(r).At(pos::kSymbolCode.column))) continue;
    f.weather_shown_row = r;
    ShowRowWeather(env, r);
    db.set_hooked_station(-1);
    return r;
  }
  // The end of the list blanks the top line and resets the position, so the next call starts at
  // row 0.
  env.frame().Show(core::Region::kTop, "", 0);
  f.weather_shown_row = -1;
  return -1;
}

// False means there is no weather text to show for this row, or the mode asks for none. True means
// there is one, even if it did not fit on the screen.
bool WeatherLabel(Env& env, int row, float x, float y, int colour) {
  stations::Database& db = env.db();
  if (row < 0 || row > db.station_count()) return false;
  const int mode = int(env.settings().wx_display_mode);
  if (mode != 1 && mode != 8 && mode != 9) return false;
  const stations::Line& line = db.position_line(row);
  const decode::WeatherTexts t =
      decode::ReadWeatherComment(line.Get(37, stations::Line::kWidth - 36), DisplayUnits(env));
  std::string_view text = mode == 1   ? t.wind.view()
                          : mode == 9 ? t.temperature.view()
                                      : t.barometer.view();
  text = core::Trim(text);
  if (text.empty()) return false;
  const platform::Screen& screen = env.screen();
  // From pixels to text rows: with characters 14 pixels high, y = 139 gives row 10.
  const int text_row = int(core::RoundHalfEven((y + 1) / screen.char_height()));
  // The first and last text rows are kept free of labels.
  if (!(x > 8 && x < 616 && text_row > 1 && text_row < env.display().text_rows)) return true;
  const int column = int(core::RoundHalfEven(x / 8 + 3));
  // Cuts the text before the right edge: x = 200 gives column 28 and width 52, ending in column
  // 79.
  const int width = int(core::RoundHalfEven((616 - x) / 8));
  env.screen().PrintAt(text_row, column, core::Left(text, width), colour);
  return true;
}

void ExpireManualWeather(Env& env) {
  Features& f = env.features();
  if (!f.manual_weather) return;
  if (core::Since(env.Now(), f.manual_weather_time) <= kManualWeatherLifetime_s) return;
  env.db().position_line(0).SetAt(pos::kSymbolCode.column, f.own_symbol_before_weather);
  // Cleared so that the next manual entry saves the station's symbol afresh.
  f.manual_weather = false;
  f.manual_weather_time = 0;
}

}  // namespace features
