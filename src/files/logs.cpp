/*
 * Turns the station's lists into dated text files, keeps the raw GPS log and holds the print
 * selection. A save takes its name from a freshly renewed stamp, passes each database line through
 * PrintableRecord and hands the result to the platform's station files. The two list saves return
 * a failure instead of showing it, and their callers pass it to ReportSaveFailures. Persistence
 * carries the state that lasts between calls: the name of the open NMEA log and the day of the
 * last pruning.
 */
#include "files/logs.h"

#include <vector>

#include "core/basic.h"
#include "core/frame.h"
#include "files/backup.h"
#include "files/commands.h"
#include "files/persistence.h"
#include "platform/files.h"
#include "stations/database.h"

namespace files {

namespace {

void BeepTwice(Env& env) {
  env.frame().Alert(core::AlertKind::kBeep);
  env.frame().Alert(core::AlertKind::kBeep);
}

// The local stamp DDHHMM of this moment.
std::string Stamp(Env& env) {
  // The stored stamp is only as new as the last refresh, and the file names are built from it.
  env.RefreshClockStrings();
  return std::string(core::Left(env.state().local_stamp, 6));
}

// Has to be called straight after the failed write, because the reason is the one the file layer
// holds for its last write.
SaveFailure Failure(Env& env, std::string_view what, std::string_view name) {
  std::string reason = env.platform().files().last_write_problem();
  if (reason.empty()) reason = "write failed";
  return {std::string(what), std::string(name), reason};
}

}  // namespace

std::string SaveFailure::Text() const { return what + " NOT saved (" + reason + ")"; }

// The second failure lands on row 2, the third on row 3, each padded to 68 characters so that
// older text there is covered. One beep serves the whole batch, and an empty batch does nothing.
void ReportSaveFailures(Env& env, const SaveFailures& failures) {
  for (size_t i = 0; i < failures.size(); ++i) {
    const SaveFailure& f = failures[i];
    const std::string text = f.Text() + ": " + f.name;
    if (i == 0)
      env.frame().Show(core::Region::kTop, text, 12);
    else
      env.screen().PrintAt(1 + int(i), 12, core::Pad(text, 68), 12);
    env.Trace(text);
  }
  if (!failures.empty()) env.frame().Alert(core::AlertKind::kBeep);
}

std::string TrackHistoryName(std::string_view local_stamp) {
  return "HSTS\\TK" + std::string(core::Left(local_stamp, 6)) + ".HST";
}

std::string LogName(std::string_view local_stamp) {
  return "LOGS\\BL" + std::string(core::Left(local_stamp, 6)) + ".LOG";
}

// The day goes into the extension, which keeps the base name at eight characters: stamp 141530
// gives LOGS\NMEA1530.14.
std::string NmeaLogName(std::string_view local_stamp) {
  return "LOGS\\NMEA" + std::string(core::Mid(local_stamp, 3, 4)) + "." +
         std::string(core::Left(local_stamp, 2));
}

std::optional<SaveFailure> SaveTrackHistory(Env& env, bool forced) {
  stations::Database& db = env.db();
  const int count = db.track_count();
  if (count < 1) return std::nullopt;
  std::optional<SaveFailure> failure;
  if (env.settings().log || forced) {
    const std::string name = TrackHistoryName(Stamp(env));
    env.screen().PrintAt(env.display().text_rows - 2, 25, " Saving " + name, 15);
    env.errors().current_file_name = name;
    platform::StationFiles& files = env.platform().files();
    std::vector<std::string> lines;
    // Two saves in one minute share a name: the earlier tracks stay in front of the new ones.
    // An earlier file that cannot be read is kept aside whole rather than lost or left unsaved.
    if (files.Exists(name, platform::StationFiles::Copy::kStationFirst)) {
      // The old lines are read before WriteLines is given the same name, since they go back to
      // disk together with the new ones.
      std::optional<std::vector<std::string>> old = files.ReadLines(name);
      if (old)
        lines = std::move(*old);
      else
        files.KeepAside(name);
    }
    lines.reserve(lines.size() + size_t(count));
    // Track lines are numbered from 1, so the loop includes count itself.
    for (int r = 1; r <= count; ++r)
      lines.emplace_back(core::RTrim(PrintableRecord(db.track_line(r).view())));
    if (!files.WriteLines(name, lines)) failure = Failure(env, "Track history", name);
  }
  // Reached with LOG off as well, so the track memory starts again from nothing even when no file
  // was asked for.
  db.set_track_count(0);
  BeepTwice(env);
  return failure;
}

std::optional<SaveFailure> SaveLog(Env& env, bool forced) {
  stations::Database& db = env.db();
  const int count = db.all_count();
  // An unforced call with LOG off ends here, leaving the list and its marker as they were.
  if (count < 1 || !(env.settings().log || forced)) return std::nullopt;
  const std::string name = LogName(Stamp(env));
  env.screen().PrintAt(env.display().text_rows - 2, 50, " Saving " + name, 15);
  env.errors().current_file_name = name;
  std::vector<std::string> lines;
  lines.reserve(size_t(count));
  for (int r = 1; r <= count; ++r)
    lines.emplace_back(core::RTrim(PrintableRecord(db.all_line(r).view())));
  if (!env.platform().files().WriteLines(name, lines)) {
    // The marker stays, so the full list asks for the save again.
    return Failure(env, "Log", name);
  }
  db.last_logged() = count >= 2 ? db.all_line(count - 1).str() : std::string();
  BeepTwice(env);
  return std::nullopt;
}

void PruneOldRecords(Env& env) {
  const int keep = env.options().keep_days;
  if (keep <= 0) return;
  const platform::DateTime t = env.platform().clock().Now();
  const int64_t today = platform::DaysFromCivil(t.year, t.month, t.day);
  Persistence& p = env.persistence();
  if (p.pruned_day == today) return;
  // Set before the removal, so later passes of the same day stop at the check above whatever this
  // one removes.
  p.pruned_day = today;
  platform::StationFiles& files = env.platform().files();
  // Today counts as one of the days kept: with keep 7 and today as day 100 the limit is 94, and
  // days 94 to 100 stay.
  const int removed = files.RemoveFilesBefore("LOGS", today - keep + 1) +
                      files.RemoveFilesBefore("HSTS", today - keep + 1);
  if (removed > 0)
    env.Trace("removed " + std::to_string(removed) + " logs and histories older than " +
              std::to_string(keep) + " days");
}

// A filled nmea_log_name is what marks the log as open; no file handle is held between sentences.
void ToggleNmeaLog(Env& env) {
  Persistence& p = env.persistence();
  if (!p.nmea_log_name.empty()) {
    CloseNmeaLog(env);
    return;
  }
  const std::string name = NmeaLogName(Stamp(env));
  env.errors().current_file_name = name;
  // Writing an empty file first proves that the name can be written. The name is stored only
  // afterwards, so a failure leaves the log closed.
  if (!env.platform().files().WriteAll(name, "")) {
    ReportFileProblem(env, "NOT OPENED:", name);
    return;
  }
  p.nmea_log_name = name;
  env.frame().Show(core::Region::kTop, "OPENING NMEA FILE: " + name, 14);
  BeepTwice(env);
}

// Does nothing when no log is open, so callers need not check. The message is shown before the
// name is cleared because it quotes it.
void CloseNmeaLog(Env& env) {
  Persistence& p = env.persistence();
  if (p.nmea_log_name.empty()) return;
  env.frame().Show(core::Region::kTop, "CLOSING FILE " + p.nmea_log_name, 14);
  env.frame().Alert(core::AlertKind::kBeep);
  p.nmea_log_name.clear();
}

void NmeaLogAppend(Env& env, std::string_view call, std::string_view sentence) {
  const std::string& name = env.persistence().nmea_log_name;
  if (name.empty()) return;
  // A call of up to nine characters is filled out to nine, so the sentence begins in column 10.
  // Control bytes such as a carriage return become blanks, which keeps each sentence on one line.
  std::string line = core::Pad(call, 9) + std::string(sentence);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  // Appended and on disk at once: a power cut loses at most the sentence being written.
  if (!env.platform().files().AppendLine(name, line)) ReportFileProblem(env, "NOT LOGGED:", name);
}

int PrintSelectionAfter(int selection, std::string_view key) {
  // The place of a letter is its bit number: B toggles 1, M 2, O 4, S 8, T 16 and P 64. W is
  // answered before the search but must keep its place, or P would move to 32.
  static constexpr std::string_view kKeys = "BMOSTWP";
  if (key.size() != 1) return selection;
  const char k = key[0];
  namespace print = core::print;
  if (k == 'W') return print::kBulletins | print::kMessages | print::kWeather;
  if (k == 'A') return print::kBulletins | print::kMessages | print::kObjects | print::kTraffic;
  if (k == 'N') return 0;
  size_t i = kKeys.find(k);
  if (i == std::string_view::npos) return selection;
  // Exclusive or flips one bit and leaves the others: selection 5 with key M gives 7, and M again
  // gives 5.
  return selection ^ (1 << i);
}

void PrintMenu(Env& env) {
  std::string key =
      env.frame().Menu("PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None");
  env.settings().print_selection = PrintSelectionAfter(env.settings().print_selection, key);
  if (key == "N") env.frame().Show(core::Region::kTop, "", 0);
  env.frame().DrawControlPanel();
}

void PrintLine(Env& env, std::string_view line) {
  env.platform().PrintLine(platform::kPrinter, line);
}

void PendingLogWrite(Env& env) {
  stations::Database& db = env.db();
  if (!db.log_save_requested()) return;
  // Cleared before the save, so one request leads to one attempt, even if LOG is off or the write
  // fails.
  db.clear_log_save_request();
  if (std::optional<SaveFailure> f = SaveLog(env, false)) ReportSaveFailures(env, {*f});
}

}  // namespace files
