// The own position's entry points: the position a GPS station starts with, the GPS menu, the NMEA
// output of merged rows and the replay conversion of NMEA logs.
#include <cstdio>

#include "core/basic.h"
#include "core/frame.h"
#include "gps/commands.h"
#include "gps/needs.h"
#include "gps/nmea.h"
#include "gps/own_position.h"
#include "stations/database.h"

namespace gps {

namespace pos = stations::position;

// The text has 17 characters, so it zeroes the digits and stops just before the east or west
// letter.
void StartWithGps(Env& env) {
  env.db().position_line(0).Overwrite(pos::kLatitude.column, "0000.00N/00000.00");
}

void GpsMenu(Env& env) {
  const std::string answer = env.frame().Menu("GPS:  Modes>, Off/On-GPS, Plot, Timesync");
  // Only the first letter counts, in either case; an empty answer matches no branch and changes
  // nothing.
  const std::string key = core::Upper(core::Left(answer, 1));
  if (key == "T") {
    env.own_position().time_lock_request = true;
  } else if (key == "O") {
    env.state().gps_off = !env.state().gps_off;
  } else if (key == "P") {
    SatellitePage(env);
  } else if (key == "M") {
    env.needs().GpsModesMenu();
  }
}

void OutputRow(Env& env, int row) {
  // Row 0 is the own station and is put out too, so the valid rows run from 0 to the station count
  // inclusive.
  if (!env.settings().out_new_gga || row < 0 || row > env.db().station_count()) return;
  platform::DateTime t = env.platform().clock().Now();
  char hhmmss[8];
  // The fraction of a second is cut, not rounded: 9:05:07.8 gives "090507".
  std::snprintf(hhmmss, sizeof hhmmss, "%02d%02d%02d", t.hour, t.minute, int(t.second));
  NmeaOutput out = RowSentences(env.db().position_line(row).view(), hhmmss);
  platform::Channel& port = env.platform().port(2);
  port.Write(out.gga);
  port.Write(out.gsa);
  port.Write(out.gsv);
  // A row may yield no VTG; the pause separates that sentence from the three before it and is
  // skipped without one.
  if (!out.vtg.empty()) {
    env.Pause(0.2);
    port.Write(out.vtg);
  }
}

bool NmeaStationLine(Env& env, ReplayConverter& converter, std::string_view log_line,
                     core::Line80& line) {
  std::string text;
  // A log line that yields no station line leaves `line` untouched.
  if (!converter.Convert(log_line, core::Left(env.state().utc_stamp, 2), text)) return false;
  line.Assign(text);
  return true;
}

}  // namespace gps
