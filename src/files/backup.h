// Backup files: everything the station has heard and said (status, digipeater and station
// lines, the ALL list, traffic, messages, heard counts and the map view) as one text file of
// tagged records, so that the state can be saved, reloaded after a restart, merged into another
// run or archived.
//
// One record per line, a one-letter tag and a comma first, written in this order:
//   c  the view centre latitude, longitude and range
//   l  status lines 0..count, own row first      d  their digi lines 1..count
//   s  outgoing message lines                    t  incoming message lines
//   p  station lines 1..count (not the own row)  a  the ALL list
//   r  all 23 traffic lines, oldest first        n  call and heard counts, rows 0..count
// An older heard layout ("h", a call item and up to 24 hourly counts ended by one of 990 or
// more) and an older station-line layout (a "." at column 30) are still read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/env.h"

namespace files {

// The standard names.
inline constexpr std::string_view kStandardBackup = "BAKS\\BACKUP.BK";
inline constexpr std::string_view kNoBackup = "BAKS\\NONE.BK";
inline constexpr std::string_view kPeriodicBackupName = "VEXO.DAT";

// The records of a backup of the present tables, in file order.
std::vector<std::string> BackupLines(Env& env);

// The first line of a backup that cannot be read, and why (line 0: the file is sound).
struct BadLine {
  int line = 0;
  std::string why;
};
// Checks a whole file before anything is taken from it: control characters (binary data), a
// line far longer than any record, a record without its tag and comma, view or heard numbers
// that are no numbers, and a last line cut off without its line end (`ends_cleanly` false).
BadLine CheckBackupLines(const std::vector<std::string>& lines, bool ends_cleanly);

// How a load folds a file into the tables: replace them, or add the file's stations after the
// present ones (its traffic, messages and heard counts are then left out).
enum class LoadMode { kReplace, kMerge };
struct LoadOutcome {
  bool from_this_station = false;  // the file's own status row carries the own call
  bool old_heard_layout = false;   // heard data came in the older "h" layout
};
LoadOutcome ApplyBackupLines(Env& env, const std::vector<std::string>& lines, LoadMode mode);

// The station path of a backup name as typed ("N" is NONE; BAKS and .BK are added).
std::string CompleteBackupName(std::string_view answer);

// Write a backup: nothing for BAKS\NONE.BK; otherwise the records through write-and-rename,
// then the track history and the log (written even with LOG off unless the name ends in
// BACKUP.BK or DAT), and an open NMEA log is closed. False when the backup was not written; the
// screen says so and the previous file stays whole.
bool WriteBackup(Env& env, std::string_view dos_path);
// Ask for the name (the proposal kept on an empty answer, "N" for none) and write.
void SaveBackupPrompted(Env& env, std::string_view proposed_name);

// Read a backup into the tables: replace when the last command was Load or both lists are
// empty, merge otherwise. A file that fails its check is named on screen with the failing line
// and changes nothing. `typed` redraws the map afterwards, otherwise the station list shows.
bool ReadBackup(Env& env, std::string_view dos_path, bool typed);
// List BAKS, ask for the file ("B" is BACKUP.BK, empty none) and read it.
void LoadBackupPrompted(Env& env);

// A file that could not be written or read, named on the top line (with the failing line when
// there is one), with a beep; the program goes on.
void ReportFileProblem(Env& env, std::string_view what, std::string_view dos_path, int line = 0,
                       std::string_view why = {});

}  // namespace files
