// Picking stations out of the database: the JUST display filters with their listing and
// notice, Find by call or grid square, and the query sent to the area or to one station.
#include <string>

#include "core/basic.h"
#include "core/frame.h"
#include "lists/commands.h"
#include "lists/pages.h"
#include "lists/station_commands.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "symbols/classify.h"
#include "symbols/picker.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"

namespace lists {

namespace {

// Target value for no printing; JustMenu starts with it and ListSelection tests for it.
constexpr std::string_view kNoPrint = "O";
constexpr std::string_view kPrinter = "LPT1";

// The display filter station plotting applies: whether it is on, and its mode.
void ReadFilter(Env& env, bool& on, std::string& mode) {
  // Both helpers work on the one filter that plotting holds, so a change written here also governs
  // the next map drawing.
  const symbols::DisplayFilter& f = env.plot().symbols().display_filter();
  on = f.on;
  mode = f.mode;
}
void WriteFilter(Env& env, bool on, std::string_view mode) {
  symbols::DisplayFilter& f = env.plot().symbols().display_filter();
  f.on = on;
  f.mode = mode;
}

// The listing of the selected rows on the POSITS page, and into the print target.
void ListSelection(Env& env, const std::string& target) {
  Database& db = env.db();
  platform::Screen& s = env.screen();
  // The ordinary page is drawn first for its surroundings; its title and the rows from 6 down are
  // then replaced by the selection.
  DrawPage(env, Page::kPosits);
  db.pages().posits_just = true;
  s.PrintAt(2, 3, core::Pad(" POSITS-J ", 40), 15);
  const int last_row = s.text_rows() - 2;
  for (int r = 6; r <= last_row; ++r) s.ClearText(r, 1, 80);

  const bool printing = target != kNoPrint;
  // An earlier file of that name goes first, so that the listing starts afresh; the printer is no
  // file to remove.
  if (printing && target != kPrinter) env.platform().files().Remove(target);
  bool on = false;
  std::string mode;
  ReadFilter(env, on, mode);
  int row = 6;
  // Row 0, the own station, is part of the listing, and with the filter off every row passes.
  for (int r = 0; r <= db.station_count(); ++r) {
    const Line& line = db.position_line(r);
    const char table = line.At(position::kSymbolTable.column);
    const char code = line.At(position::kSymbolCode.column);
    if (on && !symbols::ClassifySymbol(table, code, mode, 15)) continue;
    // The screen holds what fits above the legend; the target gets every row.
    if (row <= last_row) {
      std::string text = core::Pad(line.view(), 80);
      for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
      // The blanks for control characters are for the screen only; the target below receives the
      // row's own text without trailing blanks.
      s.PrintAt(row++, 1, text, 15);
    }
    // A failed print ends the listing, including the rows still to come on the screen.
    if (printing && !env.platform().PrintLine(target, core::RTrim(line.view()))) break;
  }
  env.frame().Show(core::Region::kSwitch, " Just the selected station or object types are shown...",
                   14);
}

// Characters of `text` from column 1 up to n, upper-cased, equal to `prefix`.
bool PrefixMatches(std::string_view text, std::string_view prefix) {
  // The prefix must already be upper case. "AB1" matches "ab1cd", while a text shorter than the
  // prefix cannot match.
  return core::Upper(core::Left(text, int(prefix.size()))) == prefix;
}

}  // namespace

// Chooses the filter and then shows its effect. Print only sets the target and asks again, so it
// combines with whichever selection follows; a key without a branch leaves the filter off.
void JustMenu(Env& env) {
  core::Frame& frame = env.frame();
  std::string target(kNoPrint);
  bool on = false;
  std::string mode;
  ReadFilter(env, on, mode);
  std::string key;
  for (;;) {
    // The filter is off while the menu waits, but its mode stays stored and in `mode`, which is
    // what lets Spcl bring it back.
    on = false;
    WriteFilter(env, on, mode);
    key = frame.Menu("JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX");
    if (key != "P") break;
    std::string answer = frame.Ask("Print to <filename> or [LPT1]");
    target = answer.empty() ? std::string(kPrinter) : answer;
  }
  if (key == "A") {
    mode.clear();
  } else if (key == "C") {
    on = true;
    env.state().last_command = "*";
  } else if (key == "S") {
    // The mode is left as it was read, so the previous selection applies again.
    on = true;
  } else if (key == "O") {
    const std::string pair = symbols::PickSymbol(env.plot(), "");
    // Anything but a two-character pair means no symbol was picked, and the filter stays off.
    if (pair.size() == 2) {
      on = true;
      mode = pair;
    }
  } else if (key == "D" || key == "L" || key == "M" || key == "W" || key == "N") {
    on = true;
    // Class modes have three characters, as "DoW" for WX, and a picked symbol has two;
    // ShowFilterNotice tells them apart by that length.
    mode = "Do" + key;
    if (key == "L") env.state().fade = true;
  }
  WriteFilter(env, on, mode);
  // A print target leads to the POSITS listing even from the map, since the listing is what writes
  // to it.
  if (target != kNoPrint || env.state().display_mode == core::DisplayMode::kPosits) {
    ListSelection(env, target);
  } else {
    maps::DrawMap(env.maps());
  }
}

void ShowFilterNotice(Env& env) {
  bool on = false;
  std::string mode;
  ReadFilter(env, on, mode);
  if (!on) return;
  core::Frame& frame = env.frame();
  if (mode == "DoL") {
    frame.Show(core::Region::kTop, "ONLY LATEST  (within 2 hrs)", 14);
  } else if (mode == "DoM") {
    frame.Show(core::Region::kTop, "ONLY Mobiles", 14);
  } else if (mode == "DoW") {
    frame.Show(core::Region::kTop, "ONLY WEATHER Symbols", 14);
  } else if (mode == "DoN" || mode == "DoB") {
    // NonQTH selects weather and mobile symbols together.
    frame.Show(core::Region::kTop, "Only Mobiles and WX", 14);
  } else {
    frame.Show(core::Region::kTop, "Displaying Just     Symbols", 14);
    // A class name is no symbol: only a picked pair is drawn into the gap.
    if (mode.size() == 2) symbols::DrawSymbolAt(env.plot(), mode[0], mode[1], 276, 8, 15);
  }
}

// Looks the text up and sets the current rows or the view, but leaves drawing the page or map to
// FindCommand, which acts on the result. `cursor_row` is meaningful for the list results only.
FindResult FindStationByText(Env& env, int& cursor_row) {
  Database& db = env.db();
  maps::MapView& view = env.map_view();
  const std::string text = core::Upper(env.frame().Ask("Enter CALLSIGN or [GridSquare"));
  cursor_row = 4;
  // A blank answer returns before the current rows are touched, so the earlier selection survives.
  if (core::Trim(text).empty()) return FindResult::kNoAnswer;
  FindResult result = FindResult::kNone;
  const bool map_shown = env.state().display_mode == core::DisplayMode::kMap;

  if (text[0] == '[') {
    std::string position;
    // A grid square that cannot be read leaves the result at kNone and ends in the not-found
    // message.
    if (GridSquarePosition(core::Mid(text, 2), position)) {
      Line line;
      // The position goes through a temporary row so that the ordinary row parser turns it into
      // degrees.
      line.Set(position::kPosition, position);
      const ParsedPosition p = ParsePositionLine(line);
      float range = PlaceNow(view).range;
      // The range ends up at 64 or within 128 to 512: 100 becomes 64, 200 stays, 1000 becomes 512.
      if (range < 128) range = 64;
      if (range > 512) range = 512;
      view.SetView(p.latitude, p.longitude, range);
      result = FindResult::kGrid;
    }
  } else {
    // -1 means no match. The searches start at row 1, so the own station is not found, and they
    // run to the end, so the last matching row wins.
    int status_row = -1, row = -1;
    for (int r = 1; r <= db.status_count(); ++r)
      if (PrefixMatches(db.status_line(r).view(), text)) status_row = r;
    for (int r = 1; r <= db.station_count(); ++r)
      if (PrefixMatches(db.position_line(r).view(), text)) row = r;
    db.set_current_status_row(status_row);
    db.set_current_row(row);
    if (!map_shown) {
      const core::DisplayMode mode = env.state().display_mode;
      // On the POSITS page a position row is preferred; on other pages a status row is, and a
      // position row is used only when there is none.
      if (row >= 0 && (mode == core::DisplayMode::kPosits || status_row < 0)) {
        PageWindow& w = db.pages().posits;
        // Pages hold 16 rows: row 37 gives top 32 and cursor row 37 - 32 + 5 = 10.
        w.top = 16 * (row / 16);
        result = FindResult::kPosits;
        cursor_row = row - w.top + 5;
      } else if (status_row >= 0) {
        PageWindow& w = db.pages().lists;
        w.top = 16 * (status_row / 16);
        // The LSH or LSD page stays in use when it is showing; from elsewhere the LSL page opens.
        result = mode == core::DisplayMode::kLsh   ? FindResult::kLsh
                 : mode == core::DisplayMode::kLsd ? FindResult::kLsd
                                                   : FindResult::kLsl;
        cursor_row = status_row - w.top + 5;
      }
    } else if (row >= 0) {
      result = FindResult::kHooked;
      env.state().last_command = " ";
    } else if (status_row >= 0) {
      // A station with a status row but no position row cannot be placed on the map, so its call
      // and heard summary are shown instead.
      result = FindResult::kHeardOnly;
      platform::Screen& s = env.screen();
      const std::string call(db.status_line(status_row).Get(status::kCall));
      s.PrintAt(s.text_rows() - 3, 1, " CALL:  " + call + std::string(24, ' '), 15);
      HeardSummary(env, status_row);
    }
  }
  if (cursor_row < 4 || cursor_row > 24) cursor_row = 4;
  // A failed grid search has not touched the current rows, so they are cleared here for both kinds
  // of search.
  if (result == FindResult::kNone) {
    db.set_current_row(-1);
    db.set_current_status_row(-1);
    env.frame().Show(core::Region::kPrompt, "STATION " + text + " NOT FOUND!", 12);
    env.frame().Alert(core::AlertKind::kBeep);
  }
  return result;
}

void FindCommand(Env& env) {
  Database& db = env.db();
  maps::MapView& view = env.map_view();
  int cursor_row = 4;
  const FindResult result = FindStationByText(env, cursor_row);
  switch (result) {
    case FindResult::kLsl:
    case FindResult::kLsh:
    case FindResult::kLsd:
    case FindResult::kPosits: {
      const Page page = result == FindResult::kPosits ? Page::kPosits
                        : result == FindResult::kLsh  ? Page::kLsh
                        : result == FindResult::kLsd  ? Page::kLsd
                                                      : Page::kLsl;
      DrawPage(env, page);
      PlaceListCursor(env, page, cursor_row + 1);
      if (page == Page::kPosits)
        StationCommands(env);
      else
        LListCommands(env);
      break;
    }
    case FindResult::kHooked: {
      // The station is hooked, and the map moves to it when it has a position.
      const int row = db.current_row();
      db.set_hooked_station(row);
      const stations::RowPlace p = db.place(row);
      // Latitude and longitude both zero mean no known position: the map stays, but the station's
      // details still appear.
      if (p.latitude != 0 || p.longitude != 0) {
        view.SetView(p.latitude, p.longitude, PlaceNow(view).range);
        maps::DrawMap(env.maps());
      }
      HookedInfo(env, row);
      break;
    }
    case FindResult::kGrid:
      // The view was already moved during the search; the map is drawn first and the grid squares
      // go over it.
      maps::DrawMap(env.maps());
      view.GridSquares();
      break;
    default:
      break;
  }
}

void SendQuery(Env& env) {
  Database& db = env.db();
  maps::MapView& view = env.map_view();
  core::Frame& frame = env.frame();
  HeardCounts& counts = db.query_counts();
  // The count is kept as a character, read unsigned so that high values are not negative. Values
  // below 32 become 33, others rise by one and stop at 126.
  const int heard = static_cast<unsigned char>(counts.At(1));
  counts.SetAt(1, char(heard < 32 ? 33 : std::min(heard + 1, 126)));

  const float default_radius = env.settings().hf_mode ? 4096 : 64;
  const std::string answer =
      frame.Ask("Enter Query radius in miles (" + core::NumText(default_radius) + ") or Callsign");
  // Esc sends nothing (Enter sends the query of the proposed radius).
  if (frame.cancelled()) return;
  const int n = int(answer.size());
  const double value = core::Val(answer);
  std::string packet;
  // Tells a radius from a callsign by comparing length with value. "64" has 2 characters and 10 <=
  // 64, so it is a radius; "AB1CD" has 5 and value 0, and 40 > 0 makes it a call.
  if (answer.empty() || 10.0 * n - 10 <= value) {
    const float radius = answer.empty() ? default_radius : float(value);
    const MapPlace place = PlaceNow(view);
    // West is positive inside the program, so the longitude changes sign for the packet. Both
    // numbers are cut to length, not rounded.
    packet = "?VEXO?" + std::string(core::Left(core::NumText(place.cursor_lat), 6)) + "," +
             std::string(core::Left(core::NumText(-place.cursor_lon) + "  ", 7)) + "," +
             core::NumText(radius);
  } else {
    const std::string key =
        frame.Menu("Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status");
    // All has no branch below and goes out as "?".
    std::string letter = "?";
    if (key == "P" || key == "M" || key == "O" || key == "S" || key == "D") {
      letter = key;
    } else if (key == "H") {
      const std::string other =
          core::Upper(core::Trim(frame.Ask("Enter station or object to query " + answer + " for")));
      // A query about nobody is not sent.
      if (other.empty()) return;
      letter = "H " + other;
    }
    // The call is padded to nine characters before the colon: a posit query to AB1CD reads "AB1CD
    // :?VEXOP".
    packet = core::Pad(answer, 9) + ":?VEXO" + letter;
  }
  QueueOneShotPacket(env, packet, 1);
}

}  // namespace lists
