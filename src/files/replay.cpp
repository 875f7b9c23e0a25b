// Replays of station tracks on the map: the track memory, a track history file, the station
// lines of a backup, or a file of raw NMEA text, one line after the other, with speed, zoom and
// a call to follow.
#include <string>
#include <vector>

#include "core/basic.h"
#include "core/frame.h"
#include "features/phg.h"
#include "files/backup.h"
#include "files/commands.h"
#include "files/needs.h"
#include "files/persistence.h"
#include "gps/commands.h"
#include "maps/commands.h"
#include "maps/map_files.h"
#include "maps/map_view.h"
#include "maps/ui.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"

namespace files {

namespace {

enum class Source { kTrackMemory, kHistory, kBackup, kNmea };

constexpr float kFastDelay = 0.1f;
constexpr float kMediumDelay = 0.4f;
constexpr float kSlowDelay = 1.6f;
constexpr float kPausePoll = 0.1f;
constexpr int kShownWidth = 79;
// The older station-line layout, as in backups.
constexpr int kOldLayoutMark = 30;
constexpr int kOldLayoutColumn = 11;
constexpr int kOldLayoutWidth = 7;

// Where the lines of a replay come from, one at a time.
class Lines {
 public:
  Lines(Env& env, Source source, std::vector<std::string> file)
      : env_(env), source_(source), file_(std::move(file)) {}
  // The next station line; false at the end.
  bool Next(stations::Line& line) {
    // Only NMEA text can go round again: a sentence that makes no station line is skipped, while
    // the other sources return on their first pass.
    for (;;) {
      if (source_ == Source::kTrackMemory) {
        if (next_ >= env_.db().track_count()) return false;
        // Track lines count from 1, so next_ rises before the read: with 3 lines, calls fetch 1, 2
        // and 3, and the fourth finds next_ at 3 and ends.
        line = env_.db().track_line(++next_);
        return true;
      }
      if (size_t(next_) >= file_.size()) return false;
      const std::string& text = file_[size_t(next_++)];
      std::string s = text;
      if (source_ == Source::kBackup) {
        // Only the station lines: the first other record ends the replay.
        if (core::Left(s, 2) != "p,") return false;
        s.erase(0, 2);
      } else if (source_ == Source::kNmea) {
        // The converter lives in Persistence because a position carries over from one sentence to
        // the next. next_ has already moved on, so a skipped sentence is not read twice.
        if (!gps::NmeaStationLine(env_.gps(), env_.persistence().nmea_replay, s, line)) continue;
        return true;
      }
      // A dot in column 30 tells the older layout. Columns 11 to 17 are cut out, which moves that
      // dot to column 23.
      if (s.size() >= size_t(kOldLayoutMark) && s[kOldLayoutMark - 1] == '.')
        s.erase(size_t(kOldLayoutColumn - 1), size_t(kOldLayoutWidth));
      line.Assign(s);
      return true;
    }
  }

 private:
  Env& env_;
  Source source_;
  std::vector<std::string> file_;
  int next_ = 0;
};

void ShowHeader(Env& env) {
  env.screen().PrintAt(1, 51, " **** REPLAYING TRACKS *** ", 11);
  env.screen().Box(404, 0, 639, env.frame().positions().y1, 11);
  env.frame().Show(core::Region::kBottom,
                   " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ",
                   11);
}

// Takes one line per pass until the source ends or Q is hit: a matching line is shown, parsed and
// drawn, then one key is polled and the pass sleeps. Both ways out lead to the code after the
// loop, which puts dr back and turns the dots off.
void Replay(Env& env, Lines& lines) {
  maps::MapView& view = env.map_view();
  maps::Env& map_env = env.maps();
  stations::Database& db = env.db();
  bool& dots = env.plot().symbols().replay_dots;
  const std::string call = std::string(
      core::Trim(env.frame().Ask("Enter one callsign to AUTOTRACK, or hit ENTER to see all")));
  maps::DrawMap(map_env);
  env.state().pushed_key.clear();
  float delay = kMediumDelay;
  bool paused = false;
  const bool saved_dr = env.settings().dr;
  const int errors_before = env.errors().error_count;
  ShowHeader(env);
  // Start at the map's centre, so a key hit before the first matching line still has a place to
  // put the cursor.
  float lat = view.centre_lat(), lon = view.centre_lon();
  const int rows = env.display().text_rows;
  bool running = true;
  while (running) {
    if (paused) {
      env.screen().PrintAt(1, 51, " PAUSE!  Hit (P) to continue ", 11);
      // Pausing takes no line from the source, because the continue below comes before Next; P
      // goes on with the line that was due. Keys other than P and Q are dropped.
      platform::Key key = env.platform().WaitKey(kPausePoll);
      if (!key.empty() && core::Upper(key) == "P") {
        paused = false;
        ShowHeader(env);
      } else if (!key.empty() && core::Upper(key) == "Q") {
        break;
      }
      continue;
    }
    stations::Line line;
    if (!lines.Next(line)) break;
    // The call is matched as a prefix, so W3 follows each line that begins with W3. Lines that do
    // not match still reach the key check and the sleep, so the keys work and time passes between
    // a station's moves.
    if (call.empty() || line.view().substr(0, call.size()) == call) {
      env.screen().PrintAt(rows, 1, core::Pad(core::Left(line.view(), kShownWidth), kShownWidth),
                           15);
      stations::ParsedPosition pos = stations::ParsePositionLine(line);
      lat = pos.latitude;
      lon = pos.longitude;
      // One letter filters the lines but leaves the view alone; tracking needs two characters or
      // more.
      if (call.size() >= 2) view.AutoTrack(lat, lon);
      env.settings().dr = false;
      // The plotting takes a row number, so the line is put into the scratch row, over the one
      // from the step before.
      db.position_line(stations::kScratchRow) = line;
      symbols::DrawReplayStep(env.plot(), stations::kScratchRow);
    }
    platform::Key key = env.platform().InKey();
    if (!key.empty()) {
      view.SetCursor(lat, lon);
      if (platform::IsExtended(key)) {
        const uint8_t scan = uint8_t(key[1]);
        if (scan == platform::scan::kPgUp) maps::ZoomMap(map_env, 2);
        if (scan == platform::scan::kPgDn) maps::ZoomMap(map_env, 0.5f);
        // Ctrl makes three PgUp steps at once, 2 x 2 x 2 = 8, and 0.125 undoes it.
        if (scan == platform::scan::kCtrlPgUp) maps::ZoomMap(map_env, 8);
        if (scan == platform::scan::kCtrlPgDn) maps::ZoomMap(map_env, 0.125f);
        if (scan == platform::scan::kHome) maps::ZoomMap(map_env, 1);
      } else {
        switch (core::Upper(key)[0]) {
          case 'C':
            view.features().calls = !view.features().calls;
            break;
          case 'F':
            delay = kFastDelay;
            break;
          case 'M':
            delay = kMediumDelay;
            break;
          case 'S':
            delay = kSlowDelay;
            break;
          case 'P':
            paused = true;
            break;
          case 'G':
            view.SearchGrids();
            break;
          case ' ':
            maps::DrawMap(map_env);
            break;
          case 'D':
            dots = !dots;
            break;
          case 'Q':
            running = false;
            break;
          default:
            break;
        }
      }
      // A zoom or redraw can cover the header, so it is drawn again; not when pausing, where the
      // next pass writes its own notice over it.
      if (running && !paused) ShowHeader(env);
    }
    if (running) env.platform().Sleep(delay);
  }
  env.frame().ClearBottomLine();
  view.CursorToCentre();
  env.settings().dr = saved_dr;
  dots = false;
  if (env.errors().error_count != errors_before)
    env.screen().PrintAt(rows - 10, 40, "MAP not FOUND!", 12);
  env.needs().PeriodicPass();
}

// The station path of a replay file as named: BAKS for backups, the station's top for raw
// NMEA text, HSTS for the rest.
std::string ReplayPath(const std::string& name, Source& source) {
  // The last letters decide: RUN.BK is a backup, RUN.DOS is NMEA text, anything else a track
  // history. source is set along with the path, as Lines must read the text in the same sense.
  std::string upper = core::Upper(name);
  if (upper.size() >= 2 && upper.compare(upper.size() - 2, 2, "BK") == 0) {
    source = Source::kBackup;
    return maps::CompleteFileName(name, "BAKS", "BK");
  }
  if (upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "DOS") == 0) {
    source = Source::kNmea;
    return maps::CompleteFileName(name, "", "DOS");
  }
  source = Source::kHistory;
  return maps::CompleteFileName(name, "HSTS", "HST");
}

void Notice(Env& env, std::string_view text) {
  std::string x = "X";
  float v = 0;
  env.frame().Prompt(x, v, text);
}

}  // namespace

void ReplayTracks(Env& env) {
  features::PlotModesOff(env.features());
  Lines lines(env, Source::kTrackMemory, {});
  Replay(env, lines);
}

void ReplayFile(Env& env) {
  Persistence& p = env.persistence();
  env.frame().ClearScreen();
  platform::Screen& screen = env.screen();
  const int colour = 15;
  screen.PrintAt(2, 3, "Track history files (HSTS\\TKddhhmm.HST) hold the moves of stations. One",
                 colour);
  screen.PrintAt(3, 3, "is written with every FILE-Save under a name of your own, and whenever the",
                 colour);
  screen.PrintAt(4, 3, "track memory fills up or a backup is saved while LOG is on.", colour);
  screen.PrintAt(5, 3, "Backup files (extension .BK) replay their station lines, and files of raw",
                 colour);
  screen.PrintAt(6, 3, "NMEA text (extension .DOS) replay a GPS track.", colour);
  maps::ui::PrintListing(env.maps(), env.platform().files().List("HSTS\\*.*"), 8);
  std::string answer = env.frame().Ask("Enter Track File, or .BK or .DOS (" + p.replay_name + ")");
  // An empty reply takes the last name again. The new name is kept even if the file then cannot be
  // read.
  if (!answer.empty()) p.replay_name = answer;
  if (p.replay_name.empty()) return;
  Source source = Source::kHistory;
  const std::string path = ReplayPath(p.replay_name, source);

  features::PlotModesOff(env.features());
  if (!p.nmea_log_name.empty()) {
    Notice(env, "Close NMEA LOG first.");
    return;
  }
  env.errors().current_file_name = path;
  std::optional<std::vector<std::string>> file = env.platform().files().ReadLines(path);
  if (!file) {
    Notice(env, "FILE ERROR!");
    return;
  }
  // Lines ends a backup at its first record that is not a station line, so whatever stands before
  // the first one must go, or the replay would be over at once. A backup without station lines
  // becomes empty and replays nothing.
  if (source == Source::kBackup) {
    size_t first = 0;
    while (first < file->size() && core::Left((*file)[first], 2) != "p,") ++first;
    file->erase(file->begin(), file->begin() + long(first));
  }
  Lines lines(env, source, std::move(*file));
  Replay(env, lines);
}

}  // namespace files
