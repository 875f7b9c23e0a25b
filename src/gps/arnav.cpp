// The ARNAV navigator's data block: records of one letter each (latitude, longitude, course,
// speed, altitude, waypoints), the first in the frame and the rest read from channel 1, turned
// into one position report of the own station and a frame for each waypoint.
#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "gps/parser.h"
#include "platform/platform.h"
#include "stations/database.h"
#include "tnc/receiver.h"

namespace gps {

namespace {

// Records read after the frame at most: a navigator that never stops cannot hold the loop.
constexpr int kMaxRecords = 32;
constexpr size_t kWaitingForRecord = 4;

using Text = decode::FixedText<96>;

struct Block {
  Text latitude{"0000.00N"};
  Text longitude{"00000.00W"};
  Text course{"000"}, speed{"000"};
  Text altitude;
  Text waypoint;  // the frame of the last waypoint record
};

char At(std::string_view r, int pos) {
  return pos >= 1 && size_t(pos) <= r.size() ? r[pos - 1] : ' ';
}

void Record(std::string_view r, std::string_view own_call, Block& b) {
  if (!r.empty() && r[0] == '\n') r.remove_prefix(1);
  if (r.empty()) return;
  auto three = [&](Text& out) {
    out.assign(core::Mid(r, 2, 3));
    out.resize(3, '0');
    if (core::Instr(out.view(), "-") > 0) out.assign("000");
  };
  switch (r[0]) {
    case 'A':
      b.latitude.assign(core::Mid(r, 4, 2)).append(core::Mid(r, 7, 2)).push_back('.');
      b.latitude.append(core::Mid(r, 9, 2)).push_back(At(r, 2));
      b.latitude.resize(8, '0');
      break;
    case 'B':
      b.longitude.assign(core::Mid(r, 4, 3)).append(core::Mid(r, 8, 2)).push_back('.');
      b.longitude.append(core::Mid(r, 10, 2)).push_back(At(r, 2));
      b.longitude.resize(9, '0');
      break;
    case 'C':
      three(b.course);
      break;
    case 'D':
      three(b.speed);
      break;
    case '@':
      if (At(r, 2) == 'b') b.altitude.assign("/A=0").append(core::Mid(r, 4, 5));
      break;
    case 'W':
      if (r.size() > 25) {
        b.waypoint.assign(core::RTrim(core::Mid(r, 2, 5))).append(">VEXO:!");
        b.waypoint.append(core::Mid(r, 10, 2)).append(core::Mid(r, 13, 2)).push_back('.');
        b.waypoint.append(core::Mid(r, 15, 2)).push_back(At(r, 8)).push_back('/');
        b.waypoint.append(core::Mid(r, 20, 3)).append(core::Mid(r, 24, 2)).push_back('.');
        b.waypoint.append(core::Mid(r, 26, 2)).push_back(At(r, 18)).append("oWayPoint");
      }
      break;
    default:
      break;
  }
  (void)own_call;
}

}  // namespace

void ParseArnav(Env& env, decode::LineText& line, int colon, decode::LineText& follow_on) {
  env.frame().Show(core::Region::kStatusCorner, " PARSING ARNAV DATA", 11);
  stations::Database& db = env.db();
  const int row = db.current_row() >= 0 ? db.current_row() : 0;
  // The table of the pair is not part of this layout.
  char code = decode::NmeaSymbol(db, env.decoder().ssid_symbols(), row).code;
  if (code == '/') code = '\'';
  Block b;
  std::string_view own_call = db.position_line(0).Get(stations::position::kCall);
  // The frame's own record: the information field after its STX.
  std::string_view first = core::Mid(line.view(), colon + 1);
  if (!first.empty() && first[0] == '\x02') first.remove_prefix(1);
  if (!first.empty() && first[0] == 'A') Record(first, own_call, b);
  env.Pause(0.2);
  tnc::Receiver& rx = env.tnc().receiver();
  platform::Channel& port = env.platform().port(1);
  for (int i = 0; i < kMaxRecords && port.BytesWaiting() >= kWaitingForRecord; ++i)
    Record(rx.ReadLine(1, false), own_call, b);
  env.Pause(0.3);
  port.ReadAll();
  Text info;
  info.assign("@").append(core::Left(env.state().utc_stamp, 7)).append(b.latitude.view());
  info.push_back('/').append(b.longitude.view()).push_back(code);
  info.append(b.course.view()).push_back('/').append(b.speed.view());
  info.append(b.altitude.view()).append("/ARNAV data");
  line.resize(size_t(colon));
  line.append(info.view());
  if (!b.waypoint.empty()) follow_on.assign(b.waypoint.view());
}

}  // namespace gps
