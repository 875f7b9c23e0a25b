#include "files/backup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/logs.h"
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
constexpr int kOutgoingKept = 9;
constexpr int kIncomingKept = 22;
constexpr int kAllKept = stations::kMaxRows;
constexpr int kDigiIndexLimit = stations::kCapacity;
constexpr int kOldHeardCounts = 24;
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
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  return (v >= 0 ? " " : "") + s + " ";
}

// A row as written: trailing blanks off, and no control character that would make the file
// unreadable (rows come from the air).
std::string RecordText(std::string_view text) {
  std::string s(core::RTrim(text));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return s;
}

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
  lat = float(Number(items[0]));
  lon = float(Number(items[1]));
  range = float(Number(items[2]));
  return std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && range > 0 && std::isfinite(range);
}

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
    std::string call(db.status_line(r).Get(status::kCall));
    out.push_back("n," + call + std::string(core::RTrim(db.heard_counts(r).view())));
  }
  return out;
}

BadLine CheckBackupLines(const std::vector<std::string>& lines, bool ends_cleanly) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int n = int(i) + 1;
    if (line.empty()) continue;
    if (line.size() > kLongestRecord) return {n, "line too long"};
    for (char c : line)
      if (static_cast<unsigned char>(c) < 32) return {n, "not text"};
    size_t comma = line.find(',');
    if (comma == std::string::npos) return {n, "no record tag"};
    std::string_view tag = core::Trim(std::string_view(line).substr(0, comma));
    std::string_view rest = std::string_view(line).substr(comma + 1);
    if (tag == "c") {
      float lat, lon, range;
      if (!ReadView(rest, lat, lon, range)) return {n, "bad view numbers"};
    } else if (tag == "h") {
      std::vector<std::string_view> items = Items(rest);
      for (size_t k = 1; k < items.size(); ++k) {
        if (core::Trim(items[k]).empty() && k + 1 == items.size()) break;
        if (!IsNumber(items[k])) return {n, "bad heard numbers"};
      }
    }
  }
  if (!ends_cleanly && !lines.empty()) return {int(lines.size()), "cut off"};
  return {};
}

LoadOutcome ApplyBackupLines(Env& env, const std::vector<std::string>& lines, LoadMode mode) {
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
  // Where each status record of the file went, so that its digi line and heard counts follow it
  // whichever rows the load gave it.
  std::vector<int> file_rows;
  file_rows.reserve(lines.size());
  auto heard_row = [&](int k) {
    if (k == 0) return 0;  // the hour labels
    if (size_t(k) < file_rows.size()) return file_rows[size_t(k)];
    return std::min(status_base + k, stations::kMaxRows);
  };

  for (const std::string& text : lines) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) continue;
    std::string_view tag = core::Trim(std::string_view(text).substr(0, comma));
    std::string_view rest = std::string_view(text).substr(comma + 1);
    if (tag.size() != 1) continue;
    switch (tag[0]) {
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
        if (row.At(kOldLayoutMark) == '.' && s.size() >= size_t(kOldLayoutColumn)) {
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
  if (core::Upper(name) == "N") name = "NONE";
  return maps::CompleteFileName(name, "BAKS", "BK");
}

void ReportFileProblem(Env& env, std::string_view what, std::string_view dos_path, int line,
                       std::string_view why) {
  std::string text = std::string(what) + " " + std::string(dos_path);
  if (line > 0) text += " line " + std::to_string(line);
  if (!why.empty()) text += ": " + std::string(why);
  env.frame().Show(core::Region::kTop, text, 12);
  env.frame().Alert(core::AlertKind::kBeep);
  env.Trace(text);
}

bool WriteBackup(Env& env, std::string_view dos_path) {
  std::string path(dos_path);
  if (core::Upper(path) == kNoBackup) return false;
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows;
  screen.PrintAt(rows - 2, 1, " SAVING " + path, 15);
  env.errors().current_file_name = path;
  const bool written = env.platform().files().WriteLines(path, BackupLines(env));
  if (written) {
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Alert(core::AlertKind::kBeep);
    env.frame().Show(core::Region::kBottom, " SAVED " + path, 14);
  } else {
    ReportFileProblem(env, "NOT SAVED:", path);
  }
  // Histories and logs go with every save; a named save keeps them even with LOG off.
  const bool forced = !EndsWithNoCase(path, "BACKUP.BK") && !EndsWithNoCase(path, "DAT");
  SaveTrackHistory(env, forced);
  SaveLog(env, forced);
  CloseNmeaLog(env);
  return written;
}

void SaveBackupPrompted(Env& env, std::string_view proposed_name) {
  std::string name(proposed_name);
  std::string answer = env.frame().Ask("Enter (N)ONE or filename if other than (" + name + ")");
  if (!answer.empty()) name = answer;
  WriteBackup(env, CompleteBackupName(name));
}

bool ReadBackup(Env& env, std::string_view dos_path, bool typed) {
  std::string path(dos_path);
  env.errors().current_file_name = path;
  // A missing or unreadable file is named by the error handler; nothing changes.
  std::optional<std::string> text = env.platform().files().ReadAll(path);
  if (!text) return false;
  std::string_view body = *text;
  if (size_t eof = body.find('\x1a'); eof != std::string_view::npos) body = body.substr(0, eof);
  const bool ends_cleanly = body.empty() || body.back() == '\n' || body.back() == '\r';
  std::vector<std::string> lines = platform::SplitTextLines(body);
  BadLine bad = CheckBackupLines(lines, ends_cleanly);
  if (bad.line != 0) {
    ReportFileProblem(env, "NOT LOADED:", path, bad.line, bad.why);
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
      ApplyBackupLines(env, lines, replace ? LoadMode::kReplace : LoadMode::kMerge);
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
