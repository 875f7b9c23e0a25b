#include "symbols/plot.h"

#include <cmath>

#include "core/basic.h"
#include "maps/map_view.h"
#include "symbols/classify.h"
#include "symbols/env.h"
#include "symbols/geo.h"
#include "symbols/needs.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"
#include "symbols/turtle.h"

namespace symbols {

namespace {

using stations::Line;
namespace pos = stations::position;

// Statute miles per nautical mile, for the bearing lines whose length is given in miles.
constexpr float kNmPerMile = 0.868976f;

bool IsWeather(char code) { return code == '_' || code == 'W'; }

// The number in a field of a stamp: two digits read straight, as nearly every stamp has them,
// anything else by the number-reading rule.
double StampField(std::string_view field) {
  if (field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
      field[1] <= '9') {
    return (field[0] - '0') * 10 + (field[1] - '0');
  }
  return core::Val(field);
}

// Hours since the start of the month of a stamp taken as day x 24 + hour + minute / 60.
float StampHours(std::string_view dd, std::string_view hh, std::string_view mm) {
  return float(StampField(dd) * 24 + StampField(hh) + StampField(mm) / 60);
}

// The dashes of a bearing line by its quality digit: solid for the best bearings, sparser as
// they get worse.
uint16_t BearingStyle(char quality) {
  // Each pattern covers 16 pixels: 0xFFF0 lights 12 of them, 0xFF00 and 0xF0F0 light 8 in long or
  // short dashes, and 0xC0C0 lights 4. A blank or non-digit quality falls to the sparsest.
  switch (quality) {
    case '9':
    case '8':
      return platform::kSolid;
    case '7':
    case '6':
      return 0xFFF0;
    case '5':
    case '4':
      return 0xFF00;
    case '3':
    case '2':
      return 0xF0F0;
    default:
      return 0xC0C0;
  }
}

}  // namespace

bool TooAmbiguous(const Line& line, float range) {
  if (line.At(pos::kLongitudeLastDigit.column) == ' ' && range < 8) return true;
  if (line.At(pos::kLongitudePoint.column) == ' ' && range < 128) return true;
  if (line.Get(pos::kLongitudeWholeMinutes) == "  " && range < 512) return true;
  return false;
}

float AgeHours(const Line& line, std::string_view present_stamp, float time_zone_h) {
  const float now = StampHours(core::Mid(present_stamp, 1, 2), core::Mid(present_stamp, 3, 2),
                               core::Mid(present_stamp, 5, 2));
  float then;
  const char suffix = line.At(pos::kStampSuffix.column);
  if (suffix == 'h') {
    then = StampHours(core::Mid(present_stamp, 1, 2), line.Get(pos::kStampClockHour),
                      line.Get(pos::kStampClockMinute));
  } else {
    then = StampHours(line.Get(pos::kStampDay), line.Get(pos::kStampHour),
                      line.Get(pos::kStampMinute));
    if (suffix == '/') then -= time_zone_h;
  }
  float age = now - then;
  // 744 is 31 x 24. With the present at day 1, 00:00 (24) and a stamp of day 31, 00:00 (744), the
  // difference of -720 becomes an age of 24 hours.
  if (age < -59) age += 744;  // the stamp is from last month
  // A stamp up to 59 hours ahead of the present counts as brand new instead of wrapping to last
  // month.
  if (!(age > 0)) return 0;
  return age > 48 ? 48 : age;
}

namespace {

// Whether a position row names a wide-area digipeater from its extension on ("WIDE-R" or
// "W-R"): one look at each "W" instead of a search for each.
bool MarksWideDigipeater(std::string_view row) {
  for (size_t at = size_t(pos::kExtension.column - 1);
       (at = row.find('W', at)) != std::string_view::npos; ++at) {
    const std::string_view rest = row.substr(at);
    if (rest.starts_with("W-R") || rest.starts_with("WIDE-R")) return true;
  }
  return false;
}

}  // namespace

int StationColour(const Line& line, const ColourRules& rules) {
  int colour = 12;
  if (rules.call_kind != CallKind::kOldPosition) {
    switch (line.At(pos::kKind.column)) {
      case '@':
      case '=':
        colour = 15;
        break;
      case '*':
        colour = 13;
        break;
      case '[':
      case '/':
      case '>':
      case '!':
        colour = 7;
        break;
      case '_':
      case '-':
        colour = 8;
        break;
      case '+':
        colour = 14;
        break;
      default:
        break;
    }
  } else {
    colour = 1;  // a dark mark where the station was
  }
  if (rules.call_kind == CallKind::kNewReport && rules.link_mode) colour = 12;

  const char table = line.At(pos::kSymbolTable.column), code = line.At(pos::kSymbolCode.column);
  if (IsWeather(code)) colour = table == '\\' ? 10 : 9;
  const std::string_view text = line.view();
  if ((code == '#' && table != '/') || MarksWideDigipeater(text)) {
    colour = 10;
  }
  const std::string_view mark = line.Get(pos::kColourMark);
  if (mark == "/M7/") colour = 12;
  if (mark == "/M6/") colour = 4;
  if (mark == "/M5/") colour = 14;
  if (mark == "/M4/") colour = 6;

  const char kind = line.At(pos::kKind.column);
  if (rules.age_dimming && kind != '*' && kind != '+' && rules.age_h > 2) colour = 8;
  return colour;
}

Plotted DrwUnit(Env& env, bool erase, int row, std::string_view filter_mode, CallKind call_kind) {
  if (row < 0 || row > stations::kScratchRow) return Plotted::kOffScreen;
  env.errors().error_state = "In DrwUnit";
  const Line& line = env.db().position_line(row);
  maps::MapView& view = env.map_view();
  const maps::Projection& proj = view.projection();
  platform::Screen& screen = env.screen();
  Symbols& sym = env.symbols();
  const float range = proj.range;

  if (erase) {
    const Vector& last = sym.last_vector();
    if (last.drawn) screen.Line(last.x1, last.y1, last.x2, last.y2, 0);
  }

  // 1. Too coarse a position for this range.
  if (TooAmbiguous(line, range)) return Plotted::kHidden;

  // 2. In the view at all.
  const stations::RowPlace at = env.db().place(row);
  const char table = line.At(pos::kSymbolTable.column), code = line.At(pos::kSymbolCode.column);
  const bool area = table == '\\' && code == 'l';
  const bool on_screen = std::fabs(proj.centre_lon - at.longitude) < range / (proj.cos_lat * 40) &&
                         std::fabs(proj.centre_lat - at.latitude) < range / 50;
  if (!on_screen && !area) return Plotted::kOffScreen;
  const stations::RowMotion cs = env.db().motion(row);

  // 3. Colour.
  const core::Settings& settings = env.settings();
  const core::State& state = env.state();
  core::Display& dsp = env.display();
  ColourRules rules;
  rules.call_kind = call_kind;
  rules.link_mode = settings.link_mode;
  rules.age_dimming = state.fade && !env.needs().AgeDimmingSuspended();
  rules.age_h = AgeHours(line, state.utc_stamp, settings.time_zone_h);
  int colour = StationColour(line, rules);
  if (erase) colour = 11;

  // 4. The display filter.
  const char flag = line.At(pos::kFlag.column);
  const DisplayFilter& filter = sym.display_filter();
  if (filter.on && !ClassifySymbol(table, code, filter_mode, colour) && flag == ' ' &&
      state.last_command != "*") {
    return Plotted::kHidden;
  }

  // 5. The point, bent in the perspective view, with its altitude stalk there.
  float x = view.Xval(at.longitude), y = view.Yval(at.latitude);
  view.Bend(x, y);
  const float v = proj.v;
  if (view.perspective()) {
    const int p = core::Instr(pos::kExtension.column, line.view(), "/A=");
    if (p >= pos::kExtension.column && p + 8 <= Line::kWidth) {
      const float feet = float(core::Val(line.Get(p + 3, 6)));
      float above = feet - env.needs().OwnAltitudeFeet();
      if (!(above > 0)) above = 0;
      const float h = above / (10000 * view.secondary_scale()) * 292 * v * 8;
      const float top = 292 * v - h;
      screen.Line(Pixel(x), Pixel(y), Pixel(x), Pixel(top), 7);
      screen.Circle(Pixel(x), Pixel(y), 3, 15, 0, 0, screen.DefaultAspect());
      y = top;
    }
  }

  // 6. Dead reckoning of a moving station. An area object's course and speed are its shape and
  // colour, so it stays where it is.
  if (settings.dr && cs.course != 0 && cs.speed != 0 && colour != 8 && !IsWeather(code) && !area) {
    const float distance = cs.speed * rules.age_h;
    if (range * 2 > distance) {
      const GeoPoint ahead = sym.PointAhead(at.latitude, at.longitude, cs.course, distance);
      float px = view.Xval(ahead.lon), py = view.Yval(ahead.lat);
      view.Bend(px, py);
      if (!view.perspective()) {
        screen.Circle(Pixel(x), Pixel(y), 3, 15, 0, 0, screen.DefaultAspect());
        screen.Line(Pixel(x), Pixel(y), Pixel(px), Pixel(py), 7);
      }
      x = px;
      y = py;
      if ((colour == 15 || colour == 7) && code != '@') colour = 11;
    }
  }

  // 7.-8. The symbol; an area object's shape from its second corner.
  SymbolSpot spot;
  spot.table = table;
  spot.code = code;
  spot.x = x;
  spot.y = y;
  spot.colour = colour;
  spot.course_deg = cs.course;
  if (area) {
    const int type = int(cs.course) / 100, a = int(cs.course) % 100;
    const int shade = int(cs.speed) / 100, b = int(cs.speed) % 100;
    const float corner_lat = at.latitude + float(a * a) / 1500;
    const float corner_lon = at.longitude + (type == 6 ? -1.0f : 1.0f) * float(b * b) / 1500;
    float cx = view.Xval(corner_lon), cy = view.Yval(corner_lat);
    view.Bend(cx, cy);
    spot.colour = shade * 10 + type;
    spot.corner_x = cx;
    spot.corner_y = cy;
    const int brace = core::Instr(pos::kComment.column + 1, line.view(), "{");
    if (brace > 0) spot.corridor_px = core::Val(line.Get(brace + 1, 3)) * 182 / range;
  }
  if (std::fabs(x) < kFarPixels && std::fabs(y) < kFarPixels && std::fabs(cs.course) < kFarPixels &&
      std::fabs(cs.speed) < kFarPixels && env.symbols().phg_plot != PhgPlot::kCirclesOnly) {
    if (env.symbols().replay_dots) {
      spot.table = '/';
      spot.code = '/';
    }
    sym.Draw(spot);
    // Its cells, for the labels to keep clear of: about 16 pixels square round the point.
    if (!view.features().overlaps && !area) {
      const int h = screen.char_height();
      const int first = int(std::floor((x - 8) / 8)) + 1, last = int(std::floor((x + 7) / 8)) + 1;
      const int top = int(std::floor((y - 7) / h)) + 1, bottom = int(std::floor((y + 7) / h)) + 1;
      for (int r = top; r <= bottom; ++r) view.symbol_boxes().Add(row, r, first, last);
    }
  }

  // 9. The course vector (the wind of a weather station).
  float course = cs.course;
  if (row == 0 && !IsWeather(code)) course = env.db().own_heading();
  if (course != 0 && cs.speed >= 0 && view.features().headings && colour != 8 && code != ' ' &&
      code != 'l' && !(IsWeather(code) && cs.speed == 0)) {
    const float length = std::log(cs.speed + 2) * 9;
    const float a = (90 - course) / 57.3f;
    Vector& last = sym.last_vector();
    last.x1 = Pixel(x);
    last.y1 = Pixel(y);
    last.x2 = Pixel(x + std::cos(a) * length / proj.cos_lat);
    last.y2 = Pixel(y - std::sin(a) * length * v);
    last.drawn = true;
    screen.Line(last.x1, last.y1, last.x2, last.y2, colour == 1 ? 8 : 15);
  }

  // 10. The bearing line of a direction-finding report: as long as the range its report gives
  // (2 to the range digit, in miles), dashed by its quality.
  if (code == '\\' && colour != 8) {
    const float bearing = float(core::Val(line.Get(pos::kBearing)));
    const char range_digit = line.At(pos::kBearingRange.column);
    const float miles =
        (range_digit >= '0' && range_digit <= '9') ? std::ldexp(1.0f, range_digit - '0') : range;
    const GeoPoint end = PointAtDistance(at.latitude, at.longitude, bearing, miles * kNmPerMile);
    float ex = view.Xval(end.lon), ey = view.Yval(end.lat);
    view.Bend(ex, ey);
    const std::string_view kind = line.Get(pos::kBearingKind);
    const int c = kind == "TD" ? 9 : (kind == "HC" ? 12 : 14);
    screen.Line(Pixel(x), Pixel(y), Pixel(ex), Pixel(ey), c,
                BearingStyle(line.At(pos::kBearingQuality.column)));
  }

  // 11. The call-sign label, just right of the symbol.
  const bool wx_display = settings.wx_display_mode != 0;
  bool labelled = false;
  if (wx_display && IsWeather(code)) labelled = env.needs().WeatherLabel(row, x, y, colour);
  if (!labelled && (view.features().calls || wx_display) && !view.call_labels_held() &&
      colour != 8 && code != ' ' && !(state.last_command == "J" && rules.age_h > 2) &&
      !(state.last_command == "*" && flag != 'S')) {
    std::string_view text = core::RTrim(line.Get(pos::kCall));
    float lx = x;
    bool show = true;
    if (table == '\\' && code == 'm') {
      const int open = core::Instr(pos::kExtension.column, line.view(), "{");
      if (open > 0) {
        const int close = core::Instr(open + 1, line.view(), "}");
        text = close > 0 ? line.Get(open + 1, close - open - 1) : line.Get(open + 1, Line::kWidth);
      }
      lx -= 16;
      show = range <= 32;
    }
    const int text_row = int(core::RoundHalfEven((y + 1) / screen.char_height()));
    maps::LabelBoxes& boxes = view.label_boxes();
    if (show && lx > 8 && lx < 616 && text_row > 1 && text_row < dsp.text_rows) {
      const int column = int(core::RoundHalfEven(lx / 8 + 3));
      const int width = int(core::RoundHalfEven((616 - lx) / 8));
      const std::string_view shown = core::Left(text, width);
      const int len = int(shown.size());
      // Right of the symbol; when that is taken, left of it, or right of it a row above or
      // below; else no label at this range. The own and the hooked station's always show.
      const int before = int(core::RoundHalfEven(lx / 8)) - 1 - len;
      maps::MapView::LabelSpot at{text_row, column};
      const bool wins = row == 0 || row == env.db().hooked_station();
      if (wins) {
        boxes.Add(row, text_row, column, column + len - 1);
      } else if (!view.PlaceLabel(row,
                                  {{text_row, column},
                                   {text_row, before},
                                   {text_row - 1, column},
                                   {text_row + 1, column}},
                                  len, at)) {
        at.row = 0;
      }
      if (at.row > 0) screen.PrintAt(at.row, at.column, shown, colour);
    }
  }

  // 12. Coverage circles of the power/height/gain plots.
  env.needs().PhgCircles(row, x, y);
  return Plotted::kDrawn;
}

void DrawAllStations(Env& env) {
  Symbols& sym = env.symbols();
  maps::MapView& view = env.map_view();
  const int count = env.db().station_count();
  // While labels keep clear, the symbols come first (each noting its cells) and the stations
  // again with their labels, so that no label is drawn where a later symbol lands.
  if (!view.features().overlaps) {
    const bool calls = view.features().calls;
    view.features().calls = false;
    for (int row = 0; row <= count; ++row)
      DrwUnit(env, false, row, sym.display_filter().mode, CallKind::kRedraw);
    view.features().calls = calls;
  }
  for (int row = 0; row <= count; ++row) {
    DrwUnit(env, false, row, sym.display_filter().mode, CallKind::kRedraw);
  }
}

// A station held back by the filter or by ambiguity still returns true; only one outside the view,
// or a row out of range, gives false.
bool DrawStation(Env& env, int row) {
  return DrwUnit(env, false, row, env.symbols().display_filter().mode, CallKind::kRedraw) !=
         Plotted::kOffScreen;
}

void DrawUnit(Env& env, int row, stations::DrawCall call) {
  CallKind kind =
      call == stations::DrawCall::kOldPosition ? CallKind::kOldPosition : CallKind::kNewReport;
  DrwUnit(env, false, row, env.symbols().display_filter().mode, kind);
}

// Passing erase wipes the previous step's vector before this one is drawn.
bool DrawReplayStep(Env& env, int row) {
  return DrwUnit(env, true, row, env.symbols().display_filter().mode, CallKind::kRedraw) !=
         Plotted::kOffScreen;
}

void DrawSymbolAt(Env& env, char table, char code, int x, int y, int colour) {
  env.symbols().Draw(table, code, x, y, colour);
}

std::string_view ToString(CallKind kind) {
  switch (kind) {
    case CallKind::kRedraw:
      return "redraw";
    case CallKind::kNewReport:
      return "new report";
    case CallKind::kOldPosition:
      return "old position";
  }
  return "?";
}

}  // namespace symbols
