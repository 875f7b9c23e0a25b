// The record files of what the station has seen: track histories (HSTS\TKddhhmm.HST, the
// track memory), logs (LOGS\BLddhhmm.LOG, the ALL list), the NMEA log of raw GPS sentences,
// and the print selection that sends new traffic to the printer as it arrives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/env.h"

namespace files {

// The names of a save at the local stamp DDHHMM.
std::string TrackHistoryName(std::string_view local_stamp);
std::string LogName(std::string_view local_stamp);
// The NMEA log opened at the local stamp DDHHMM: LOGS\NMEAhhmm.dd.
std::string NmeaLogName(std::string_view local_stamp);

// A file a save could not write: what it holds ("Backup", "Log", "Track history"), its name and
// the reason in the system's words.
struct SaveFailure {
  std::string what;
  std::string name;
  std::string reason;
  // "Backup NOT saved (No space left on device)".
  std::string Text() const;
};
using SaveFailures = std::vector<SaveFailure>;

// Every failure of one save on a line of its own: the first on the top line, the others on the
// rows below it, each in the trace too, with a beep.
void ReportSaveFailures(Env& env, const SaveFailures& failures);

// With at least one line in the track memory: write it (when LOG is on or the save is
// forced) and empty it. A history of the same minute already on disk keeps its lines; the new
// ones follow them. One that cannot be read is kept aside as NAME.1 and a new one written. The
// failure, if the history could not be written; the caller reports it.
std::optional<SaveFailure> SaveTrackHistory(Env& env, bool forced);
// With at least one ALL-list line and LOG on (or forced): write the ALL list and remember the
// line before its last as the last logged. The list itself stays. The failure, if any.
std::optional<SaveFailure> SaveLog(Env& env, bool forced);

// With --keep-days N, once a day (the first periodic pass, and the first after midnight): the
// files of LOGS and HSTS older than the last N days go, oldest first.
void PruneOldRecords(Env& env);

// Close the NMEA log when it is open (every backup save does). Opening and appending are entry
// points (files/commands.h); each sentence is appended and flushed at once.
void CloseNmeaLog(Env& env);

// The print selection after one key of the PRINT menu (B M O S T P toggle their bits, W
// weather with messages and bulletins, A bulletins, messages, objects and traffic, N none; any
// other key changes nothing).
int PrintSelectionAfter(int selection, std::string_view key);

}  // namespace files
