// The transmit tick and the station's three own reports: status, position and objects, each on
// its decaying schedule, all to TNC 1 in converse mode.
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "maps/commands.h"
#include "stations/database.h"
#include "stations/draw_call.h"
#include "symbols/plot_commands.h"
#include "tnc/command.h"
#include "tnc/paths.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"
#include "transmit/needs.h"
#include "transmit/schedule.h"
#include "transmit/scheduler.h"

namespace transmit {

namespace pos = stations::position;

namespace {

constexpr core::Field kStatusText{26, 55};  // the own status text, after its stamp
constexpr core::Field kStatusInfo{18, 63};  // ">" + stamp + text
constexpr core::Field kOwnStamp{11, 8};     // "@" + DDHHMMz
constexpr core::Field kObjectRest{12, 69};  // stamp, position, symbol, comment
constexpr core::Field kInfo{11, 70};        // the information field of a position line
// The part of a position text that says where, and where its comment starts.
constexpr int kTextPosition = 9, kTextPositionWidth = 19, kTextComment = 35;
// A position comment that ends in one of these comes from a weather station.
constexpr std::string_view kWeatherCodes[] = {"UII", "U2k", "Dvs", "Max"};
constexpr float kChangedPositionInterval_s = 4;
constexpr float kObjectScanHorizon_s = 600;
constexpr double kObjectPause_s = 0.4;
constexpr float kStatusFactor = 2, kPositionFactor = 2, kObjectFactor = 1.6f;

bool Forced(const Env& env) { return env.state().last_command == "X"; }
bool MapShown(const Env& env) { return env.state().display_mode == core::DisplayMode::kMap; }
bool Slave(const Env& env) { return env.settings().master_slave == core::MasterSlave::kSlave; }

// The own row has a position to give: a latitude that is neither the empty "0000.00" nor blank.
bool PositionSet(const stations::Line& row) {
  const std::string_view latitude = row.Get(pos::kLatitudeNumber);
  return latitude != "0000.00" && !core::Trim(latitude).empty() &&
         !core::Trim(row.Get(pos::kLongitudeNumber)).empty();
}

// The speed of a course/speed extension; a PHG extension, or none, is a station at rest.
float RowSpeed(const stations::Line& row) {
  if (row.At(pos::kExtension.column) == 'P') return 0;
  if (row.At(pos::kCourseSpeedSeparator.column) != '/') return 0;
  const std::string_view speed = row.Get(pos::kSpeed);
  if (speed.find('%') != std::string_view::npos) return 0;
  return float(core::Val(speed));
}

// The row's stamp is a time: six digits and "z", "/" or "h".
bool StampIsTime(const stations::Line& row) {
  for (char c : row.Get(pos::kStamp))
    if (c < '0' || c > '9') return false;
  const char suffix = row.At(pos::kStampSuffix.column);
  return suffix == 'z' || suffix == '/' || suffix == 'h';
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The own time stamp is brought up to the minute, unless a GPS keeps it: weather stations
// always, and a station at rest unless it is a manual weather report.
void RefreshOwnStamp(Env& env) {
  const core::Settings& s = env.settings();
  if ((s.gps_device || s.hsp_mode != 0) && !env.state().gps_off) return;
  stations::Line& row = env.db().position_line(0);
  const std::string_view trimmed = core::RTrim(row.view());
  bool weather_station = false;
  for (std::string_view code : kWeatherCodes) weather_station |= EndsWith(trimmed, code);
  const char symbol = row.At(pos::kSymbolCode.column);
  const bool manual_weather = (symbol == '_' || symbol == 'W') && EndsWith(trimmed, "ual");
  const std::string stamp = "@" + env.state().utc_stamp;
  if (weather_station) {
    row.Set(kOwnStamp, stamp);
    if (MapShown(env)) symbols::DrawUnit(env.symbols(), 0, stations::DrawCall::kNewReport);
  } else if (RowSpeed(row) == 0 && !manual_weather) {
    row.Set(kOwnStamp, stamp);
  }
}

// Into command mode, then the beacon text and the UNPROTO path the TNC keeps for itself, and
// back to converse mode.
void BringTncUpToDate(Env& env) {
  tnc::Env& t = env.tnc();
  Scheduler& sched = env.scheduler();
  const core::Settings& s = env.settings();
  tnc::EnterCommandMode(t);
  tnc::Command(t, tnc::Tnc::k1, "MYCALL " + std::string(core::Trim(s.own_call)));
  tnc::ReadReply(t);
  tnc::Command(t, tnc::Tnc::k1, "D");
  tnc::ReadReply(t);
  // The beacon carries the own position only once a real one has been reported.
  std::string where;
  const std::string& last = sched.last_position_text;
  if (last.size() >= size_t(kTextPosition + kTextPositionWidth - 1) &&
      core::Mid(last, kTextPosition, 7) != "0000.00")
    where = std::string(core::Mid(last, kTextPosition, kTextPositionWidth));
  const std::string beacon = "BT !" + where + "VEXO QRT @" + env.state().utc_stamp;
  tnc::Type(t, tnc::Tnc::k1, tnc::PrintableText(beacon) + "\r");
  env.Pause(0.1);
  tnc::ReadReply(t);
  const std::string unproto =
      tnc::UnprotoCommand(tnc::CurrentUnprotoRules(t, tnc::Tnc::k1)) + s.digi_path;
  tnc::Type(t, tnc::Tnc::k1, tnc::PrintableText(unproto) + "\r");
  env.Pause(0.1);
  sched.last_sent_path = s.digi_path;
  tnc::Command(t, tnc::Tnc::k1, "conv");
  // The answers the reads above left are dropped; what the TNC heard meanwhile stays.
  tnc::DropAnswers(t);
}

}  // namespace

std::string PositionText(const Env& env) {
  const stations::Line& row = env.db().position_line(0);
  if (env.settings().grid_in_to) {
    return "]" + std::string(1, row.At(pos::kSymbolCode.column)) + "[" +
           std::string(core::RTrim(row.Get(pos::kExtension.column, 43)));
  }
  return std::string(core::RTrim(row.Get(kInfo)));
}

std::string StatusText(const Env& env) {
  return std::string(core::RTrim(env.db().status_line(0).Get(kStatusInfo)));
}

std::string BracketStatusText(const Env& env) {
  return "]" + std::string(1, env.db().position_line(0).At(pos::kSymbolCode.column)) + "[" +
         std::string(core::RTrim(env.db().status_line(0).Get(kStatusText)));
}

std::string ObjectText(const Env& env, int row) {
  const stations::Line& line = env.db().position_line(row);
  const core::AirLayout layout = env.settings().on_air.layout;
  const bool killed = line.At(pos::kKind.column) == '_';
  const std::string_view rest = core::RTrim(line.Get(kObjectRest));
  if (StampIsTime(line)) return core::ObjectField(layout, line.Get(pos::kCall), killed, rest);
  // A row without a time of its own goes as an item.
  return core::ItemField(layout, line.Get(pos::kCall), killed, core::Mid(rest, 8),
                         env.state().utc_stamp);
}

void DecayInterval(const core::Context& ctx, float& interval, float factor, float multiplier,
                   Cap capped, float& due_time) {
  DecayInterval(interval, factor, multiplier, capped, due_time, ctx.Now(), ctx.settings().digi_path,
                ctx.settings().max_interval_s);
}

void TransmitTick(Env& env) {
  Scheduler& sched = env.scheduler();
  core::Settings& s = env.settings();
  stations::Database& db = env.db();
  const float now = env.Now();
  // 1. Midnight: every schedule falls due within its interval of the new day.
  if (now < sched.last_tick_time) {
    sched.status_due_time = s.status_interval_s;
    sched.position_due_time = s.position_interval_s;
    env.needs().RearmMessages();
    for (int row = 1; row <= db.station_count(); ++row)
      db.object_due_time(row) = float(db.object_interval(row));
    sched.map_redraw_time = now;
  }
  // 2.
  sched.last_tick_time = now;
  // 3.
  if (Forced(env) || s.xmt) {
    StatusReport(env);
    PositionReport(env);
    ObjectScan(env);
    env.needs().SendMessages(' ');
  }
  // 4. The map is drawn afresh now and then, when asked to.
  if (s.redraw && MapShown(env) && core::Since(now, sched.map_redraw_time) > s.redraw_period_s) {
    sched.map_redraw_time = now;
    maps::DrawMap(env.maps());
  }
  // 5.
  env.state().last_command.clear();
}

void StatusReport(Env& env) {
  Scheduler& sched = env.scheduler();
  core::Settings& s = env.settings();
  const bool forced = Forced(env);
  if (!forced && !(env.Now() > sched.status_due_time)) return;
  env.Trace("status report");
  if (!Slave(env)) {
    if (s.space_mode || s.grid_in_to) {
      Send(env, 1, BracketStatusText(env));
    } else {
      if (!forced && tnc::TncPresent(env.tnc())) BringTncUpToDate(env);
      const std::string text = StatusText(env);
      // An own status row with nothing in it has nothing to say.
      if (!text.empty()) Send(env, 2, text);
    }
  }
  DecayInterval(env, s.status_interval_s, kStatusFactor, 1, Cap::kOn, sched.status_due_time);
}

// Smart beaconing speaks for a moving station whose GPS gives its position.
bool SmartBeaconingApplies(const Env& env) {
  const core::Settings& s = env.settings();
  return s.on_air.smart.on && (s.gps_device || s.spm_device) && !env.state().gps_off &&
         PositionSet(env.db().position_line(0));
}

// The own row's course, when it carries one ("CCC/" with three digits).
bool RowCourse(const stations::Line& row, float& course_deg) {
  if (row.At(pos::kCourseSpeedSeparator.column) != '/') return false;
  const std::string_view course = row.Get(pos::kExtension.column, 3);
  for (char c : course)
    if (c < '0' || c > '9') return false;
  course_deg = float(core::Val(course));
  return true;
}

// The position report under smart beaconing: sent at the rate of the speed, at once on a turn,
// or when someone else made it due (a query); the decay of the position interval stays out of it.
void SmartPositionReport(Env& env, bool forced) {
  Scheduler& sched = env.scheduler();
  const core::SmartBeaconing& sb = env.settings().on_air.smart;
  const stations::Line& row = env.db().position_line(0);
  const float now = env.Now();
  constexpr float kMphPerKnot = 1.151f;
  SmartBeaconInput in;
  in.speed_mph = RowSpeed(row) * kMphPerKnot;
  in.has_course = RowCourse(row, in.course_deg);
  in.had_course = sched.smart_had_course;
  in.last_course_deg = sched.smart_course_deg;
  in.reported = sched.smart_reported;
  in.since_report_s = core::Since(now, sched.smart_report_time);
  const SmartBeaconDecision d = SmartBeacon(sb, in);
  const bool asked =
      sched.position_due_time != sched.smart_due_time && now > sched.position_due_time;
  if (!forced && !asked && d.verdict == SmartBeaconVerdict::kWait) {
    // The countdown follows the rate of the present speed.
    sched.position_due_time = sched.smart_due_time = sched.smart_report_time + d.rate_s;
    return;
  }
  tnc::ChoosePath(env.tnc(), tnc::RandomChoice::kOn);
  const std::string text = PositionText(env);
  Send(env, 2, text);
  env.Trace(d.verdict == SmartBeaconVerdict::kTurn ? "smart beacon turn" : "smart beacon rate");
  sched.smart_reported = true;
  sched.smart_report_time = now;
  sched.smart_had_course = in.has_course;
  sched.smart_course_deg = in.course_deg;
  sched.position_due_time = sched.smart_due_time = now + d.rate_s;
  env.needs().ExpireManualWeather();
  sched.last_position_text = text;
}

void PositionReport(Env& env) {
  Scheduler& sched = env.scheduler();
  core::Settings& s = env.settings();
  const bool forced = Forced(env);
  if (!Slave(env) && SmartBeaconingApplies(env)) return SmartPositionReport(env, forced);
  if (!forced && !(env.Now() > sched.position_due_time)) return;
  if (Slave(env)) return;
  // 1.-2.
  tnc::ChoosePath(env.tnc(), tnc::RandomChoice::kOn);
  RefreshOwnStamp(env);
  // 3. An own position that was never set is never sent.
  const std::string text = PositionText(env);
  if (PositionSet(env.db().position_line(0))) Send(env, 2, text);
  // 4. A new position or comment starts the schedule over.
  const std::string& last = sched.last_position_text;
  if (core::Mid(text, kTextPosition, kTextPositionWidth) !=
          core::Mid(last, kTextPosition, kTextPositionWidth) ||
      core::Mid(text, kTextComment) != core::Mid(last, kTextComment)) {
    s.position_interval_s = kChangedPositionInterval_s;
    if (s.gps_device || s.spm_device || s.df_device || s.wx_device != 0)
      s.position_interval_s = s.device_report_s / 2;
  }
  // 5. A manual weather symbol stands for half an hour.
  env.needs().ExpireManualWeather();
  // 6.-7.
  if (!forced)
    DecayInterval(env, s.position_interval_s, kPositionFactor, 1, Cap::kOn,
                  sched.position_due_time);
  sched.last_position_text = text;
}

void TransmitObject(Env& env, int row) {
  tnc::ChoosePath(env.tnc(), tnc::RandomChoice::kOn);
  if (MapShown(env)) symbols::DrawUnit(env.symbols(), row, stations::DrawCall::kNewReport);
  env.Pause(kObjectPause_s * double(env.scheduler().object_pause_multiplier));
  Send(env, 2, ObjectText(env, row));
}

void ObjectScan(Env& env) {
  Scheduler& sched = env.scheduler();
  stations::Database& db = env.db();
  const core::Settings& s = env.settings();
  const bool forced = Forced(env);
  const float now = env.Now();
  sched.earliest_object_due = now + kObjectScanHorizon_s;
  sched.objects_scheduled = false;
  if (!s.up) return;
  for (int row = 1; row <= db.station_count(); ++row) {
    const char kind = db.position_line(row).At(pos::kKind.column);
    if (kind != '+' && kind != '_') continue;
    sched.objects_scheduled = true;
    float& due = db.object_due_time(row);
    if (due > now && due < sched.earliest_object_due) sched.earliest_object_due = due;
    if (!((now > due && s.xmt) || forced)) continue;
    TransmitObject(env, row);
    if (forced) continue;
    // The row keeps its interval in whole seconds.
    float interval = float(db.object_interval(row));
    DecayInterval(env, interval, kObjectFactor, 1, Cap::kOn, due);
    db.object_interval(row) = int16_t(std::min(core::RoundHalfEven(double(interval)), 32767L));
    // The countdown shows the soonest object, not merely the last one sent.
    if (due < sched.earliest_object_due) sched.earliest_object_due = due;
  }
}

}  // namespace transmit
