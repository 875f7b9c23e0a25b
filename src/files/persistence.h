// What the station's files work from during a run: the configuration extension and the backup
// reload chosen on the command line, the time of the last periodic backup, the NMEA log and
// what the replays keep between runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // The settings as last loaded or saved (files::SettingsFingerprint); empty before either.
  std::string saved_settings;
  // Why the configuration file could not be used ("" = it was read, or there was none).
  std::string config_problem;

  // The local day (DaysFromCivil) LOGS and HSTS were last pruned on; -1 never.
  int64_t pruned_day = -1;
  // What the last backup load said of a file it could not take whole ("" = none).
  std::string load_notice;
  // What start-up found wrong with the station's files (a configuration that cannot be used, a
  // damaged backup): shown together once start-up has drawn its screen, where the frame drawn
  // after a load would cover them, and told to the terminal.
  std::vector<std::string> startup_notices;

  // Files this run could not take whole (refused, or loaded in part): the next save of such a
  // name first keeps the file aside as NAME.1, so that what it still holds is not lost.
  void MarkDamaged(std::string_view dos_path);
  // True (and the mark gone) when `dos_path` was marked.
  bool TakeDamagedMark(std::string_view dos_path);

 private:
  std::vector<std::string> damaged_files_;
};

}  // namespace files
