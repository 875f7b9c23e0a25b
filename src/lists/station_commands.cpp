// The hooked station and the commands on single rows: the information block, the list-page
// command menus, centring on a station, picking a station on the map, the alarm and G.
#include "lists/station_commands.h"

#include "core/basic.h"
#include "core/frame.h"
#include "decode/grid.h"
#include "features/commands.h"
#include "lists/commands.h"
#include "lists/pages.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "transmit/scheduler.h"

namespace lists {

namespace {

// Acts on one station at a time, on the map and on the list pages. A command finds its row from
// the list cursor's pixel height, the map cursor or the hooked station, changes the database, and
// shows the result in an information block on the bottom rows. Rows count from 0, and -1 stands
// for no row. The hooked row, alarm row and hook circle are kept in the database and shared by
// these commands. The hook has to be set before the block is drawn, since the block takes its
// heading and colour from it.
constexpr int kColumns = 80;
constexpr int kHookRadius = 20;

// Text from a station's row made safe for the screen: control characters become blanks and
// the text is padded or cut to `width`, so the block never passes its columns.
std::string Shown(std::string_view text, int width) {
  std::string out = core::Pad(text, width);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return out;
}

void PrintClipped(platform::Screen& s, int row, int column, std::string_view text, int colour) {
  if (row < 1 || column < 1 || column > kColumns) return;
  const int width = std::min(int(text.size()), kColumns - column + 1);
  s.PrintAt(row, column, Shown(text, width), colour);
}

bool OnMap(Env& env) { return env.state().display_mode == core::DisplayMode::kMap; }

}  // namespace

// Starts with blank fields and fills them only for a valid status row, so a station without one
// wipes what the last station left. The fields sit side by side: the digi text takes columns 18 to
// 53 and the heard text 54 to 79, so widening one overwrites its neighbour.
void HeardSummary(Env& env, int status_row) {
  Database& db = env.db();
  platform::Screen& s = env.screen();
  const int rows = s.text_rows();
  const bool found = status_row >= 0 && status_row <= db.status_count();
  std::string bcn(kColumns, ' ');
  std::string digi(36, ' ');
  std::string heard(26, ' ');
  char direct = ' ';
  if (found) {
    bcn = " Bcn:" + Shown(db.status_line(status_row).Get(status::kInfo.column, 74), 74);
    const Line& d = db.digi_line(status_row);
    const int gt = core::Instr(d.view(), ">");
    if (gt > 0) digi = Shown(d.Get(gt, 36), 36);
    direct = d.At(digi::kDirect.column);
    heard = Shown(" Heard: " + FormatCounts(db.heard_counts(status_row)).substr(0, 15), 26);
  }
  PrintClipped(s, rows - 1, 1, bcn, 15);
  PrintClipped(s, rows - 3, 18, digi, 15);
  // Column 8 is the last blank of the heading HookedInfo prints, so this mark has to be printed
  // after it.
  PrintClipped(s, rows - 3, 8, std::string(1, direct), 15);
  PrintClipped(s, rows - 3, 54, heard, 15);
}

namespace {

void EraseHookCircle(Env& env) {
  Database::HookCircle& c = env.db().hook_circle();
  if (!c.drawn) return;
  env.screen().Circle(c.x, c.y, kHookRadius, 0);
  c.drawn = false;
}

// The row's line reprinted on its list row, with the cursor over it again.
void ReprintPositsRow(Env& env, int row) {
  Database& db = env.db();
  // The window's top row is on screen row 6 and the last possible one on 22: with top 10, row 12
  // is on screen row 8. A row outside is not printed.
  const int screen_row = row - db.pages().posits.top + 6;
  if (screen_row < 6 || screen_row > 22) return;
  env.screen().PrintAt(screen_row, 1, Shown(db.position_line(row).Get(1, 78), 78), 15);
  const float h = float(env.screen().char_height());
  PlaceListCursor(env, Page::kPosits, int(core::IntFloor(db.pages().cursor_y / h)) + 1);
}

// The flag column holds one letter, so a new mark replaces the old: T on a row marked S gives T,
// and T again gives a blank.
char Toggle(char flag, char letter) { return flag == letter ? ' ' : letter; }

}  // namespace

// Turns the cursor's pixel height into a row. With cells 14 high, top 10 and the cursor at 77, (77
// - 63 + 2) / 14 rounds down to 1, so the index is 10 and the screen row 6. Callers still check
// the index against the row count, as a short list leaves empty screen rows.
int RowUnderCursor(float cursor_y, int top, int cell_height) {
  const float h = float(cell_height);
  const int index = top - 1 + int(core::IntFloor((cursor_y - 4.5f * h + 2) / h));
  const int screen_row = index - top + 6;
  return (screen_row < 6 || screen_row > 22) ? -2 : index;
}

void HookedInfo(Env& env, int row) {
  Database& db = env.db();
  if (row < 0 || row > db.station_count()) return;
  platform::Screen& s = env.screen();
  maps::MapView& view = env.map_view();
  const Line& line = db.position_line(row);
  const ParsedPosition p = ParsePositionLine(line);
  const MapPlace place = PlaceNow(view);
  // A position of 0, 0 counts as none; the cursor then goes to the centre of the view.
  const bool located = p.latitude != 0 || p.longitude != 0;
  if (located)
    view.SetCursor(p.latitude, p.longitude);
  else
    view.SetCursor(place.centre_lat, place.centre_lon);

  const int rows = s.text_rows();
  const int h = s.char_height();
  const bool hooked = row == db.hooked_station();
  int colour = hooked ? 14 : 10;
  // Tested after the hook, so these two symbols get colour 9 even when hooked.
  if (p.symbol_code == '_' || p.symbol_code == 'W') colour = 9;

  EraseHookCircle(env);
  int x = 0, y = 0;
  if (OnMap(env) && located && MapPoint(env, p.latitude, p.longitude, x, y)) {
    s.Circle(x, y, kHookRadius, colour);
    db.hook_circle() = {true, x, y};
  }

  PrintClipped(s, rows - 3, 1, hooked ? " Hooked " : " Cursr@ ", colour);
  // The blanks wipe what the station shown before left here. They run past column 18, so
  // HeardSummary has to print its digi text afterwards.
  PrintClipped(s, rows - 3, 9, std::string(line.Get(position::kCall)) + std::string(24, ' '), 15);
  PrintClipped(s, rows - 2, 1, " Pos:" + Shown(line.Get(11, 70), 75), 15);
  HeardSummary(env, db.FindStatus(line.Get(position::kCall)));
  // Encloses text rows rows - 3 to rows - 1: with 25 rows of 14 pixels, from 294 to 335. Drawn
  // after the text so that no printed cell covers its edges.
  s.Box(0, (rows - 4) * h, platform::Screen::kWidth - 1, (rows - 1) * h - 1, colour);
  if (hooked) {
    env.frame().Show(core::Region::kBottom,
                     " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ",
                     14);
  }
}

// Brings the range into a window chosen by the station's symbol. In the default window of 8 to 64,
// a range of 200 becomes 64, 2 becomes 8 and 20 stays.
void HomeOnStation(Env& env, int row) {
  Database& db = env.db();
  if (row < 0 || row > db.station_count()) return;
  maps::MapView& view = env.map_view();
  const ParsedPosition p = ParsePositionLine(db.position_line(row));
  float low = 8, high = 64;
  switch (p.symbol_code) {
    case 'c':
      low = high = 1024;
      break;
    case 'i':
      low = 512, high = 1024;
      break;
    case 'q':
      low = 128, high = 512;
      break;
    default:
      break;
  }
  MapPlace place = PlaceNow(view);
  float range = place.range;
  if (range > high) range = high;
  if (range < low) range = low;
  const bool located = p.latitude != 0 || p.longitude != 0;
  // After G, or without a position, the old centre stays and the map is not redrawn here; only the
  // range and, if the position is known, the cursor change. A caller that clears last_command must
  // do so after this call.
  if (env.state().last_command != "G" && located) {
    view.SetView(p.latitude, p.longitude, range);
    maps::DrawMap(env.maps());
  } else {
    view.SetView(place.centre_lat, place.centre_lon, range);
    if (located) view.SetCursor(p.latitude, p.longitude);
  }
  HookedInfo(env, row);
}

// Takes the highest-numbered row in a square around the cursor that grows with the range: at range
// 32 it reaches 0.0256 degrees each way. Picking the hooked station again unhooks it and drops the
// alarm row; finding nothing unhooks too.
void PickAtCursor(Env& env) {
  Database& db = env.db();
  maps::MapView& view = env.map_view();
  const MapPlace place = PlaceNow(view);
  const float m = place.range * 0.0008f;
  int found = -1;
  for (int r = db.station_count(); r >= 0; --r) {
    const stations::RowPlace& p = db.place(r);
    if (std::abs(p.latitude - place.cursor_lat) < m &&
        std::abs(p.longitude - place.cursor_lon) < m) {
      found = r;
      break;
    }
  }
  if (found >= 0) {
    db.set_current_row(found);
    if (found != db.hooked_station()) {
      db.set_hooked_station(found);
    } else {
      db.set_hooked_station(-1);
      db.set_alarm_row(-1);
    }
    HookedInfo(env, found);
    return;
  }
  platform::Screen& s = env.screen();
  const int row = s.text_rows() - 3;
  const int h = s.char_height();
  s.PrintAt(row, 1, "Nothing found...", 10);
  s.Box(0, (row - 1) * h, 128, row * h - 1, 10);
  db.set_hooked_station(-1);
  env.frame().ClearBottomLine();
}

// Move and HOME turn to the map and return early. The other keys come back to the list, where the
// flag is written and the row reprinted unless it was deleted.
void StationCommands(Env& env) {
  Database& db = env.db();
  if (db.pages().posits_just) return;
  const int n =
      RowUnderCursor(db.pages().cursor_y, db.pages().posits.top, env.screen().char_height());
  if (n < 0 || n > db.station_count()) return;
  db.set_current_row(n);
  HookedInfo(env, n);
  const std::string key =
      env.frame().Menu("CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink");
  Line& line = db.position_line(n);
  char flag = line.At(position::kFlag.column);
  const char kind = line.At(position::kKind.column);
  const bool home = key == "H" || key == platform::Extended(platform::scan::kHome);
  if (key == "M") {
    maps::DrawMap(env.maps());
    db.set_hooked_station(n);
    HookedInfo(env, n);
    return;
  }
  if (home) {
    HomeOnStation(env, n);
    return;
  }
  bool deleted = false;
  if (key == "E") {
    MoveAndEdit(env, n, "");
  } else if (key == "U") {
    // Uplink switches between + and *. Turning it on while the up setting is on also makes the
    // object due at once, with an interval of 8.
    if (kind != '+') {
      line.SetAt(position::kKind.column, '+');
      if (env.settings().up) {
        db.object_interval(n) = 8;
        db.object_due_time(n) = env.Now();
      }
    } else {
      line.SetAt(position::kKind.column, '*');
    }
  } else if (key == "S" || key == "T") {
    flag = Toggle(flag, key[0]);
  } else if (key == "A") {
    flag = Toggle(flag, 'A');
    if (flag == ' ') db.set_alarm_row(-1);
  } else if (key == "D" && n > 0) {
    DeleteRow(env, n);
    deleted = true;
    PageWindow& w = db.pages().posits;
    if (w.bottom > db.station_count()) w.bottom = db.station_count();
    platform::Screen& s = env.screen();
    const int first = n - w.top + 6;
    // The rows after a deleted one move up, so everything from n on is reprinted, plus one blank
    // to wipe the old last line. With top 1, n 5 and 9 stations left, rows 5 to 9 go to screen
    // rows 10 to 14 and the blank to 15.
    for (int r = n, row = first; r <= w.bottom + 1 && row <= 22; ++r, ++row) {
      if (row < 6) continue;
      s.PrintAt(
          row, 1,
          r <= db.station_count() ? Shown(db.position_line(r).view(), 80) : std::string(80, ' '),
          15);
    }
    const float h = float(s.char_height());
    const int up = int(core::IntFloor(db.pages().cursor_y / h));
    if (up >= 5) PlaceListCursor(env, Page::kPosits, up);
  }
  env.state().last_command.clear();
  // The flag read before the command ran is put back now. After a deletion this is left out, since
  // n may be another station or lie past the end.
  if (!deleted && n <= db.station_count()) {
    db.position_line(n).SetAt(position::kFlag.column, flag);
    ReprintPositsRow(env, n);
  }
}

void LListCommands(Env& env) {
  Database& db = env.db();
  const int s =
      RowUnderCursor(db.pages().cursor_y, db.pages().lists.top, env.screen().char_height());
  if (s < 0 || s > db.status_count()) return;
  db.set_current_status_row(s);
  const std::string call(db.status_line(s).Get(status::kCall));
  const int p = db.FindStation(call);
  if (p >= 0) HookedInfo(env, p);
  const std::string key =
      env.frame().Menu("L-LIST HOOKED COMMANDS:   All packets,  Create posit,  Delete,  HOMEmap");
  const bool home = key == "H" || key == platform::Extended(platform::scan::kHome);
  if (key == "D" && s > 0) {
    db.DeleteStatus(s);
    Page page = Page::kLsl;
    ListPageShown(env, page);
    const float y = db.pages().cursor_y;
    DrawPage(env, page);
    const float h = float(env.screen().char_height());
    const int row = int(core::IntFloor(y / h));
    if (row >= 5) PlaceListCursor(env, page, row);
  } else if (home && p >= 0) {
    HomeOnStation(env, p);
  } else if (key == "A") {
    if (p >= 0) db.set_hooked_station(p);
    DrawPage(env, Page::kAll);
  } else if (key == "C") {
    if (p >= 0) {
      HomeOnStation(env, p);
    } else if (!core::Trim(call).empty()) {
      // A station heard without a position gets a row of its own, the call padded to 10 with the
      // template behind it. It is hooked at once, so MoveHooked can then give it a place.
      const int row = db.AddStation(call);
      db.position_line(row).Assign(core::Pad(call, 10) + std::string(position::kNewRowTemplate));
      maps::DrawMap(env.maps());
      db.set_hooked_station(row);
      HookedInfo(env, row);
    }
  }
  // Cleared only now because HomeOnStation reads it.
  env.state().last_command.clear();
  env.frame().ClearBottomLine();
}

void ActOnSelection(Env& env) {
  switch (env.state().display_mode) {
    case core::DisplayMode::kMap:
      PickAtCursor(env);
      break;
    case core::DisplayMode::kPosits:
      StationCommands(env);
      break;
    case core::DisplayMode::kLsl:
    case core::DisplayMode::kLsh:
    case core::DisplayMode::kLsd:
      LListCommands(env);
      break;
    default:
      return;
  }
}

void DeleteHooked(Env& env) {
  Database& db = env.db();
  const int row = db.hooked_station();
  if (row < 0 || row > db.station_count()) return;
  if (row > 0) DeleteRow(env, row);
  db.set_hooked_station(-1);
  EraseHookCircle(env);
  maps::DrawMap(env.maps());
}

void MoveHooked(Env& env) {
  Database& db = env.db();
  const int row = db.hooked_station();
  if (row < 0 || row > db.station_count()) return;
  db.set_current_row(row);
  MoveAndEdit(env, row, env.map_view().cursor_text());
}

void GoToTracked(Env& env) {
  Page page;
  if (ListPageShown(env, page)) {
    PageKey(env, "G");
    return;
  }
  Database& db = env.db();
  int row = -1;
  // Searches downward and stops at the first T, so the highest-numbered one wins; row 0 is not
  // looked at.
  for (int r = db.station_count(); r >= 1 && row < 0; --r)
    if (db.position_line(r).At(position::kFlag.column) == 'T') row = r;
  if (row < 0) return;
  maps::MapView& view = env.map_view();
  db.set_current_row(row);
  db.set_hooked_station(row);
  const stations::RowPlace p = db.place(row);
  if (OnMap(env) && (p.latitude != 0 || p.longitude != 0)) {
    const MapPlace place = PlaceNow(view);
    // The view is set here because HomeOnStation does not recentre after G. A range of 100 becomes
    // 32 and one of 8 stays.
    view.SetView(p.latitude, p.longitude, std::min(place.range, 32.0f));
    maps::DrawMap(env.maps());
  }
  HookedInfo(env, row);
}

void ShowAlarmStation(Env& env) {
  Database& db = env.db();
  const int row = db.alarm_row();
  if (row < 0 || row > db.station_count()) return;
  db.set_current_row(row);
  HomeOnStation(env, row);
}

void ShowNextWeatherStation(Env& env) {
  const int row = features::NextWeatherStation(env.features());
  if (row >= 0) HookedInfo(env, row);
}

// Only the answer Y keeps an own object, as killed; any other answer deletes it like a plain row.
// Callers therefore cannot count on the row being gone, and they check for row 0 themselves, as it
// is not refused here.
void DeleteRow(Env& env, int row) {
  Database& db = env.db();
  if (db.OwnObjectOnAir(row)) {
    // An own object still on the air: it may stay and go out as killed, so that the other
    // stations remove it from their screens too.
    if (env.frame().Menu("KILL from everyone elses screen too (Y/N) [N]") == "Y") {
      db.KillObject(row, env.platform().clock().Timer());
      return;
    }
  }
  db.DeleteStation(row);
}

MapPlace PlaceNow(const maps::MapView& view) {
  return {view.centre_lat(), view.centre_lon(), view.range(), view.cursor_lat(), view.cursor_lon()};
}

bool MapPoint(Env& env, float lat, float lon, int& x, int& y) {
  const maps::MapView& view = env.map_view();
  float fx = view.Xval(lon), fy = view.Yval(lat);
  view.Bend(fx, fy);
  // Written as a negated range test so that a NaN coordinate fails it too. When false is returned,
  // x and y are left as they were.
  if (!(fx >= 0 && fx < platform::Screen::kWidth && fy >= 0 && fy < env.screen().height()))
    return false;
  x = int(fx);
  y = int(fy);
  return true;
}

bool GridSquarePosition(std::string_view locator, std::string& position_text) {
  const decode::GridResult g = decode::parseGdSq("[" + std::string(locator), 0, "         ");
  if (!g.valid()) return false;
  position_text = std::string(core::View(g.text));
  return true;
}

void QueueOneShotPacket(Env& env, std::string_view text, int repeat) {
  env.scheduler().one_shot_packet = text;
  env.scheduler().one_shot_repeat = repeat;
}

void OwnPositionDueNow(Env& env, float interval_s) {
  env.scheduler().position_due_time = env.Now();
  env.settings().position_interval_s = interval_s;
}

void OwnStatusDueNow(Env& env, float interval_s) {
  env.scheduler().status_due_time = env.Now();
  env.settings().status_interval_s = interval_s;
}

int MessageLinesShown(Env& env) {
  const messages::Store& store = env.messages().store();
  return store.incoming_count() + store.outgoing_count();
}

}  // namespace lists
