#include "files/backup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/logs.h"
#include "files/needs.h"
#include "files/persistence.h"
#include "lists/commands.h"
#include "maps/commands.h"
#include "maps/map_files.h"
#include "maps/map_view.h"
#include "maps/ui.h"
#include "messages/store.h"
#include "platform/files.h"
#include "stations/database.h"
#include "symbols/symbols.h"

namespace files {

namespace {

namespace position = stations::position;
namespace status = stations::status;

// No record is longer than a tag, a comma and a row, or an older heard record of 24 counts; a
// line far beyond that is not a backup.
constexpr size_t kLongestRecord = 256;
// Further message records in a file are passed over when this many have been taken.
constexpr int kOutgoingKept = 9;
constexpr int kIncomingKept = 22;
constexpr int kAllKept = stations::kMaxRows;
constexpr int kDigiIndexLimit = stations::kCapacity;
constexpr int kOldHeardCounts = 24;
// In an old heard record a number from here up ends the counts.
constexpr double kOldHeardEnd = 990;
constexpr float kRetryInterval = 120;
constexpr float kRetrySpread = 60;
// The older station-line layout carries 7 more characters from column 11; its column 30 is a
// "." where the present layout has a longitude digit.
constexpr int kOldLayoutMark = 30;
constexpr int kOldLayoutColumn = 11;
constexpr int kOldLayoutWidth = 7;

// A number in plain decimal, a leading blank when not negative and a trailing blank.
std::string PlainNumber(float v) {
  // Infinity and NaN would be written as words, which IsNumber refuses, and the file could not be
  // loaded again.
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same float, and
  // the fixed format avoids an exponent. 42.5 becomes " 42.5 " and -71.25 becomes "-71.25 ".
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  return (v >= 0 ? " " : "") + s + " ";
}

// A row as written: trailing blanks off, nothing that would make the file unreadable.
std::string RecordText(std::string_view text) {
  return std::string(core::RTrim(PrintableRecord(text)));
}

// The tags of the frame round the records.
constexpr std::string_view kVersionRecord = "v,2";
constexpr char kVersionTag = 'v';
constexpr char kEndTag = 'e';

// A number item as the writer and older files wrote it, blanks around it allowed; its value.
bool IsNumber(std::string_view item) {
  const std::string_view t = core::Trim(item);
  size_t used = 0;
  platform::LeadingNumber(t, used);
  return used > 0 && used == t.size();
}

double Number(std::string_view item) {
  size_t used = 0;
  return platform::LeadingNumber(core::Trim(item), used);
}

// Returns at least one item, and an empty one after a trailing comma: "1,2," gives three. The
// items are views into rest, which must outlive them.
std::vector<std::string_view> Items(std::string_view rest) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (;;) {
    size_t comma = rest.find(',', start);
    items.push_back(
        rest.substr(start, comma == std::string_view::npos ? rest.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// The view record: three numbers that make a view (a range above 0, a latitude and longitude
// on the globe).
bool ReadView(std::string_view rest, float& lat, float& lon, float& range) {
  std::vector<std::string_view> items = Items(rest);
  if (items.size() < 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!IsNumber(items[size_t(i)])) return false;
  // The results are filled in before the range test, so after a false return they may hold refused
  // values and must not be used.
  lat = float(Number(items[0]));
  lon = float(Number(items[1]));
  range = float(Number(items[2]));
  return std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && range > 0 && std::isfinite(range);
}

// Only s is put in upper case, so end must be given in upper case.
bool EndsWithNoCase(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && core::Upper(s.substr(s.size() - end.size())) == end;
}

}  // namespace

std::vector<std::string> BackupLines(Env& env) {
  stations::Database& db = env.db();
  maps::MapView& view = env.map_view();
  const messages::Store& store = env.message_store();
  std::vector<std::string> out;
  out.reserve(size_t(4 * stations::kListRows + 40));
  out.emplace_back(kVersionRecord);
  out.push_back("c," + PlainNumber(view.centre_lat()) + "," + PlainNumber(view.centre_lon()) + "," +
                PlainNumber(view.range()));
  for (int r = 0; r <= db.status_count(); ++r)
    out.push_back("l," + RecordText(db.status_line(r).view()));
  for (int r = 1; r <= db.status_count(); ++r)
    out.push_back("d," + RecordText(db.digi_line(r).view()));
  for (int i = 1; i <= store.outgoing_count(); ++i)
    out.push_back("s," + RecordText(store.outgoing(i).text.view()));
  for (int i = 1; i <= store.incoming_count(); ++i)
    out.push_back("t," + RecordText(store.incoming(i)));
  for (int r = 1; r <= db.station_count(); ++r)
    out.push_back("p," + RecordText(db.position_line(r).view()));
  for (int r = 1; r <= db.all_count(); ++r) out.push_back("a," + RecordText(db.all_line(r).view()));
  // The traffic ring, oldest first: from the row after the newest round to the newest.
  int t = db.traffic_row();
  for (int i = 0; i < core::kTrafficRowsUsed; ++i) {
    t = t >= core::kTrafficRowsUsed ? 1 : t + 1;
    out.push_back("r," + RecordText(db.traffic_line(t).view()));
  }
  for (int r = 0; r <= db.status_count(); ++r) {
    // The call as the status record holds it (the counts are characters from the blank up, DEL
    // the highest, and are read back as they are).
    std::string call = PrintableRecord(db.status_line(r).Get(status::kCall));
    std::string counts(db.heard_counts(r).view());
    for (char& c : counts)
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    out.push_back("n," + call + std::string(core::RTrim(counts)));
  }
  out.push_back(std::string(1, kEndTag) + "," + std::to_string(out.size() - 1));
  return out;
}

std::string PrintableRecord(std::string_view text) {
  std::string s(text.substr(0, std::min(text.size(), kLongestRecord - 2)));
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return s;
}

BackupCheck CheckBackupLines(const std::vector<std::string>& lines, bool ends_cleanly) {
  BackupCheck check;
  check.damaged.assign(lines.size(), 0);
  auto damage = [&](size_t i) {
    check.damaged[i] = 1;
    ++check.damaged_count;
    if (check.first_damaged == 0) check.first_damaged = int(i) + 1;
  };
  bool framed = false, ended = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (ended) continue;  // nothing after the end belongs to the file
    // The last line without its line end was cut in the middle of its record.
    if (i + 1 == lines.size() && !ends_cleanly) {
      damage(i);
      check.cut_short = true;
      break;
    }
    if (line.size() > kLongestRecord) {
      damage(i);
      continue;
    }
    size_t comma = line.find(',');
    if (comma == std::string::npos) {
      damage(i);
      continue;
    }
    std::string_view tag = core::Trim(std::string_view(line).substr(0, comma));
    std::string_view rest = std::string_view(line).substr(comma + 1);
    // Heard counts run from the blank to DEL; everything else is text of the blank and above.
    bool text = true;
    for (char c : line) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 32 || (u == 127 && tag != "n")) text = false;
    }
    if (!text) {
      damage(i);
      continue;
    }
    if (tag == "c") {
      float lat, lon, range;
      if (!ReadView(rest, lat, lon, range)) {
        damage(i);
        continue;
      }
    } else if (tag == "h") {
      std::vector<std::string_view> items = Items(rest);
      bool numbers = true;
      for (size_t k = 1; k < items.size(); ++k) {
        if (core::Trim(items[k]).empty() && k + 1 == items.size()) break;
        if (!IsNumber(items[k])) numbers = false;
      }
      if (!numbers) {
        damage(i);
        continue;
      }
    } else if (tag.size() == 1 && tag[0] == kVersionTag) {
      framed = true;
      continue;
    } else if (tag.size() == 1 && tag[0] == kEndTag) {
      ended = true;
      continue;
    }
    ++check.records;
  }
  if (framed && !ended) check.cut_short = true;
  return check;
}

std::string PartialLoadText(std::string_view file_name, const BackupCheck& check,
                            size_t line_count) {
  std::string text;
  if (check.damaged_count > 0) {
    text = std::to_string(check.damaged_count) +
           (check.damaged_count == 1 ? " damaged line skipped" : " damaged lines skipped") +
           ", first line " + std::to_string(check.first_damaged);
  }
  if (check.cut_short) {
    if (!text.empty()) text += "; ";
    text += "cut short after line " + std::to_string(line_count);
  }
  if (text.empty()) return text;
  return std::string(file_name) + ": " + text;
}

LoadOutcome ApplyBackupLines(Env& env, const std::vector<std::string>& lines, LoadMode mode,
                             const std::vector<char>* damaged) {
  stations::Database& db = env.db();
  messages::Store& store = env.message_store();
  const bool replace = mode == LoadMode::kReplace;
  LoadOutcome out;
  if (replace) {
    for (int r = 1; r <= db.status_count(); ++r) {
      db.digi_line(r).Clear();
      db.heard_counts(r).Clear();
    }
    db.set_status_count(0);
    db.set_station_count(0);
    db.set_all_count(0);
    db.set_traffic_row(0);
    // The backup's message lines replace the store's.
    while (store.incoming_count() > 0) store.KillOldest();
    while (store.outgoing_count() > 0) store.DeleteOutgoing(store.outgoing_count());
  }
  const int status_base = db.status_count();
  int status_index = status_base;
  int station_index = db.station_count();
  int all_index = db.all_count();
  int traffic_index = 0;
  int digi_records = 0, heard_records = 0, outgoing = 0, incoming = 0;
  bool first_status = true;
  bool framed = false;  // the file begins with the version record
  // Where each status record of the file went, so that its digi line and heard counts follow it
  // whichever rows the load gave it.
  std::vector<int> file_rows;
  file_rows.reserve(lines.size());
  auto heard_row = [&](int k) {
    if (k == 0) return 0;  // the hour labels
    if (size_t(k) < file_rows.size()) return file_rows[size_t(k)];
    return std::min(status_base + k, stations::kMaxRows);
  };

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    size_t comma = text.find(',');
    if (comma == std::string::npos) continue;
    std::string_view tag = core::Trim(std::string_view(text).substr(0, comma));
    std::string_view rest = std::string_view(text).substr(comma + 1);
    if (tag.size() != 1) continue;
    if (damaged && i < damaged->size() && (*damaged)[i]) {
      // A damaged record is left out; a status record keeps its place (nowhere), so that the
      // digi lines and heard counts of the stations after it find their own rows.
      if (tag[0] == 'l') {
        first_status = false;
        file_rows.push_back(-1);
      } else if (tag[0] == 'd') {
        ++digi_records;
      } else if (tag[0] == 'n' || tag[0] == 'h') {
        ++heard_records;
      }
      continue;
    }
    switch (tag[0]) {
      case kVersionTag:
        framed = true;
        break;
      case 'c': {
        float lat, lon, range;
        if (ReadView(rest, lat, lon, range)) env.map_view().SetView(lat, lon, range);
        break;
      }
      case 'l': {
        stations::Line row(rest);
        if (first_status) {
          first_status = false;
          // The saving station's own row: this station's own text stays as configured.
          if (row.Get(status::kCall) == db.status_line(0).Get(status::kCall)) {
            out.from_this_station = true;
            file_rows.push_back(0);
            break;
          }
        }
        status_index = std::min(status_index + 1, stations::kMaxRows);
        db.status_line(status_index) = row;
        file_rows.push_back(status_index);
        break;
      }
      case 'd': {
        ++digi_records;
        int row = size_t(digi_records) < file_rows.size()
                      ? file_rows[size_t(digi_records)]
                      : std::min(status_base + digi_records, kDigiIndexLimit);
        if (row > 0) db.digi_line(row).Assign(rest);
        break;
      }
      case 'p': {
        std::string s(rest);
        stations::Line row(s);
        // Only files from before the version record can hold the older layout; in a framed
        // file a "." there is the row's own text and stays.
        if (!framed && row.At(kOldLayoutMark) == '.' && s.size() >= size_t(kOldLayoutColumn)) {
          s.erase(size_t(kOldLayoutColumn - 1), size_t(kOldLayoutWidth));
          row.Assign(s);
        }
        // A reloaded own object is not sent out again on its own.
        if (row.At(position::kKind.column) == '+') row.SetAt(position::kKind.column, '*');
        station_index = std::min(station_index + 1, stations::kMaxRows);
        db.position_line(station_index) = row;
        db.object_due_time(station_index) = 0;
        db.object_interval(station_index) = 8;
        break;
      }
      case 'a':
        all_index = std::min(all_index + 1, kAllKept);
        db.all_line(all_index).Assign(rest);
        break;
      case 'r':
        if (!replace) break;
        traffic_index = std::min(traffic_index + 1, core::kTrafficRowsUsed);
        db.traffic_line(traffic_index).Assign(rest);
        break;
      case 's':
        if (!replace || !out.from_this_station || outgoing >= kOutgoingKept) break;
        ++outgoing;
        if (store.OpenOutgoing()) {
          messages::OutgoingLine& line = store.outgoing(store.outgoing_count());
          line.text.assign(rest);
          line.next_send_time = env.Now() + env.Rnd() * kRetrySpread;
          line.retry_interval_s = kRetryInterval;
        }
        break;
      case 't':
        if (!replace || !out.from_this_station || incoming >= kIncomingKept) break;
        ++incoming;
        store.AddIncoming(rest);
        break;
      case 'n': {
        if (!replace) break;
        int row = heard_row(heard_records++);
        if (row < 0) break;
        std::string_view counts = rest.size() > size_t(status::kCall.width)
                                      ? rest.substr(size_t(status::kCall.width))
                                      : "";
        db.heard_counts(row).Assign(counts);
        break;
      }
      case 'h': {
        if (!replace) break;
        out.old_heard_layout = true;
        int row = heard_row(heard_records++);
        if (row < 0) break;
        std::string field(core::RTrim(db.heard_counts(row).view()));
        std::vector<std::string_view> items = Items(rest);
        for (size_t k = 1; k < items.size() && k <= size_t(kOldHeardCounts); ++k) {
          if (!IsNumber(items[k])) break;
          double c = Number(items[k]);
          if (c >= kOldHeardEnd) break;
          // Held within what one heard-count character holds.
          int count = int(std::clamp(c, 0.0, 95.0));
          field.insert(field.begin(), char(count + 32));
        }
        db.heard_counts(row).Assign(field);
        break;
      }
      default:
        break;
    }
  }
  db.set_status_count(status_index);
  db.set_station_count(station_index);
  db.set_all_count(all_index);
  if (replace) db.set_traffic_row(traffic_index);
  // Row numbers held from before point at other stations now.
  db.set_hooked_station(-1);
  db.set_alarm_row(-1);
  db.set_current_row(-1);
  db.set_current_status_row(-1);
  return out;
}

std::string CompleteBackupName(std::string_view answer) {
  std::string name(core::Trim(answer));
  // The short answer N becomes NONE before the name is completed; WriteBackup tests for kNoBackup
  // and then writes nothing.
  if (core::Upper(name) == "N") name = "NONE";
  return maps::CompleteFileName(name, "BAKS", "BK");
}

void ReportFileProblem(Env& env, std::string_view what, std::string_view dos_path, int line,
                       std::string_view why) {
  std::string text = std::string(what) + " " + std::string(dos_path);
  if (line > 0) text += " line " + std::to_string(line);
  if (!why.empty()) text += ": " + std::string(why);
  env.frame().Show(core::Region::kTop, text, 12);
  // The top line is short and the clock shares it: the whole text also goes on the prompt
  // line, where it stays until something else is asked.
  env.frame().Show(core::Region::kPrompt, text, 12);
  env.frame().Alert(core::AlertKind::kBeep);
  env.Trace(text);
}

void ShowFileNotice(Env& env, std::string_view text) {
  env.frame().Show(core::Region::kPrompt, text, 12);
  env.frame().Alert(core::AlertKind::kBeep);
  env.Trace(std::string(text));
}

std::string_view FileNameOf(std::string_view dos_path) {
  size_t cut = dos_path.find_last_of("\\/");
  return cut == std::string_view::npos ? dos_path : dos_path.substr(cut + 1);
}

SaveFailures SaveBackupFiles(Env& env, std::string_view dos_path) {
  SaveFailures failures;
  std::string path(dos_path);
  if (core::Upper(path) == kNoBackup) return failures;
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows;
  screen.PrintAt(rows - 2, 1, " SAVING " + path, 15);
  env.errors().current_file_name = path;
  platform::StationFiles& files = env.platform().files();
  // A file this run could not take whole is kept as it is, for the user to look at.
  if (env.persistence().TakeDamagedMark(path)) files.KeepAside(path);
  if (files.WriteLines(path, BackupLines(env))) {
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Show(core::Region::kBottom, " SAVED " + path, 14);
  } else {
    std::string reason = files.last_write_problem();
    failures.push_back({"Backup", path, reason.empty() ? "write failed" : reason});
  }
  // Histories and logs go with every save; a named save keeps them even with LOG off.
  const bool forced = !EndsWithNoCase(path, "BACKUP.BK") && !EndsWithNoCase(path, "DAT");
  if (std::optional<SaveFailure> f = SaveTrackHistory(env, forced)) failures.push_back(*f);
  if (std::optional<SaveFailure> f = SaveLog(env, forced)) failures.push_back(*f);
  CloseNmeaLog(env);
  ReportSaveFailures(env, failures);
  return failures;
}

bool WriteBackup(Env& env, std::string_view dos_path) {
  if (core::Upper(dos_path) == kNoBackup) return false;
  for (const SaveFailure& f : SaveBackupFiles(env, dos_path))
    if (f.what == "Backup") return false;
  return true;
}

void SaveBackupPrompted(Env& env, std::string_view proposed_name) {
  std::string name(proposed_name);
  std::string answer = env.frame().Ask("Enter (N)ONE or filename if other than (" + name + ")");
  // An empty answer keeps the proposed name.
  if (!answer.empty()) name = answer;
  WriteBackup(env, CompleteBackupName(name));
}

bool ReadBackup(Env& env, std::string_view dos_path, bool typed) {
  std::string path(dos_path);
  env.errors().current_file_name = path;
  platform::StationFiles& files = env.platform().files();
  Persistence& p = env.persistence();
  p.load_notice.clear();
  // A missing or unreadable file is named by the error handler; nothing changes. One that is
  // there but cannot be read is kept aside by the next save of its name.
  std::optional<std::string> text = files.ReadAll(path);
  if (!text) {
    if (files.Exists(path)) {
      p.MarkDamaged(path);
      p.load_notice = std::string(FileNameOf(path)) + " cannot be read: not loaded";
    }
    return false;
  }
  std::string_view body = *text;
  if (size_t eof = body.find('\x1a'); eof != std::string_view::npos) body = body.substr(0, eof);
  const bool ends_cleanly = body.empty() || body.back() == '\n' || body.back() == '\r';
  std::vector<std::string> lines = platform::SplitTextLines(body);
  const BackupCheck check = CheckBackupLines(lines, ends_cleanly);
  if (!check.whole()) p.MarkDamaged(path);
  if (check.refused()) {
    ReportFileProblem(env, "NOT LOADED:", path, check.first_damaged,
                      check.cut_short && check.damaged_count <= 1 ? "cut off" : "damaged");
    p.load_notice = "NOT LOADED: " + path +
                    (check.first_damaged ? " line " + std::to_string(check.first_damaged) : "") +
                    ": nothing in it can be read; it is kept as " + std::string(FileNameOf(path)) +
                    ".1 at the next save";
    return false;
  }
  stations::Database& db = env.db();
  const bool replace =
      env.state().last_command == "L" || (db.station_count() == 0 && db.status_count() == 0);
  // Old time stamps would dim every station; only the station's own reload keeps the fading.
  if (core::Upper(path) != kStandardBackup) {
    env.state().fade = false;
    env.plot().symbols().fade_off_time = env.Now();
  }
  if (typed) env.frame().Show(core::Region::kTop, " Getting " + path, 14);
  LoadOutcome outcome =
      ApplyBackupLines(env, lines, replace ? LoadMode::kReplace : LoadMode::kMerge, &check.damaged);
  if (outcome.old_heard_layout) {
    const int rows = env.display().text_rows;
    platform::Screen& screen = env.screen();
    screen.PrintAt(rows - 4, 1,
                   "BK File HEARD DATA is in old format.  Soon it will no longer be supported.",
                   14);
    screen.PrintAt(rows - 3, 1,
                   "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is",
                   14);
    screen.PrintAt(
        rows - 2, 1,
        "important to you, use FILE-SAVE to save the file in NEW format.  (Hit any key.)", 14);
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().WaitKey();
  }
  if (typed)
    maps::DrawMap(env.maps());
  else
    lists::ShowPage(env.lists(), lists::Page::kPosits);
  // Said after the page is drawn, on a line of its own, so that nothing covers it.
  const std::string partial = PartialLoadText(FileNameOf(path), check, lines.size());
  if (!partial.empty()) {
    ShowFileNotice(env, partial);
    p.load_notice = partial;
  }
  return true;
}

void LoadBackupPrompted(Env& env) {
  env.frame().ClearScreen();
  maps::ui::PrintListing(env.maps(), env.platform().files().List("BAKS\\*.*"), 2);
  std::string answer = env.frame().Ask("Enter file for reload (B for BACKUP or CR for none):");
  if (answer.empty()) return;
  if (answer == "B") answer = "BACKUP.BK";
  ReadBackup(env, CompleteBackupName(answer), true);
}

}  // namespace files
