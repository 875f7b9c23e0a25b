// The NMEA parser: one routine for the own receiver's sentences and for those other stations
// relay in their frames. Fixes become position lines in the station's row layout; GGA and GLL
// wait for their VTG as the pending position, RMC is merged at once. Nothing here allocates:
// the sentence is read in place and the lines are built in fixed rows.
#include "gps/parser.h"

#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "gps/needs.h"
#include "gps/nmea.h"
#include "gps/own_position.h"
#include "stations/database.h"
#include "tnc/terminal.h"

namespace gps {

namespace {

namespace pos = stations::position;

// Feet per metre as the station has always converted them.
constexpr float kFeetPerMetre = 3.2804f;
// A VTG completes the pending fix only this soon after it.
constexpr float kVtgWindow = 2.2f;
// Moving faster than this (knots), the course is the own heading.
constexpr float kHeadingSpeed = 2;
constexpr float kMphPerKnot = 1.151f;
constexpr float kKphPerMph = 1.609f;
// Where the altitude of a PGRMZ sentence goes in the row.
constexpr core::Field kAltitudeColumns{63, 9};
// Where the own heading of an HDM sentence goes.
constexpr core::Field kHeadingColumns{38, 3};

using Text = decode::FixedText<96>;

bool OwnRow(int row) { return row == 0; }

// The altitude field of a fix: feet, from metres when the unit says so.
bool AltitudeFeet(std::string_view value, std::string_view unit, float& feet) {
  float v = 0;
  if (!ReadNumber(value, v)) {
    // A negative height (below the geoid): the number after its sign.
    if (value.size() < 2 || value[0] != '-' || !ReadNumber(value.substr(1), v)) return false;
    v = -v;
  }
  feet = unit == "M" ? v * kFeetPerMetre : v;
  return true;
}

struct Fix {
  std::array<char, 18> position{};
  bool position_ok = false;
  Text stamp;         // 8 characters
  Text course_speed;  // 7 characters
  Text note;
  Text altitude;
  float knots = 0;
  bool have_speed = false;
};

class Parser {
 public:
  Parser(Env& env, std::string_view line, int colon, std::string_view name,
         std::string_view verdict, core::Line80& decoded)
      : env_(env),
        own_(env.own_position()),
        decoder_(env.decoder()),
        db_(env.db()),
        decoded_(decoded),
        name_(name),
        colon_(colon) {
    sentence_ = size_t(colon) < line.size() ? line.substr(size_t(colon)) : std::string_view();
    sentence_ = core::RTrim(sentence_);
    result_.tag.assign(verdict);
  }

  NmeaResult Run();

 private:
  bool Relayed() const { return colon_ > 0; }
  bool RmcOnly() const { return env_.settings().gps_sentences == -7; }
  bool GgaOnly() const { return env_.settings().gps_sentences == 7; }
  void Refuse();
  void Altitude();
  void Gga();
  void Gll();
  void Vtg();
  void Rmc();
  void Hdm();
  // The time stamp from a time field; false when the field holds something that is no time.
  bool Stamp(std::string_view time_field);
  void TimeLock(const UtcTime& t);
  bool CourseSpeed(std::string_view course, std::string_view speed, std::string_view missing);
  void BuildLine(core::Line80& out) const;
  void Taken();
  void Completed();
  void Log() { env_.needs().NmeaLog(name_, sentence_); }

  Env& env_;
  OwnPosition& own_;
  decode::Decoder& decoder_;
  stations::Database& db_;
  core::Line80& decoded_;
  std::string_view name_;
  int colon_;
  std::string_view sentence_;
  std::string_view type_;
  Fields f_;
  int row_ = -1;
  char table_ = '/', code_ = '/';
  Fix fix_;
  bool taken_ = false;  // a fix was taken from this sentence
  NmeaResult result_;
};

NmeaResult Parser::Run() {
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  core::ErrorHandler& errs = env_.errors();
  errs.error_state = "In NMEA";
  // A line from the own receiver's stream comes with its row made current by the decoder (the
  // own row, or the pending row for its VTG); a relayed sentence is its sender's.
  row_ = colon_ == 0 && db_.current_row() >= 0 ? db_.current_row() : db_.FindStation(name_);
  if (row_ < 0) {
    row_ = db_.AddStation(name_);
    result_.tag.assign("Add:");
  }
  if (row_ < 0) return result_;
  const decode::SymbolPair symbol = decode::NmeaSymbol(db_, decoder_.ssid_symbols(), row_);
  table_ = symbol.table;
  code_ = symbol.code;
  type_ = SentenceType(sentence_);
  if (result_.tag.view() != "LN2:") result_.tag.assign(type_).push_back(':');
  // A sentence that cannot be one, or whose checksum says it was damaged on the way, moves
  // nothing; a sentence without a checksum is read as it stands (relayed frames seldom carry
  // one).
  if (!SplitFields(sentence_, f_) || CheckSentence(sentence_) == Checksum::kBad) {
    Refuse();
    return result_;
  }
  if (type_ == "RMZ" || type_ == "GLB") {
    Altitude();
  } else if (type_ == "GGA") {
    Gga();
  } else if (type_ == "GLL") {
    Gll();
  } else if (type_ == "VTG") {
    Vtg();
  } else if (type_ == "RMC") {
    Rmc();
  } else if (type_ == "HDM") {
    Hdm();
  }
  if (st.display_mode == core::DisplayMode::kView) {
    const int rows = dsp.text_rows, h = dsp.char_height;
    env_.screen().Box(0, h * (rows - 3), 639, h * (rows - 2), 3);
  }
  errs.error_state = "Finished NMEA";
  return result_;
}

void Parser::Refuse() {
  ++own_.refused;
  result_.tag.assign("Chk?");
}

void Parser::Altitude() {
  float feet = 0;
  if (!AltitudeFeet(f_[1], f_[2], feet)) return;
  db_.position_line(row_).Set(kAltitudeColumns, AltitudeText(feet));
  if (OwnRow(row_)) {
    own_.altitude_ft = feet;
    own_.altitude_known = true;
  }
}

bool Parser::Stamp(std::string_view time_field) {
  fix_.stamp.assign(Relayed() ? "/" : "@");
  const std::string& utc = env_.state().utc_stamp;
  if (f_.count < 2) {
    fix_.stamp.assign("*******/");
    return true;
  }
  if (time_field.empty()) {
    // No time from the receiver yet: the station's own UTC stamp.
    fix_.stamp.append(core::Left(utc, 7));
    return true;
  }
  UtcTime t;
  if (!ReadUtcTime(time_field, t)) return false;
  fix_.stamp.append(core::Left(utc, 2)).append(time_field.substr(0, 4)).push_back('z');
  TimeLock(t);
  return true;
}

void Parser::TimeLock(const UtcTime& t) {
  // Only the own receiver may set the station's clock: a frame from the air never does.
  if (!own_.time_lock_request || Relayed()) return;
  LockClockMinutes(env_, t.minute, t.second);
  own_.time_lock_request = false;
  env_.frame().Show(core::Region::kTop, "* PC now locked to GPS mins *", 14);
  env_.frame().Alert(core::AlertKind::kBeep);
}

bool Parser::CourseSpeed(std::string_view course, std::string_view speed,
                         std::string_view missing) {
  std::array<char, 3> c, s;
  if (!ThreeDigits(course, true, c) || !ThreeDigits(speed, false, s)) {
    fix_.course_speed.assign(missing);
    return false;
  }
  fix_.course_speed.assign(std::string_view(c.data(), 3)).push_back('/');
  if (OwnRow(row_) && env_.settings().qrt) {
    fix_.course_speed.append("QRT");
  } else {
    fix_.course_speed.append(std::string_view(s.data(), 3));
  }
  float knots = 0, degrees = 0;
  ReadNumber(speed, knots);
  ReadNumber(course, degrees);
  fix_.knots = knots;
  fix_.have_speed = true;
  if (OwnRow(row_) && knots > kHeadingSpeed) db_.own_heading() = std::fmod(degrees, 360.0f);
  return true;
}

void Parser::BuildLine(core::Line80& out) const {
  out.Clear();
  out.Set(pos::kCall, name_);
  out.Overwrite(11, fix_.stamp.view().substr(0, 8));
  out.Overwrite(pos::kLatitude.column, std::string_view(fix_.position.data(), 18));
  out.SetAt(pos::kSymbolTable.column, table_);
  out.SetAt(pos::kSymbolCode.column, code_);
  out.Set(pos::kExtension, fix_.course_speed.view());
  Text tail;
  tail.assign(Relayed() ? "/raw*" : "/VEXO").append(fix_.note.view()).append(fix_.altitude.view());
  out.Overwrite(pos::kComment.column, tail.view());
  if (table_ == '/' && code_ == '\\') out.Set(pos::kComment, "");
}

// A GGA or GLL fix becomes the pending position; one still pending is merged first.
void Parser::Taken() {
  const float now = env_.Now();
  if (db_.pending_row() != -1 && own_.pending_gps_time != 0) {
    own_.superseded_row = db_.pending_row();
    own_.superseded_line = own_.pending_position;
  }
  BuildLine(own_.pending_position);
  // Clock time 0 means "none": a fix taken at midnight's very instant is held a moment later.
  own_.pending_gps_time = now != 0 ? now : 1e-3f;
  db_.set_pending_row(row_);
  taken_ = true;
}

void Parser::Completed() {
  if (env_.settings().hsp_mode != 0) {
    tnc::SwitchSharedPort(env_.tnc(), tnc::SharedPortTo::kTnc);
    Text t;
    t.assign(" Got complete ").append(type_).append(" fix...");
    env_.frame().Show(core::Region::kStatusCorner, t.view(), 10);
  }
  if (OwnRow(row_) && fix_.have_speed) {
    const bool metric = env_.settings().metric;
    float speed = fix_.knots * kMphPerKnot;
    if (metric) speed *= kKphPerMph;
    const long whole = long(std::floor(speed));
    if (whole > 0) {
      Text t;
      t.assign(fix_.course_speed.view().substr(0, 3))
          .append(" @")
          .append(core::NumText(double(whole)))
          .append(metric ? " KPH " : " MPH ");
      const int h = env_.display().char_height;
      env_.screen().PrintAt(4, 2, t.view(), 14);
      env_.screen().Box(4, 3 * h, 8 * (1 + t.length()) + 3, 4 * h, 14);
    }
  }
}

void Parser::Gga() {
  if (own_.fix_pending || (OwnRow(row_) && RmcOnly())) return;
  if (!Stamp(f_[1])) {
    Refuse();
    return;
  }
  own_.fix_pending = true;
  fix_.course_speed.assign("GGA/NUL");
  fix_.position_ok = ReadLatLong(f_[2], f_[3], f_[4], f_[5], fix_.position);
  if (!fix_.position_ok) {
    own_.fix_pending = false;
    fix_.note.assign("/Bad Lat/Long");
    if (OwnRow(row_)) {
      // What was read where the position should be, for the operator to see.
      const size_t first = f_.count > 2 ? size_t(f_[2].data() - sentence_.data()) : 0;
      Text t;
      t.assign("BAD NMEA L/L: ").append(core::Left(sentence_.substr(first), 19));
      t.resize(14 + 19);
      env_.frame().Show(core::Region::kTop, t.view(), 11);
    }
    return;
  }
  fix_.note.assign(f_[6] == "1" ? "/good GGA FIX" : "/Last gps fix");
  float feet = 0;
  if (f_.count > 10 && AltitudeFeet(f_[9], f_[10], feet)) {
    fix_.altitude.assign(AltitudeText(feet));
    if (OwnRow(row_)) {
      own_.altitude_ft = feet;
      own_.altitude_known = true;
    }
  } else if (f_.count <= 10) {
    fix_.note.append("/PACCOMM  3.1");
  }
  Taken();
  const float now = env_.Now();
  own_.last_fix_time = now;
  Text t;
  t.assign(" Got good ").append(type_).append(" fix...");
  env_.frame().Show(core::Region::kStatusCorner, t.view(), 10);
  Log();
}

void Parser::Gll() {
  if (own_.fix_pending || (OwnRow(row_) && RmcOnly())) return;
  own_.fix_pending = true;
  fix_.note.assign("/Last GLL fix");
  fix_.stamp.assign(Relayed() ? "/" : "@").append(core::Left(env_.state().utc_stamp, 7));
  fix_.course_speed.assign("GLL/NUL");
  if (Talker(sentence_) == "LC") {
    fix_.note.assign("/Last LOR fix");
    result_.tag.assign("LOR:");
  }
  fix_.position_ok = ReadLatLong(f_[1], f_[2], f_[3], f_[4], fix_.position);
  if (!fix_.position_ok) {
    own_.fix_pending = false;
    return;
  }
  Taken();
  own_.last_fix_time = env_.Now();
  Text t;
  t.assign(" Got good ").append(type_).append(" fix...");
  env_.frame().Show(core::Region::kStatusCorner, t.view(), 10);
  Log();
}

void Parser::Vtg() {
  if (!own_.fix_pending || (OwnRow(row_) && RmcOnly())) return;
  if (row_ == db_.pending_row() && core::Since(env_.Now(), own_.pending_gps_time) < kVtgWindow) {
    CourseSpeed(f_[1], f_[5], "VTG/ERR");
    own_.pending_position.Set(pos::kExtension, fix_.course_speed.view());
    own_.vtg_done = true;
  }
  Completed();
  Log();
}

void Parser::Rmc() {
  if (OwnRow(row_) && GgaOnly()) return;
  fix_.note.assign(f_[2] == "V" ? "/old RMC fix" : "/good RMC Fix");
  if (!Stamp(f_[1])) {
    Refuse();
    return;
  }
  fix_.position_ok = ReadLatLong(f_[3], f_[4], f_[5], f_[6], fix_.position);
  if (!fix_.position_ok) return;
  CourseSpeed(f_[8], f_[7], "NUL/NUL");
  BuildLine(decoded_);
  db_.set_current_row(row_);
  result_.update = true;
  taken_ = true;
  own_.last_fix_time = env_.Now();
  Text t;
  t.assign(" Got good ").append(type_).append(" fix...");
  env_.frame().Show(core::Region::kStatusCorner, t.view(), 10);
  Completed();
  Log();
}

void Parser::Hdm() {
  // A heading relayed in a frame is another station's: it never turns the own station.
  if (Relayed()) return;
  float degrees = 0;
  std::array<char, 3> c;
  if (!ThreeDigits(f_[1], true, c) || !ReadNumber(f_[1], degrees)) return;
  db_.position_line(0).Set(kHeadingColumns, std::string_view(c.data(), 3));
  db_.own_heading() = std::fmod(degrees, 360.0f);
}

}  // namespace

NmeaResult ParseNmea(Env& env, std::string_view line, int colon, std::string_view name,
                     std::string_view verdict, core::Line80& decoded) {
  return Parser(env, line, colon, name, verdict, decoded).Run();
}

double LockClockMinutes(Env& env, int minute, int second) {
  platform::Clock& clock = env.platform().clock();
  const platform::DateTime now = clock.Now();
  const double in_hour = now.minute * 60.0 + now.second;
  double delta = minute * 60.0 + second - in_hour;
  if (delta > 1800) delta -= 3600;
  if (delta < -1800) delta += 3600;
  clock.set_offset_s(clock.offset_s() + delta);
  return delta;
}

}  // namespace gps
