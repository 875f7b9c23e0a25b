/*
 * Builds direction-finding reports as text in fixed columns of a position line, and draws the
 * plots made from them. A manual entry runs on a copy of the own row: the answers become a bearing
 * or DFS report in that copy, and only a changed copy is merged through Needs. A DF unit's report
 * skips the questions and is written straight into the line it is given. DfState ties the rest
 * together: the time of the last bearing, the fade-point counters, the chosen plot and the flag
 * that steers PhgCircles during the DFS pass.
 */
#include "features/df.h"

#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "features/commands.h"
#include "features/features.h"
#include "features/phg.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "features/needs.h"
#include "stations/draw_call.h"
#include "symbols/plot.h"
#include "symbols/symbols.h"
#include "transmit/scheduler.h"

namespace features {

namespace {

namespace pos = stations::position;

// How long an own bearing report stands before the hourly tick cancels it.
constexpr float kBeamHeadingLifetime_s = 10800;
// The dashes of a fade point's bisector.
constexpr uint16_t kBisectorStyle = 4080;

// A bearing brought within 0..360: a turn more or less names the same direction, and a
// whole number of turns is north (360), since 0 stands for "no bearing".
float Turned(float b) {
  // A bearing that is not a number becomes 0, "no bearing". Otherwise 725 gives 5, 720 gives 360
  // and -90 gives 270; a plain 0 stays 0.
  if (!std::isfinite(b)) return 0;
  if (b > 360) {
    b = std::fmod(b, 360.0f);
    if (b == 0) b = 360;
  } else if (b < 0) {
    b = std::fmod(b, 360.0f) + 360;
  }
  return b;
}

std::string ThreeDigits(float bearing) { return core::ZeroPad(core::RoundHalfEven(bearing), 3); }

// An answer made only of zeros asks for an omnidirectional (DFS) report.
bool AsksForOmni(std::string_view answer) {
  return !answer.empty() && answer.find_first_not_of('0') == std::string_view::npos;
}

// A fade point carries "(" and ")" round its call suffix.
bool IsFadePoint(const core::Line80& line) { return line.At(1) == '(' && line.At(5) == ')'; }

}  // namespace

std::string HeadingConvert(std::string_view answer, float own_heading, float declination,
                           bool& no_heading) {
  no_heading = false;
  const std::string a = core::Upper(core::Trim(answer));
  if (a.empty()) return "000";
  const char suffix = a.back();
  // The number without its last character counts only when that character is a suffix. With an own
  // heading of 350, "45R" gives 395 and so "035"; with a declination of -15, "10M" gives -5 and so
  // "355".
  const float v = float(core::Val(core::Left(a, int(a.size()) - 1)));
  float bearing = 0;
  if (suffix == 'R') {
    // An own heading of 0 means that none is known, so a relative answer keeps bearing 0 and comes
    // out as "000".
    if (own_heading != 0) {
      bearing = own_heading + v;
    } else {
      no_heading = true;
    }
  } else if (suffix == 'M') {
    bearing = v + declination;
  } else {
    bearing = float(core::Val(a));
  }
  return ThreeDigits(Turned(bearing));
}

char RangeDigit(float range_miles) {
  // Written as a negation so that NaN also gives '0'.
  if (!(range_miles >= 1)) return '0';
  // The small addition keeps an exact power of two from falling to the digit below through
  // rounding. 8 miles give 3, 20 miles give 4 (log2 is 4.32), and 1024 miles are held at 9.
  const long n = core::IntFloor(std::log2(double(range_miles)) + 0.00001);
  return char('0' + (n > 9 ? 9 : n));
}

char QualityDigit(std::string_view key) {
  if (key.empty()) return '8';
  return (key[0] < '0' || key[0] > '9') ? '?' : key[0];
}

std::string UnitBearing(float bearing, float own_heading) {
  // The test for 0 follows the rounding, so 0.3 also becomes 001. A bearing of 30 with a heading
  // of 340 gives 370, sent as "010".
  long b = core::RoundHalfEven(Turned(bearing + own_heading));
  if (b == 0) b = 1;
  return core::ZeroPad(b, 3);
}

std::string OwnCallSuffix(std::string_view own_call) {
  const std::string call = core::Pad(own_call, 9);
  // `end` is the column just after the suffix. "N0CALL-7" has its dash in column 7, which gives
  // columns 4 to 6, "ALL". Without a dash in 5..7 the first blank from column 4 on ends the call,
  // so the suffix cannot start before column 1.
  const int dash = core::Instr(call, "-");
  int end = (dash >= 5 && dash <= 7) ? dash : core::Instr(4, call, " ");
  if (end == 0) end = int(call.size()) + 1;
  return std::string(core::Mid(call, end - 3, 3));
}

std::string FadePointName(std::string_view own_call, int configuration, int point) {
  // The configuration must be 1..26 and the point 0..9, as FadePoint keeps them; nothing is held
  // in range here. Suffix "ALL", configuration 2 and point 3 give "(ALL)B3".
  return core::Pad(
      "(" + OwnCallSuffix(own_call) + ")" + char('A' + configuration - 1) + char('0' + point), 9);
}

std::vector<std::pair<int, int>> FadePairs(const stations::Database& db) {
  std::vector<std::pair<int, int>> pairs;
  const int count = db.station_count();
  // Row 0, the own station, is left out.
  for (int i = 1; i < count; ++i) {
    const core::Line80& a = db.position_line(i);
    if (!IsFadePoint(a)) continue;
    for (int j = i + 1; j <= count; ++j) {
      // Six characters cover the bracketed suffix and the configuration letter but not the point
      // digit. Equality also proves that row j is a fade point, so only row i is tested. Three
      // points of one configuration give three pairs.
      if (db.position_line(j).Get(1, 6) == a.Get(1, 6)) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

Bisector BisectorOf(float x1, float y1, float x2, float y2, float cos_lat) {
  float dx = x2 - x1;
  // Points straight above each other would divide by zero below.
  if (dx == 0) dx = 0.001f;
  const float dy = y2 - y1;
  Bisector b;
  b.mid_x = x1 + dx / 2;
  b.mid_y = y1 + dy / 2;
  // The slope is taken with x shrunk by cos_lat, turned by a quarter circle, and the x offsets are
  // stretched back by the same factor. For (100,100) and (200,100) with cos_lat 1 the angle is
  // about -1.5707, so the ends lie near (150,-100) and (150,300).
  const float a = std::atan(dy / (dx * cos_lat)) - 1.5707f;
  b.end1_x = b.mid_x + 200 * std::cos(a) / cos_lat;
  b.end1_y = b.mid_y + 200 * std::sin(a);
  b.end2_x = b.mid_x - 200 * std::cos(a) / cos_lat;
  b.end2_y = b.mid_y - 200 * std::sin(a);
  return b;
}

std::string HeadingConvert(Env& env, std::string_view answer) {
  bool no_heading = false;
  std::string bearing =
      HeadingConvert(answer, env.db().own_heading(), env.settings().mag_variation_deg, no_heading);
  // The user is told why, but the "000" is still returned, and DfBearingEntry takes that as
  // nothing to write.
  if (no_heading) {
    std::string shown = "X";
    float unused = 0;
    env.frame().Prompt(shown, unused,
                       "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!");
    env.frame().Alert(core::AlertKind::kBeep);
  }
  return bearing;
}

void DfBearingEntry(Env& env, core::Line80& line) {
  const std::string answer(
      core::Trim(env.frame().Ask("DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)")));
  if (answer.empty()) return;
  // Only bare zeros count: "0M" or "0R" goes on as a bearing. The omni branch leaves the beam
  // heading time and the position schedule alone.
  if (AsksForOmni(answer)) {
    PhgEntry(env, PhgKind::kDfs, line);
    line.Overwrite(pos::kComment.column, "/       /");  // no bearing report any more
    return;
  }
  const std::string bearing = HeadingConvert(env, answer);
  // Leaves before the line is touched, so the caller sees no change and merges nothing.
  if (bearing == "000") return;
  const char quality = QualityDigit(env.frame().Menu("Enter Quality (1 to 8) [8]"));
  line.SetAt(pos::kSymbolCode.column, '\\');
  // Bearing 045 on a 20 mile map with Enter for the quality gives "/045/948/DFreport". The 9 takes
  // the place where DfUnitReport puts its hits digit.
  line.Overwrite(pos::kComment.column,
                 "/" + bearing + "/9" + RangeDigit(env.map_view().range()) + quality + "/DFreport");
  // The report goes out at once and then on the quick schedule of a fresh position.
  const float now = env.Now();
  // A clock reading of exactly 0 is nudged, because 0 means that no bearing was reported.
  env.features().df.beam_heading_time = now == 0 ? 0.01f : now;
  env.transmit().scheduler().position_due_time = now;
  env.settings().position_interval_s = 5;
}

void DfUnitReport(Env& env, float bearing, int hits, float quality, std::string_view tag,
                  core::Line80& decoded) {
  const char hits_digit = char('0' + (hits < 0 ? 0 : hits > 9 ? 9 : hits));
  // Only a whole quality of 0..9 becomes a digit; 2.5 or NaN gives '?'.
  const char quality_digit = (quality >= 0 && quality <= 9 && quality == std::floor(quality))
                                 ? char('0' + int(quality))
                                 : '?';
  decoded.SetAt(pos::kSymbolCode.column, '\\');
  decoded.Overwrite(pos::kComment.column, "/" + UnitBearing(bearing, env.db().own_heading()) + "/" +
                                              hits_digit + RangeDigit(env.map_view().range()) +
                                              quality_digit + std::string(tag));
  env.frame().Show(
      core::Region::kTop,
      "DF Bearing/Hits-Quality = " + std::string(decoded.Get(pos::kComment.column + 1, 7)), 13);
  const float now = env.Now();
  env.features().df.beam_heading_time = now == 0 ? 0.01f : now;
}

bool ForgetStaleBeamHeading(Env& env) {
  float& t = env.features().df.beam_heading_time;
  // A heading exactly 10800 s old still stands. Setting the time to 0 makes later ticks return
  // false until a new bearing is reported.
  if (t == 0 || core::Since(env.Now(), t) <= kBeamHeadingLifetime_s) return false;
  t = 0;
  return true;
}

void FadePoint(Env& env) {
  DfState& df = env.features().df;
  if (env.frame().Menu("New Antenna or Rcvr configuration (Y/N)?  (N)") == "Y") {
    // Configuration 26 wraps to 1, so the letter after Z is A.
    df.fade_configuration = df.fade_configuration % 26 + 1;
    df.fade_point = 0;
  }
  // The digits run 1 to 9 and then 0, the tenth point of a configuration.
  df.fade_point = (df.fade_point + 1) % 10;
  const std::string& at = env.map_view().cursor_text();
  // The text goes unpadded into a line of fixed columns, so its width must match exactly.
  if (at.size() != size_t(pos::kPosition.width)) return;  // no cursor position to mark
  const std::string name =
      FadePointName(env.settings().own_call, df.fade_configuration, df.fade_point);
  stations::Database& db = env.db();
  // A name that comes round again (after ten points) moves its old point.
  int row = db.FindStation(name);
  if (row < 0) row = db.AddStation(name);
  env.needs().MergeReport(row, name + " +" + env.state().utc_stamp + at + "/Fade point");
}

void FadePlot(Env& env) {
  const maps::MapView& view = env.map_view();
  stations::Database& db = env.db();
  platform::Screen& screen = env.screen();
  const float cos_lat = std::cos(view.centre_lat() / 57.2958f);
  for (const auto& [i, j] : FadePairs(db)) {
    float lat1, lon1, lat2, lon2;
    if (!stations::RowPosition(db, i, lat1, lon1) || !stations::RowPosition(db, j, lat2, lon2)) {
      continue;
    }
    const float x1 = view.Xval(lon1), y1 = view.Yval(lat1);
    const float x2 = view.Xval(lon2), y2 = view.Yval(lat2);
    // One point too far off the screen drops the whole pair, before its coordinates are rounded to
    // integers.
    if (std::fabs(x1) > symbols::kFarPixels || std::fabs(y1) > symbols::kFarPixels ||
        std::fabs(x2) > symbols::kFarPixels || std::fabs(y2) > symbols::kFarPixels) {
      continue;
    }
    const Bisector b = BisectorOf(x1, y1, x2, y2, cos_lat);
    auto px = [](float v) { return int(std::lround(v)); };
    screen.Line(px(x1), px(y1), px(x2), px(y2), 1);
    screen.Circle(px(b.mid_x), px(b.mid_y), 4, 15);
    screen.Line(px(b.mid_x), px(b.mid_y), px(b.end1_x), px(b.end1_y), 15, kBisectorStyle);
    screen.Line(px(b.mid_x), px(b.mid_y), px(b.end2_x), px(b.end2_y), 15, kBisectorStyle);
  }
}

void DfPlotsMenu(Env& env) {
  const std::string key = env.frame().Menu("DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  if (key == "F") {
    FadePlot(env);
    return;
  }
  DfsPlot chosen = DfsPlot::kOff;
  if (key == "O") chosen = DfsPlot::kOmni;
  if (key == "H") chosen = DfsPlot::kHeard;
  if (key == "N") chosen = DfsPlot::kNotHeard;
  // Any other key keeps the present plot. Fadeplot has returned above: it is drawn once and is not
  // a mode.
  if (chosen == DfsPlot::kOff) return;
  // The same choice again takes the plot off the map.
  DfState& df = env.features().df;
  df.dfs_plot = df.dfs_plot == chosen ? DfsPlot::kOff : chosen;
  env.map_view().Redraw();
}

void DfsPlotPass(Env& env) {
  DfState& df = env.features().df;
  if (df.dfs_plot == DfsPlot::kOff) return;
  // Strong signals over weak ones, and the circles of those that did not hear it last.
  std::string order;
  // Later circles lie over earlier ones. Omni goes through 1 to 9 and then 0, Heard through 1 to
  // 9, Notheard through 0 alone.
  if (df.dfs_plot != DfsPlot::kNotHeard) order = "123456789";
  if (df.dfs_plot != DfsPlot::kHeard) order += '0';
  stations::Database& db = env.db();
  symbols::Env& plot = env.symbols();
  // While this is set, PhgCircles draws from a row's DFS figures and ignores the PHG plot mode. It
  // must be cleared after the loop, or PHG circles would stay away.
  df.dfs_pass = true;
  for (char strength : order) {
    // The table is walked once for each strength, own row 0 included, which gives the order
    // without sorting.
    for (int row = 0; row <= db.station_count(); ++row) {
      const core::Line80& line = db.position_line(row);
      if (line.Get(pos::kExtension.column, 3) != "DFS" ||
          line.At(pos::kCourseSpeedSeparator.column) != strength) {
        continue;
      }
      symbols::DrwUnit(plot, false, row, plot.symbols().display_filter().mode,
                       symbols::CallKind::kRedraw);
    }
  }
  df.dfs_pass = false;
}

std::string_view ToString(DfsPlot plot) {
  switch (plot) {
    case DfsPlot::kOmni:
      return "Omni";
    case DfsPlot::kHeard:
      return "Heard";
    case DfsPlot::kNotHeard:
      return "Notheard";
    default:
      return "Off";
  }
}

void DfEntry(Env& env) {
  stations::Database& db = env.db();
  // The entry edits a copy, so a cancelled or unchanged answer leaves the own row alone and causes
  // no merge.
  core::Line80 work = db.position_line(0);
  DfBearingEntry(env, work);
  if (!(work == db.position_line(0))) env.needs().MergeReport(0, work.view());
}

void PhgEntry(Env& env) {
  stations::Database& db = env.db();
  core::Line80 work = db.position_line(0);
  // This overload asks the questions and writes the text. WritePhg leaves a line with symbol code
  // 'l' as it is, and then nothing is merged.
  PhgEntry(env, PhgKind::kPhg, work);
  if (!(work == db.position_line(0))) env.needs().MergeReport(0, work.view());
}

}  // namespace features
