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
// framed by a version record first ("v,2") and an end record last ("e," and the number of
// records between them), so that a file cut short (also at a line end) is seen for what it is.
// Readers that know neither skip them as they skip every tag they do not know. A file without
// the version record was written before the frame: it is whole unless its last line lacks its
// line end.
// An older heard layout ("h", a call item and up to 24 hourly counts ended by one of 990 or
// more) and an older station-line layout (a "." at column 30) are still read, the latter only
// from files without the version record (the writer of the framed layout never used it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/env.h"
#include "files/logs.h"

namespace files {

// The standard names.
inline constexpr std::string_view kStandardBackup = "BAKS\\BACKUP.BK";
inline constexpr std::string_view kNoBackup = "BAKS\\NONE.BK";
inline constexpr std::string_view kPeriodicBackupName = "VEXO.DAT";

// The records of a backup of the present tables, in file order, framed by the version and end
// records.
std::vector<std::string> BackupLines(Env& env);

// A row's text as a record holds it: control characters and DEL are blanks (rows keep what the
// air sent; a file keeps only what reads back as one text line), the length within a record.
std::string PrintableRecord(std::string_view text);

// What a look over a whole file found before anything is taken from it. A damaged line is one
// with control characters (binary data), far longer than any record, without its tag and
// comma, with view or heard numbers that are no numbers, or the last line cut off without its
// line end; it is skipped, and the rest of the file is taken. A file of the framed layout
// without its end record was cut short.
struct BackupCheck {
  std::vector<char> damaged;  // per line: 1 when the line is skipped as damaged
  int damaged_count = 0;
  int first_damaged = 0;  // 1-based line number, 0 when none
  bool cut_short = false;
  int records = 0;  // good records to take
  // The file holds nothing to take: it is refused whole and changes nothing.
  bool refused() const { return records == 0 && (damaged_count > 0 || cut_short); }
  bool whole() const { return damaged_count == 0 && !cut_short; }
};
BackupCheck CheckBackupLines(const std::vector<std::string>& lines, bool ends_cleanly);

// What the screen says of a file loaded in part ("BACKUP.BK: 2 damaged lines skipped, first
// line 35", "BACKUP.BK: cut short after line 60"); empty for a whole file.
std::string PartialLoadText(std::string_view file_name, const BackupCheck& check,
                            size_t line_count);

// How a load folds a file into the tables: replace them, or add the file's stations after the
// present ones (its traffic, messages and heard counts are then left out).
enum class LoadMode { kReplace, kMerge };
struct LoadOutcome {
  bool from_this_station = false;  // the file's own status row carries the own call
  bool old_heard_layout = false;   // heard data came in the older "h" layout
};
// Lines marked in `damaged` are skipped, but a damaged status record still holds its place, so
// that the digi lines and heard counts after it stay with their own stations.
LoadOutcome ApplyBackupLines(Env& env, const std::vector<std::string>& lines, LoadMode mode,
                             const std::vector<char>* damaged = nullptr);

// The station path of a backup name as typed ("N" is NONE; BAKS and .BK are added).
std::string CompleteBackupName(std::string_view answer);

// Write a backup: nothing for BAKS\NONE.BK; otherwise the records through write-and-rename,
// then the track history and the log (written even with LOG off unless the name ends in
// BACKUP.BK or DAT), and an open NMEA log is closed. A file of that name that was refused or
// loaded only in part in this run is first kept aside as NAME.1. Every file that could not be
// written is shown on a line of its own and returned; the previous files stay whole.
SaveFailures SaveBackupFiles(Env& env, std::string_view dos_path);
// The same; true when the backup itself was written.
bool WriteBackup(Env& env, std::string_view dos_path);
// Ask for the name (the proposal kept on an empty answer, "N" for none) and write.
void SaveBackupPrompted(Env& env, std::string_view proposed_name);

// Read a backup into the tables: replace when the last command was Load or both lists are
// empty, merge otherwise. Damaged lines are skipped and the screen says how many and where the
// first was, and when the file was cut short; a file with nothing good in it is named on
// screen with the first failing line and changes nothing. Either way the file is marked, so
// that the next save of that name keeps it aside first. `typed` redraws the map afterwards,
// otherwise the station list shows.
bool ReadBackup(Env& env, std::string_view dos_path, bool typed);
// List BAKS, ask for the file ("B" is BACKUP.BK, empty none) and read it.
void LoadBackupPrompted(Env& env);

// A file that could not be written or read, named on the top line (with the failing line when
// there is one), with a beep; the program goes on.
void ReportFileProblem(Env& env, std::string_view what, std::string_view dos_path, int line = 0,
                       std::string_view why = {});
// A notice about a file on the prompt line, in red, with a beep and in the trace.
void ShowFileNotice(Env& env, std::string_view text);
// The last element of a DOS path ("BACKUP.BK" of "BAKS\BACKUP.BK").
std::string_view FileNameOf(std::string_view dos_path);

}  // namespace files
