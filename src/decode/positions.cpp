// The position path: normalisation into the canonical layout, the fixed-column test, the
// decoded line, the weather alarm hand-off and `finish`; object renaming; grid-square reports;
// the symbol of stations known only from raw NMEA data.
#include <utility>

#include "core/basic.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/grid.h"
#include "decode/plausible.h"
#include "decode/weather.h"
#include "maps/map_view.h"
#include "stations/database.h"

namespace decode {
namespace {

namespace pos = stations::position;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

}  // namespace

void Decoder::PositionPath() {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  stations::Database& db = env_.db();
  set_packet_tag("VXO:");
  const int c = colon_;
  char v = InfoAt(1);

  tracked_.assign(Info());
  tracking_ = true;

  int p = core::Instr(c, line_.view(), "!");
  if (p > 0 && p < c + 24) v = '!';
  if (v == '=') p = c + 1;
  if (p > 0 && line_.at(p + 5) == '.' && line_.at(p + 15) == '.') {
    // No time stamp: the current UTC stamp goes in, and text before the "!" is dropped.
    LineText stamped;
    stamped.push_back(v);
    stamped.append(st.utc_stamp);
    line_.replace(c + 1, p - c, stamped.view());
  }

  char lat_h = UpperChar(InfoAt(16)), lon_h = UpperChar(InfoAt(26)), stamp = InfoAt(8);
  const bool fixed = (lat_h == 'N' || lat_h == 'S') && (lon_h == 'E' || lon_h == 'W') &&
                     (stamp == '/' || stamp == 'z' || stamp == 'h');
  if (!fixed) {
    char first = InfoAt(1);
    if (first == '[' || first == ']' || s.space_mode || st.meteor_scatter) GridSquare();
    return;
  }
  switch (v) {
    case '@':
    case '=':
    case '*':
    case '-':
    case '/':
    case '!':
      break;
    default:
      return;  // a fixed-column report of another kind is not used
  }
  // The test reads the place as numbers on its way, for the merge and the plot.
  std::string_view info = Info();
  stations::RowPlace place;
  if (!IsPlausiblePosition(core::Mid(info, 9, 8), core::Mid(info, 18, 9), &place)) {
    // No place on the globe: not a station's position, and its text is not kept either.
    Refuse(kBadPositionTag);
    return;
  }
  // A compressed position held more than a DAO could add; the refined place is read again.
  bool read = true;
  if (compressed_ != CompressedVerdict::kGood && ApplyDao()) {
    info = Info();
    read = IsPlausiblePosition(core::Mid(info, 9, 8), core::Mid(info, 18, 9), &place);
  }
  if (read) {
    result_.place.Set(core::Mid(info, 9, stations::kPlaceText.width), place);
  } else {
    result_.place.Forget();  // the merge reads the text itself
  }

  FixedText<8> kept8(core::Left(info, 8));
  decoded_.Clear();
  decoded_.Set(pos::kCall, name_.view());
  decoded_.SetAt(pos::kKind.column, v);
  decoded_.Overwrite(pos::kStamp.column, core::Mid(info, 2));
  const int comment_start = decoded_.At(pos::kCourseSpeedSeparator.column) == '/' ? 36 : 28;

  int wx_result = 0;
  const char symbol = decoded_.At(pos::kSymbolCode.column);
  if (symbol == '_' || symbol == 'W') {
    int row = db.current_row();
    if (row < 1 || decoded_.Get(pos::kComment).starts_with("/T")) {
      // The report is tested in the columns of a position line, where its position and wind
      // stand; the weather data of the comment stay in the line for the display.
      WeatherAlarmSettings limits;
      limits.high_temp = s.wx_alarm_limits[0];
      limits.low_temp = s.wx_alarm_limits[1];
      limits.rain_tenths = s.wx_alarm_limits[2];
      limits.wind = s.wx_alarm_limits[3];
      limits.range_miles = s.wx_alarm_limits[4];
      maps::MapView& view = env_.map_view();
      if (WxAlarmCheck(decoded_.view(), limits, view.centre_lat(), view.centre_lon())) {
        wx_result = 12;
      }
    }
    if (wx_result == 12 && row >= 1) {
      db.set_alarm_row(row);
      db.position_line(row).SetAt(pos::kFlag.column, 'A');
    }
  }
  finish(v, kept8.view(), c, comment_start, wx_result);
}

// Must run before PositionPath, which reads the verdict left in compressed_ to decide on ApplyDao.
// The information field is replaced only on a good verdict; scratch_ is overwritten.
void Decoder::ExpandCompressedInfo() {
  compressed_ = ExpandCompressed(Info(), scratch_);
  if (compressed_ == CompressedVerdict::kGood) ReplaceInfo(scratch_.view());
}

bool Decoder::ApplyDao() {
  // The comment begins after the symbol code.
  Dao dao = FindDao(core::Mid(Info(), 28));
  if (dao.at == 0) return false;
  char latitude[8], longitude[9];
  for (int i = 0; i < 8; ++i) latitude[i] = InfoAt(9 + i);
  for (int i = 0; i < 9; ++i) longitude[i] = InfoAt(18 + i);
  if (!RefineWithDao(latitude, longitude, dao)) return false;
  for (int i = 0; i < 8; ++i) SetInfoAt(9 + i, latitude[i]);
  for (int i = 0; i < 9; ++i) SetInfoAt(18 + i, longitude[i]);
  line_.erase(colon_ + 27 + dao.at, 5);
  return true;
}

void Decoder::finish(char kind, std::string_view kept8, int colon, int comment_start,
                     int wx_result) {
  stations::Database& db = env_.db();
  tracking_ = false;
  int row = db.FindStation(name_.view());
  if (kind == '-' && row < 0) {
    set_packet_tag("Kll:");
    return;
  }
  update_ = true;
  set_packet_tag("Pos:");
  // The status text is the kept head and the rest of the line; only a new station's is built.
  std::string_view rest = core::Mid(line_.view(), colon + comment_start);
  const int rest_length = int(rest.size());

  if (row < 0) {
    row = db.AddStation(name_.view());
    set_packet_tag("Add:");
  }
  if (wx_result == 12) db.set_alarm_row(row);
  result_.reported_row = row;

  int s = db.current_status_row();
  if (s > 0 && !is_object_) {
    // Read without marking the row changed; it is written only when refreshed.
    const stations::Line& status = std::as_const(db).status_line(s);
    std::string_view trimmed = core::RTrim(status.view());
    bool refresh = core::Right(trimmed, rest_length) == rest;
    if (trimmed.ends_with(stations::status::kNewText)) {
      // The first text of a new station is recorded.
      tracked_.assign(kept8);
      tracked_.append(rest);
      tracking_ = true;
    }
    if (refresh) {
      db.status_line(s).Overwrite(stations::status::kStoredUtc.column, env_.state().utc_stamp);
    }
  }
}

// Rewrites the line as if the object had sent it, so that the position path can decode it like a
// station's report. With a hemisphere letter at 25, which is nine name characters plus 16, the
// name comes from the field; otherwise name_ stays.
void Decoder::RenameObject() {
  stations::Database& db = env_.db();
  std::string_view info = Info();
  if (InfoAt(25) == 'N' || InfoAt(25) == 'S') {
    is_object_ = true;
    name_.assign(core::Left(info, 9));
    name_.resize(9);
    db.FindStation(name_.view());
  }
  const int gt = header_.source_end + 1;
  scratch_.assign(name_.view());
  scratch_.push_back(' ');
  scratch_.append(core::Mid(line_.view(), gt, colon_ - gt + 1));
  // The copied header ends with its colon, so the length is the colon's position: with ">" at 6
  // and ":" at 20, 15 characters follow the ten of name and blank, giving 25.
  const int new_colon = scratch_.length();
  scratch_.append(core::Mid(info, 10));
  // The blanks give the sender mark its columns 65 to 70 behind the colon even after a short text.
  scratch_.append(80, ' ');
  if (scratch_.length() > new_colon + 71) {
    // The object's line records who reported it.
    FixedText<6> sender("<");
    sender.append(core::Right(core::RTrim(source_.view()), 4));
    sender.push_back('>');
    sender.resize(6);
    for (int i = 0; i < 6; ++i) scratch_.set(new_colon + 65 + i, sender.at(i + 1));
  }
  // The line is replaced last, because info still views the old one.
  line_.assign(scratch_.view());
  colon_ = new_colon;
  header_.source_end = 10;
  header_.colon = new_colon;
}

bool Decoder::GridSquare() {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  const char first = InfoAt(1);
  const bool symbol_report = first == ']' && InfoAt(3) == '[';
  const bool after_source = s.space_mode || st.meteor_scatter || symbol_report;
  // The grid text starts at the information field, or at the ">" when the destination is the
  // locator.
  const int start = after_source ? header_.source_end : colon_;
  if (!(InfoAt(6) == ']' || InfoAt(8) == ']' || after_source)) return false;
  GridResult g = parseGdSq(line_.view(), start, source_.view());
  if (!g.valid()) return false;
  if (s.cw) AddEffect(EffectKind::kSendCw).text.assign(std::string_view(g.locator, 4));

  FixedText<8> grid(core::Mid(line_.view(), start + 1, 8));
  grid.resize(8);
  decoded_.Clear();
  decoded_.Set(pos::kCall, source_.view());
  decoded_.Set(pos::kKindAndStamp, grid.view());
  decoded_.Set(pos::kPosition, core::View(g.text));
  decoded_.SetAt(pos::kSymbolCode.column, '/');
  decoded_.Overwrite(pos::kExtension.column, symbol_report ? core::Mid(Info(), 4) : Info());
  if (symbol_report) decoded_.SetAt(pos::kSymbolCode.column, InfoAt(2));
  const int comment_start = after_source ? 1 : (g.precision == GridPrecision::kSubsquare ? 9 : 7);
  finish(grid.at(1), grid.view(), start, comment_start, 0);
  return true;
}

SymbolPair NmeaSymbol(const stations::Database& db, std::string_view ssid_symbols, int row) {
  SymbolPair pair;
  char& table = pair.table;
  char& code = pair.code;  // '/' unless the SSID or the status text names one
  const stations::Line& line = db.position_line(row);
  if (row == 0) {
    table = line.At(pos::kSymbolTable.column);
    code = line.At(pos::kSymbolCode.column);
    return pair;
  }
  std::string_view call = line.Get(pos::kCall);
  int dash = core::Instr(call, "-");
  if (dash > 0) {
    int ssid = 0, digits = 0;
    for (int i = dash + 1; i <= pos::kCall.width && digits < 2; ++i, ++digits) {
      char c = line.At(pos::kCall.column + i - 1);
      if (c < '0' || c > '9') break;
      ssid = ssid * 10 + (c - '0');
    }
    if (ssid >= 1 && ssid <= 15)
      code = size_t(ssid) <= ssid_symbols.size() ? ssid_symbols[size_t(ssid - 1)] : '\0';
  }
  // A status text "{x}" or "{xy}" names the symbol itself.
  for (int r = 0; r <= db.status_count(); ++r) {
    const stations::Line& status = db.status_line(r);
    if (status.Get(stations::status::kCall) != call) continue;
    const int open = stations::status::kInfo.column;
    if (status.At(open) == '{') {
      if (status.At(open + 2) == '}') {
        table = '/';
        code = status.At(open + 1);
      } else if (status.At(open + 3) == '}') {
        table = status.At(open + 1);
        code = status.At(open + 2);
      }
    }
    break;
  }
  return pair;
}

}  // namespace decode
