/*
 * Draws the full-screen list pages from the database and handles paging, cursor movement and row
 * picking on them. A key enters at ListPageKey, which shifts the window, moves the cursor, or
 * makes the row under the cursor current and may pass on to ActOnSelection. DrawPage bounds the
 * window, repaints the screen and records the display mode, which ListPageShown and RefreshRow
 * later read to learn what is up. Window tops, the cursor height and the pixels under the cursor
 * are kept in the database's page state. The cursor circle has to be hidden before it moves or a
 * row beneath it is reprinted, then shown again.
 */
#include "lists/pages.h"

#include <algorithm>
#include <array>

#include "core/basic.h"
#include "core/frame.h"
#include "lists/env.h"
#include "lists/station_commands.h"

namespace lists {

namespace {

constexpr int kFirstListRow = 6;  // screen row of the first list row
constexpr int kLastListRow = 22;  // the last screen row a list row may take
// Both ends are included, so a full window is 17 rows and fills screen rows 6 to 22.
constexpr int kWindowRows = 16;   // a window shows rows t..t+16
// One less than the 17 rows shown, so neighbouring windows share a row: 0..16, then 16..32.
constexpr int kPageStep = 16;
constexpr int kTitleColour = 15;
constexpr int kHeaderColour = 14;
constexpr int kRowColour = 15;
constexpr int kCursorColour = 14;

constexpr std::string_view kStatusDashes =
    "--------- ------ ---------------------------------------------------------------";
constexpr std::string_view kHeardDashes =
    "--------- ----------------------------------------------------------------------";
constexpr std::string_view kPositsRuler =
    "---------B-------z--------T---------$--- --- -----------------------------------";
static_assert(kStatusDashes.size() == 80 && kHeardDashes.size() == 80 && kPositsRuler.size() == 80);

// The display mode each list page is shown under.
core::DisplayMode ModeOf(Page page) {
  switch (page) {
    case Page::kPosits:
      return core::DisplayMode::kPosits;
    case Page::kLsl:
      return core::DisplayMode::kLsl;
    case Page::kLsh:
      return core::DisplayMode::kLsh;
    case Page::kLsd:
      return core::DisplayMode::kLsd;
    case Page::kAll:
      return core::DisplayMode::kAll;
  }
  return core::DisplayMode::kOther;
}

// The frame colour. POSITS has two, so the frame shows the filter state along with the title text.
int PageColour(Env& env, Page page) {
  switch (page) {
    case Page::kLsl:
      return 2;
    case Page::kLsh:
      return 4;
    case Page::kLsd:
      return 6;
    case Page::kPosits:
      return env.state().position_filter ? 1 : 3;
    case Page::kAll:
      return 12;
  }
  return 7;
}

bool IsListsPage(Page page) {
  return page == Page::kLsl || page == Page::kLsh || page == Page::kLsd;
}

// LSL, LSH and LSD share one window, so the paging position carries over between them. The
// reference lets callers change the stored top.
PageWindow& WindowOf(Database& db, Page page) {
  if (page == Page::kPosits) return db.pages().posits;
  if (page == Page::kAll) return db.pages().all;
  return db.pages().lists;
}

// The number of the last row, not a size: the windows run over rows 0..count inclusive.
int CountOf(Database& db, Page page) {
  if (page == Page::kPosits) return db.station_count();
  if (page == Page::kAll) return db.all_count();
  return db.status_count();
}

// A box around text on one screen row, from column `column` over `width` columns.
void BoxRow(platform::Screen& s, int row, int column, int width, int colour) {
  const int h = s.char_height();
  s.Box((column - 1) * 8, (row - 1) * h, (column - 1 + width) * 8 - 1, row * h - 1, colour);
}

void Print(platform::Screen& s, int row, int column, std::string_view text, int colour) {
  s.PrintAt(row, column, text, colour);
}

// The LSD form of a digi line: the direct mark and call in 10 columns, then the header from
// its ">" on.
std::string DigiRow(const Line& digi) {
  std::string_view v = digi.view();
  int f = core::Instr(v, ">");
  // Without a ">" there is no header to split off, and the row comes out blank.
  if (f == 0) return std::string();
  // Instr counts from 1, so f - 1 is the length of the part before the ">". For "ABC>XYZ" f is 4:
  // "ABC" is padded to 10 columns and ">XYZ" follows in column 11.
  std::string row = core::Pad(core::Left(v, f - 1), 10);
  row += core::RTrim(core::Mid(v, f, 70));
  return row;
}

std::string HeardRow(const Database& db, int r) {
  return std::string(db.status_line(r).Get(1, 10)) + FormatCounts(db.heard_counts(r));
}

}  // namespace

// Paging past either end relies on this reset. With count 40, top 32 gives rows 32..40, the next
// step to 48 goes back to 0, and a step up from 0 to -16 also lands on 0. A top equal to count is
// kept and shows that one row.
void PlaceWindow(PageWindow& window, int count) {
  if (window.top > count || window.top < 0) window.top = 0;
  window.bottom = std::min(window.top + kWindowRows, count);
}

std::string PageIndicator(int top, int count) {
  if (count <= kWindowRows) return std::string();
  // Top 16 gives floor(30 / 16) + 1 = 2, and count 40 gives floor(2.5) + 1 = 3, hence "Pg 2 of 3
  // ". Count 32 also gives 3, since row 32 needs a third window.
  return "Pg" + core::NumText(double(core::IntFloor((top + 14) / 16.0) + 1)) + " of" +
         core::NumText(double(core::IntFloor(count / 16.0) + 1)) + " ";
}

std::string FormatCounts(const HeardCounts& counts) {
  std::string out;
  out.reserve(3 * kHours);
  for (int c = 1; c <= kHours; ++c) {
    // A count is stored as a character 32 above its value, so a blank means zero. The unsigned
    // cast matters where char is signed: counts from 96 up would otherwise turn negative and print
    // as none.
    int n = static_cast<unsigned char>(counts.At(c)) - 32;
    if (n > 0) {
      // Only the last two digits fit the column: 7 prints as " 7", 105 as "05".
      out += core::PadLeft(core::Right(std::to_string(n), 2), 2);
    } else {
      out += " .";
    }
    out += ' ';
  }
  return out;
}

// The page argument is written only on a match; on false it keeps the caller's value.
bool ListPageShown(Env& env, Page& page) {
  const core::DisplayMode mode = env.state().display_mode;
  for (Page p : {Page::kPosits, Page::kLsl, Page::kLsh, Page::kLsd, Page::kAll}) {
    if (mode == ModeOf(p)) {
      page = p;
      return true;
    }
  }
  return false;
}

void DrawPage(Env& env, Page page) {
  Database& db = env.db();
  platform::Screen& s = env.screen();
  const int colour = PageColour(env, page);
  const int rows = s.text_rows();
  const int h = s.char_height();
  const std::string utc = env.state().utc_stamp;

  env.frame().ClearScreen();
  env.state().display_mode = ModeOf(page);
  s.Box(0, 0, platform::Screen::kWidth - 1, int(2.3 * h), colour);

  PageWindow& window = WindowOf(db, page);
  const int count = CountOf(db, page);
  // This has to come before top and bottom are read: StepWindow changes the top without checking
  // it, and the list may have shrunk since the last draw.
  PlaceWindow(window, count);
  const int t = window.top, b = window.bottom;

  // Title and headers.
  switch (page) {
    case Page::kLsl:
      Print(s, 2, 5, " LATEST STATUS PACKET from each station ", kTitleColour);
      Print(s, 4, 1, "CALL/NAME RECVED @" + utc + " STATUS TEXT ", kHeaderColour);
      Print(s, 5, 1, kStatusDashes, kHeaderColour);
      break;
    case Page::kLsh:
      Print(s, 2, 5, " HEARD @" + utc + " (per hr for last 23 hrs) ", kTitleColour);
      Print(s, 2, 60, " Use F1 for HELP ", kTitleColour);
      Print(s, 4, 1, "Time(Hrs) " + FormatCounts(db.hour_labels()), kHeaderColour);
      Print(s, 5, 1, kHeardDashes, kHeaderColour);
      break;
    case Page::kLsd:
      Print(s, 2, 5, " DIGIPEATERS USED (raw packet headers) ", kTitleColour);
      Print(s, 4, 1,
            "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)",
            kHeaderColour);
      Print(s, 5, 1, std::string(80, '-'), kHeaderColour);
      break;
    case Page::kPosits:
      Print(s, 2, 3,
            env.state().position_filter ? " P-Filter=30 ft and all WX/DF data will be saved "
                                        : " POSITIONS  (80 yard Pos filter is on)  ",
            kTitleColour);
      Print(s, 2, 52, "Use J cmd for symbol groups", kTitleColour);
      Print(s, 4, 1, "CALL/NAME @" + utc + "  LAT      LONG    CSE SPD Comments ", kHeaderColour);
      Print(s, 5, 1, kPositsRuler, kHeaderColour);
      break;
    case Page::kAll:
      Print(s, 2, 4, " ALL NEW STATUS, MSGS and BLTNS Chronologically", kTitleColour);
      Print(s, 4, 1, "CALL/NAME RECVED @" + utc + " STATUS TEXT ", kHeaderColour);
      Print(s, 5, 1, kStatusDashes, kHeaderColour);
      // The notice overprints part of the header just drawn, so it has to come after it. The beep
      // sounds at each redraw of the page, paging included.
      if (!env.settings().log) {
        env.frame().Alert(core::AlertKind::kBeep);
        Print(s, 4, 33, "[ LOG is off.  This will NOT be saved to disk ]", 12);
      }
      break;
  }

  const int hooked = db.hooked_station();
  // Row 0 is a valid hooked station; a negative number means this branch is not taken.
  if (page == Page::kAll && hooked >= 0 && hooked <= db.station_count()) {
    // Only the entries of the hooked station.
    const std::string_view call = db.position_line(hooked).Get(position::kCall);
    s.Box(0, 0, platform::Screen::kWidth - 1, int(2.3 * h), 10);
    Print(s, 2, 21, "ONLY FROM THE STATION " + std::string(call), 10);
    int row = kFirstListRow;
    // This scan starts at row 1 and ignores the window top, so paging does not change what it
    // shows. It ends above the last two screen rows: with 25 text rows, matches fill rows 6 to 23
    // and later ones are left off.
    for (int r = 1; r <= db.all_count() && row < rows - 1; ++r) {
      if (db.all_line(r).Get(status::kCall) == call) {
        Print(s, row++, 1, core::RTrim(db.all_line(r).view()), kRowColour);
      }
    }
    if (row < rows - 1) Print(s, row, 1, std::string(80, ' '), kRowColour);
  } else {
    std::string indicator = PageIndicator(t, count);
    if (!indicator.empty()) Print(s, 5, 71, indicator, kHeaderColour);
    int row = kFirstListRow;
    int first = t;
    // The query counts take the place of row 0 in the first window. Starting at 1 keeps row r on
    // screen row 6 + r, which RowAtCursor depends on.
    if (page == Page::kLsh && t == 0) {
      Print(s, row++, 1, "QUERIES   " + FormatCounts(db.query_counts()), kRowColour);
      first = 1;
    }
    for (int r = first; r <= b; ++r) {
      std::string text;
      switch (page) {
        case Page::kPosits:
          text = db.position_line(r).str();
          break;
        case Page::kLsl:
          text = db.status_line(r).str();
          break;
        case Page::kLsh:
          text = HeardRow(db, r);
          break;
        case Page::kLsd:
          text = DigiRow(db.digi_line(r));
          break;
        case Page::kAll:
          text = db.all_line(r).str();
          break;
      }
      Print(s, row++, 1, core::Pad(text, 80), kRowColour);
    }
    // Follows the final row of the list with a blank line. After a full window this is screen row
    // 23.
    if (b == count) Print(s, row, 1, std::string(80, ' '), kRowColour);
  }

  // Printed after the rows because the blank line above can fall on row 23 and would wipe this
  // text.
  if (page == Page::kLsh) {
    Print(s, 23, 61, "ID's this Hour:" + core::NumText(db.id_count()), kHeaderColour);
  }
  if (page == Page::kPosits) {
    const std::string legend =
        " @ VEXO, / TNC, ! Fixed, * Obj, + Uplink, S Special, A Alarm, T Track, - Killed";
    Print(s, rows - 1, 1, legend, 11);
    BoxRow(s, rows - 1, 1, int(legend.size()), 11);
  }

  const std::string hint = " Move cursor down and hit ENTER for more options. ";
  Print(s, rows, 1, hint, colour);
  BoxRow(s, rows, 1, int(hint.size()), colour);
  if (page == Page::kPosits) {
    // A number printed after a text keeps its print form's trailing blank too.
    const std::string track =
        " Track Mem" + core::NumText(double(core::IntFloor(db.track_count() / 2.0))) + " % ";
    Print(s, rows, 65, track, 11);
    BoxRow(s, rows, 65, int(track.size()), 11);
  }
  // The rule runs through the middle of screen row 23, just under the last list row, and is drawn
  // only on screens with more than 25 rows.
  if (rows > 25) {
    const int y = int(22.5 * h);
    s.Line(0, y, platform::Screen::kWidth - 1, y, colour);
  }

  // The middle of screen row 5, one above the list, so the first Down lands on the first list row.
  // In the first window RowAtCursor gives -1 here, which PickRow rejects.
  db.pages().cursor_y = 4.5f * float(h);
  db.pages().drawn_cursor.shown = false;  // the cleared page holds no cursor
  db.pages().posits_just = false;
}

namespace {

// Pixel x positions for the circle's centre, not text columns: 75 falls within text column 10.
int CursorColumn(Page page) {
  switch (page) {
    case Page::kLsl:
      return 131;
    case Page::kLsh:
      return 76;
    case Page::kPosits:
      return 75;
    default:
      return 131;
  }
}

// The row under the list cursor on a page whose window starts at `top`.
int RowAtCursor(Env& env, int top) {
  const float h = float(env.screen().char_height());
  return int(core::RoundHalfEven((env.db().pages().cursor_y - 5.5f * h) / h)) + top;
}

// A row outside the list is ignored, as is any pick on the ALL page. On the status pages row 0
// becomes current but triggers no action.
void PickRow(Env& env, Page page) {
  Database& db = env.db();
  const int r = RowAtCursor(env, WindowOf(db, page).top);
  if (page == Page::kPosits) {
    if (r < 0 || r > db.station_count()) return;
    db.set_current_row(r);
    ActOnSelection(env);
  } else if (IsListsPage(page)) {
    if (r < 0 || r > db.status_count()) return;
    db.set_current_status_row(r);
    // A status row can belong to a call with no position entry. The row still becomes current, but
    // the action runs only if the station is found.
    if (r > 0 && db.FindStation(db.status_line(r).Get(status::kCall)) >= 0) ActOnSelection(env);
  }
}

void StepWindow(Env& env, Page page, int step) {
  // The top may leave the valid range here; DrawPage brings it back through PlaceWindow before
  // using it. The redraw also returns the cursor to its place above the list.
  WindowOf(env.db(), page).top += step;
  DrawPage(env, page);
}

using DrawnCursor = PageWindows::DrawnCursor;
constexpr int kCursorRadius = DrawnCursor::kSide / 2;

// Draw the cursor circle, keeping the pixels it covers.
void ShowCursor(platform::Screen& s, DrawnCursor& c, int x, int y) {
  const int left = x - kCursorRadius, top = y - kCursorRadius;
  for (int j = 0; j < DrawnCursor::kSide; ++j)
    for (int i = 0; i < DrawnCursor::kSide; ++i)
      c.under[j * DrawnCursor::kSide + i] = uint8_t(s.Point(left + i, top + j) & 15);
  s.Circle(x, y, kCursorRadius, kCursorColour);
  // This second reading, taken after drawing, tells HideCursor which pixels the circle changed and
  // what they looked like.
  for (int j = 0; j < DrawnCursor::kSide; ++j)
    for (int i = 0; i < DrawnCursor::kSide; ++i)
      c.over[j * DrawnCursor::kSide + i] = uint8_t(s.Point(left + i, top + j) & 15);
  c.x = x;
  c.y = y;
  c.shown = true;
}

// Take the cursor circle away: each pixel it changed gets back what it covered, unless
// something was drawn there since (that stays).
void HideCursor(platform::Screen& s, DrawnCursor& c) {
  if (!c.shown) return;
  c.shown = false;
  const int left = c.x - kCursorRadius, top = c.y - kCursorRadius;
  for (int j = 0; j < DrawnCursor::kSide; ++j) {
    for (int i = 0; i < DrawnCursor::kSide; ++i) {
      const int k = j * DrawnCursor::kSide + i;
      // Pixels equal in both copies were not touched by the circle. One that no longer matches the
      // drawn copy was painted over since, and restoring it would damage the newer content.
      if (c.under[k] != c.over[k] && s.Point(left + i, top + j) == c.over[k])
        s.Pset(left + i, top + j, c.under[k]);
    }
  }
}

void MoveCursor(Env& env, Page page, int rows) {
  platform::Screen& s = env.screen();
  PageWindows& pages = env.db().pages();
  const float h = float(s.char_height());
  HideCursor(s, pages.drawn_cursor);
  pages.cursor_y += float(rows) * h;
  // The middle of the last list row is 21.5 * h, so one more Down gives 22.5 * h and turns the
  // page. Up from 4.5 * h turns it back. After a page turn no circle is visible until the cursor
  // moves again.
  if (pages.cursor_y > 22.0f * h) {
    StepWindow(env, page, kPageStep);
  } else if (pages.cursor_y < 4.5f * h) {
    StepWindow(env, page, -kPageStep);
  } else {
    ShowCursor(s, pages.drawn_cursor, CursorColumn(page), int(pages.cursor_y));
  }
}

}  // namespace

void PlaceListCursor(Env& env, Page page, int screen_row) {
  platform::Screen& s = env.screen();
  PageWindows& pages = env.db().pages();
  const float h = float(s.char_height());
  HideCursor(s, pages.drawn_cursor);
  // The middle of the given screen row: row 6 gives 5.5 * h, which RowAtCursor reads as the
  // window's top row. Unlike MoveCursor, this does not check the range or turn the page.
  pages.cursor_y = (float(screen_row) - 0.5f) * h;
  ShowCursor(s, pages.drawn_cursor, CursorColumn(page), int(pages.cursor_y));
}

// True means the key belongs to the page, even if it had no effect, such as a pick with the cursor
// off the list.
bool ListPageKey(Env& env, Page page, const platform::Key& key) {
  if (platform::IsExtended(key)) {
    switch (static_cast<uint8_t>(key[1])) {
      case platform::scan::kPgUp:
        StepWindow(env, page, -kPageStep);
        return true;
      case platform::scan::kPgDn:
        StepWindow(env, page, kPageStep);
        return true;
      case platform::scan::kHome:
        PickRow(env, page);
        return true;
      case platform::scan::kUp:
        MoveCursor(env, page, -1);
        return true;
      case platform::scan::kDown:
        MoveCursor(env, page, 1);
        return true;
      default:
        return false;
    }
  }
  // Also turns away an empty key before key[0] is read.
  if (key.size() != 1) return false;
  switch (key[0]) {
    case 'I':
    case 'i':
      StepWindow(env, page, -kPageStep);
      return true;
    case 'Q':
    case 'q':
      StepWindow(env, page, kPageStep);
      return true;
    case 'G':
    case 'g':
      PickRow(env, page);
      return true;
    default:
      return false;
  }
}

void RefreshRow(Env& env, const Line& line, RowKind kind) {
  Database& db = env.db();
  if (db.screen_output_suppressed()) return;
  const core::DisplayMode mode = env.state().display_mode;
  int r = -1, top = 0;
  bool on_page = false;
  if (kind == RowKind::kBcn && mode == core::DisplayMode::kLsl) {
    on_page = true;
    // The row number is the database's current row, not something found from the line, so the
    // caller has to make the changed row current first.
    r = db.current_status_row();
    top = db.pages().lists.top;
  } else if (kind == RowKind::kPos && mode == core::DisplayMode::kPosits) {
    on_page = true;
    r = db.current_row();
    top = db.pages().posits.top;
  }
  if (on_page) {
    // Only a row inside the window is printed: rows above it would land on the title and
    // headers, rows far below it on the message area.
    const int row = r - top + kFirstListRow;
    // Message lines grow upwards from row 23. With three shown this is 21, and rows from 21 down
    // are left alone.
    const int message_top = 24 - MessageLinesShown(env);
    if (r >= 0 && row >= kFirstListRow && row <= kLastListRow && row < message_top) {
      // The cursor is lifted while the row is printed, so that it still covers a row it kept.
      platform::Screen& s = env.screen();
      DrawnCursor& cursor = db.pages().drawn_cursor;
      // Copied first because HideCursor clears the flag. Showing the cursor again after the print
      // saves the new row's pixels as its background.
      const bool shown = cursor.shown;
      const int x = cursor.x, y = cursor.y;
      HideCursor(s, cursor);
      s.PrintAt(row, 1, line.view(), kRowColour);
      if (shown) ShowCursor(s, cursor, x, y);
    }
    // A row outside the window is dropped here and does not go to the message line either.
    return;
  }
  // The other list's page is up: its rows and the legend under them stay as they are.
  if (mode == core::DisplayMode::kView || mode == core::DisplayMode::kLsl ||
      mode == core::DisplayMode::kPosits)
    return;
  const bool bcn = kind == RowKind::kBcn;
  // " Bcn:" or " Pos:" and the row, made without allocating: this runs for every packet.
  std::array<char, 5 + 74> text;
  std::copy_n(bcn ? " Bcn:" : " Pos:", 5, text.data());
  const std::string_view row = line.Get(1, 74);
  std::copy_n(row.data(), row.size(), text.data() + 5);
  // The array is not initialised, so the view ends with the last character copied. It points into
  // this function's stack and is valid only until the function returns.
  env.frame().Show(core::Region::kSwitch, std::string_view(text.data(), 5 + row.size()),
                   bcn ? 10 : 11);
}

}  // namespace lists
