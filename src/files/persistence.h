// What the station's files work from during a run: the configuration extension and the backup
// reload chosen on the command line, the time of the last periodic backup, the NMEA log and
// what the replays keep between runs.
#pragma once

#include <string>

#include "core/context.h"
#include "gps/nmea.h"

namespace files {

class Persistence {
 public:
  explicit Persistence(const core::Options& options) { TakeCommandLine(options); }

  // Start-up: the command line's choices for this run.
  void TakeCommandLine(const core::Options& options);

  std::string config_extension = "VXO";
  bool load_backup = false;    // reload BACKUP.BK at start
  float backup_save_time = 0;  // clock seconds of the last periodic backup

  // The NMEA log being written ("" = closed): each accepted sentence is appended to it.
  std::string nmea_log_name;
  // The last replay file named, offered again by the next replay.
  std::string replay_name;
  // The last position of the NMEA log being replayed, kept between its sentences.
  gps::ReplayConverter nmea_replay;
  // The ports as the configuration (or the set-up) gave them. The --port1/--port2 options only
  // override them for a run, so a save writes these.
  std::string configured_tnc_port = "NONE";
  bool configured_tnc_present = false;
  std::string configured_second_port = "COM2:";
  // Why the configuration file could not be used ("" = it was read, or there was none).
  std::string config_problem;
};

}  // namespace files
