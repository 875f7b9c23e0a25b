// The pages of this subsystem: MSGS with the message area at the foot of the screen, the
// traffic page MAIL and its plot on the map, the bulletins page BLTNS, and the telemetry page
// with the own lines' definitions.
#include <array>
#include <cmath>
#include <span>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/commands.h"
#include "maps/map_view.h"
#include "messages/commands.h"
#include "messages/lines.h"
#include "messages/store.h"
#include "platform/screen.h"
#include "stations/database.h"

namespace messages {
namespace {

constexpr int kOutgoingColour = 14;
constexpr int kIncomingColour = 10;
constexpr int kHelpColour = 11;
constexpr int kTrafficColour = 11;
constexpr int kBulletinColour = 15;

// Print a text padded or cut to `width` columns.
void PrintPadded(platform::Screen& s, int row, int column, std::string_view text, int width,
                 int colour) {
  // The text is cut before it enters the 80-character buffer, so the width must not exceed 80. The
  // padding blanks wipe what a longer line left in the row.
  decode::FixedText<80> line(core::Left(text, width));
  line.resize(size_t(width));
  s.PrintAt(row, column, line.view(), colour);
}

// The two boxes of the message area for `in` incoming and `out` outgoing lines.
void AreaBoxes(platform::Screen& s, int rows, int h, int in, int out, int colour) {
  // Text rows count from 1 and pixels from 0, so this is the upper edge of row rows - 1 - in -
  // out. With 25 rows of 16 pixels, 3 incoming and 2 outgoing lines it is 18 * 16 = 288, the edge
  // of row 19.
  const int top = (rows - 2 - in - out) * h;
  s.Box(0, top, 639, rows * h - 1, colour);
  if (out > 0) s.Box(0, top, 639, top + out * h, colour);
}

void PageHelp(platform::Screen& s) {
  static constexpr std::string_view kHelp[] = {
      " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
      " Then msgs will be REJected.   Use S to send, E to erase your lines or K to kill",
      " old msgs.  Use F2 to reply to last message.   Use /XX after TO call to indicate",
      " which of your OPS-DIGI paths to use. To copy a msg, enter a single digit line#.",
      " Send immediate Bulletins to BLN# and Announcements to BLNA.  All msgs are saved",
      " on the ALL page and to the LOGS directory if LOG is on.    Msgs to LOG are also",
      " saved there but not transmitted.  If 1st msg is  to REPLY  then it will be sent",
      " in response to all incoming messages (like when U are gone for a long time).",
      "",
      " Lines to one station go out in sequence, one line at a time until it is acked.",
      " Some other programs send all lines in parallel, so that they arrive mixed.",
      "",
      " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.",
  };
  // The title box takes rows 1 to 3 and the help rows 4 to 16. On 25 rows, a message area of eight
  // or more lines is printed over its end.
  int row = 4;
  for (std::string_view line : kHelp) s.PrintAt(row++, 1, line, kHelpColour);
}

}  // namespace

void ShowMessages(Env& env) {
  Store& store = env.store();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  platform::Screen& s = env.screen();
  const int rows = dsp.text_rows, h = dsp.char_height;
  if (st.display_mode == core::DisplayMode::kView) {
    // The VIEW page keeps its packet lines; the box tells that a message line changed.
    s.Box(0, h * (rows - 3), 639, h * (rows - 2), 13);
    return;
  }
  const bool two_colour = dsp.screen_mode == platform::ScreenMode::kCga2;
  // The title and help are drawn only on entering the page; setting the mode here sends the next
  // call to the other branch. The two-colour screen keeps its page and gets just the area.
  // Clearing the screen removed the old boxes too, so the drawn counts return to zero.
  if (st.display_mode != core::DisplayMode::kMsgs && !two_colour) {
    env.frame().ClearScreen();
    st.display_mode = core::DisplayMode::kMsgs;
    s.Box(0, 0, 639, int(2.3 * h), 13);
    s.Box(16, h / 2, 8 * 30 + 7, int(1.8 * h), 5);
    s.PrintAt(2, 4, " ALL MESSAGES TO/FROM YOU ", 15);
    PageHelp(s);
    store.area_in_drawn = store.area_out_drawn = 0;
  } else {
    // Colour 0 takes the old boxes away, which needs the counts they were drawn with. With the new
    // counts the old edges would be left standing among the lines.
    AreaBoxes(s, rows, h, store.area_in_drawn, store.area_out_drawn, 0);
  }
  const int in = store.incoming_count(), out = store.outgoing_count();
  // One row counter runs through both loops, own lines first. With 25 rows, 2 outgoing and 3
  // incoming lines they take rows 19 to 20 and 21 to 23. Lines that would fall above the screen
  // are skipped but still counted, so the others keep their places.
  int row = rows - 1 - in - out;
  for (int i = 1; i <= out; ++i, ++row) {
    if (row >= 1)
      PrintPadded(s, row, 1, WithoutId(store.outgoing(i).text.view()), 80, kOutgoingColour);
  }
  for (int i = 1; i <= in; ++i, ++row) {
    if (row < 1) continue;
    decode::FixedText<80> line("Fm ");
    line.append(core::Left(WithoutId(store.incoming(i)), 77));
    PrintPadded(s, row, 1, line.view(), 80, kIncomingColour);
  }
  AreaBoxes(s, rows, h, in, out, 13);
  store.area_in_drawn = in;
  store.area_out_drawn = out;
  env.frame().Alert(core::AlertKind::kNotice);
}

void ShowTraffic(Env& env) {
  stations::Database& db = env.db();
  platform::Screen& s = env.screen();
  env.frame().ClearScreen();
  env.state().display_mode = core::DisplayMode::kMail;
  int r = db.traffic_row();
  for (int k = 1; k <= core::kTrafficRowsUsed; ++k) {
    // Stepping on before printing starts at the row after the one written last. If that was row 3,
    // the order is 4 up to the end, then 1, 2, 3: oldest at the top, newest at the foot.
    r = r >= core::kTrafficRowsUsed ? 1 : r + 1;
    s.PrintAt(k, 1, core::RTrim(db.traffic_line(r).view()), kTrafficColour);
  }
  env.frame().Show(core::Region::kSwitch,
                   " You may also use the MAPS-PLOTS-TRAFFIC command to see QSO's", 13);
}

void PlotTraffic(Env& env) {
  stations::Database& db = env.db();
  maps::MapView& view = env.map_view();
  platform::Screen& s = env.screen();
  for (int t = 1; t <= core::kTrafficRowsUsed; ++t) {
    const stations::Line& row = db.traffic_line(t);
    // Blank rows and the hourly time marks name no stations.
    if (core::RTrim(row.view()).empty() || row.At(6) == '*') continue;
    // The header is the sender, ">" and the addressee's last characters, 11 columns in all. With
    // ">" at column 6, f is 5 and the addressee part is the 10 - 5 = 5 columns from 7 on. Without
    // a ">" f becomes 3 and the addressee stays empty.
    int f = core::Instr(row.view(), ">") - 1;
    const int gt = f + 1;
    if (f < 3) f = 3;
    std::string_view from = row.Get(1, f);
    std::string_view to = gt > 0 ? core::RTrim(row.Get(gt + 1, 10 - f)) : std::string_view();
    int sender = -1, addressee = -1;
    for (int r = 0; r <= db.station_count(); ++r) {
      std::string_view call = db.position_line(r).Get(stations::position::kCall);
      // The sender is matched by the beginning of a call, the addressee by its end, because the
      // header keeps only the rightmost characters. For both, the first fitting station row wins.
      if (sender < 0 && call.substr(0, size_t(f)) == from) sender = r;
      std::string_view head = call.substr(0, call.find(' '));
      if (addressee < 0 && !to.empty() && head.ends_with(to)) addressee = r;
    }
    if (sender < 0) continue;
    const stations::RowPlace a = db.place(sender);
    const int x1 = int(view.Xval(a.longitude)), y1 = int(view.Yval(a.latitude));
    if (addressee >= 0) {
      const stations::RowPlace b = db.place(addressee);
      // A latitude of 0 counts as no position. In that case, or with an addressee not in the
      // tables, the sender is circled and no line is drawn.
      if (a.latitude != 0 && b.latitude != 0) {
        s.Line(x1, y1, int(view.Xval(b.longitude)), int(view.Yval(b.latitude)), 13);
        continue;
      }
    }
    s.Circle(x1, y1, 15, 13);
  }
}

void ShowBulletins(Env& env) {
  Store& store = env.store();
  core::State& st = env.state();
  core::Display& dsp = env.display();
  platform::Screen& s = env.screen();
  const int h = dsp.char_height;
  env.frame().Show(core::Region::kTop, "", 0);
  env.frame().ClearScreen();
  st.display_mode = core::DisplayMode::kBltns;
  s.Box(0, 0, 639, int(2.3 * h), 5);
  s.Box(12, h / 2, 627, int(1.8 * h), 2);
  s.PrintAt(2, 3, " BULLETINS OF GENERAL INTEREST  ", 15);
  s.PrintAt(2, 52, " alt-E to ERASE Bltns ", 15);
  const int count = store.bulletin_count();
  // On 25 rows the list has rows 4 to 25, which is 22. The separators are counted only while
  // printing, so the test uses the number from the last showing: 20 bulletins with 3 separators
  // make 23, and the list is printed without gaps.
  const bool separators = store.bulletin_separators + count <= 22 || dsp.text_rows == 43;
  if (separators) store.bulletin_separators = 0;
  int row = 4;
  for (int i = 1; i <= count && row <= dsp.text_rows; ++i) {
    const core::Line80& b = store.bulletin(i);
    if (separators && i > 1 && b.Get(1, 4) != store.bulletin(i - 1).Get(1, 4)) {
      ++store.bulletin_separators;
      ++row;
      if (row > dsp.text_rows) break;
    }
    s.PrintAt(row++, 1, b.view(), kBulletinColour);
  }
  // StoreBulletin raises this flag for a new bulletin; showing the page settles it.
  store.new_bulletin = false;
}

void EraseBulletins(Env& env) {
  env.store().EraseBulletins();
  ShowBulletins(env);
}

void ShowTelemetryPage(Env& env) {
  const Store& store = env.store();
  // The array holds views into the store, not copies, so the own lines must stay unchanged while
  // the page is drawn.
  std::array<std::string_view, core::kOutgoingRows> lines;
  size_t n = 0;
  for (int i = 1; i <= store.outgoing_count() && n < lines.size(); ++i)
    lines[n++] = store.outgoing(i).text.view();
  decode::TelemetryPage(env.decode(), std::span<const std::string_view>(lines.data(), n));
}

}  // namespace messages
