#include "core/frame.h"

#include <algorithm>
#include <vector>

#include "core/alerts.h"
#include "core/basic.h"
#include "core/codes.h"
#include "core/panel.h"

namespace core {

namespace {

constexpr double kMenuWaitSeconds = 30;
// How often a menu wait looks at the weather station's port.
constexpr double kMenuSliceSeconds = 0.5;
constexpr int kTextColour = 15;

}  // namespace

FramePositions FramePositions::For(int h, int rows) {
  FramePositions p;
  p.h = h;
  p.rows = rows;
  p.y1 = h;
  p.y2 = 2 * h;
  p.y3 = 3 * h;
  p.y4 = 4 * h;
  p.y5 = 5 * h;
  p.y3_plus_4 = 3 * h + 4;
  p.r7 = (rows - 7) * h;
  p.r6 = (rows - 6) * h;
  p.r4 = (rows - 4) * h;
  p.r3 = (rows - 3) * h;
  p.r2 = (rows - 2) * h;
  p.r1 = (rows - 1) * h;
  p.r1_less_1 = (rows - 1) * h - 1;
  p.bottom = rows * h - 1;
  return p;
}

RegionLayout LayoutOf(Region region, const FramePositions& p) {
  // The 8-pixel font draws descenders on a cell's bottom pixel row, so with 8-pixel cells a
  // bottom side goes on the first pixel row under the text instead (the next row's top, which
  // the next region's box takes too). The 43-row grid ends six pixel rows above the foot of
  // the page, which leaves room for the bottom line's lower side.
  const bool short_cells = p.h < 14;
  const int switch_foot = short_cells ? p.r1 : p.r1_less_1;
  const int bottom_foot = short_cells && p.rows > 25 ? p.rows * p.h : p.bottom;
  switch (region) {
    case Region::kTop:
      return {1, 12, 39, {92, 0, 402, p.y1}};
    case Region::kStatusCorner:
      return {1, 60, 20, {404, 0, 639, p.y1}};
    case Region::kUpperRight:
      return {2, 54, 27, {424, p.y1, 639, p.y2}};
    case Region::kPrompt:
      return {p.rows - 2, 1, 80, {0, p.r3 - 1, 639, p.r2}};
    case Region::kSwitch:
      return {p.rows - 1, 1, 80, {0, p.r2, 639, switch_foot}};
    case Region::kBottom:
      return {p.rows, 1, 80, {0, p.r1, 639, bottom_foot}};
  }
  return {1, 1, 80, {0, 0, 639, p.y1}};
}

Frame::Frame(Context ctx) : ctx_(ctx) { ComputePositions(); }

Frame::~Frame() { ctx_.screen().DrawHeld(); }

void Frame::ComputePositions() {
  // Held lines are drawn where the old layout put them.
  ctx_.screen().DrawHeld();
  pos_ = FramePositions::For(ctx_.display().char_height, ctx_.display().text_rows);
}

void Frame::PrintRegion(Region region, std::string_view lead, std::string_view text, int colour) {
  platform::Screen& screen = ctx_.screen();
  const RegionLayout l = LayoutOf(region, pos_);
  // The text padded or cut to the region's width.
  std::array<char, 80> line;
  line.fill(' ');
  const size_t width = std::min<size_t>(std::max(l.width, 0), line.size());
  const size_t from_lead = std::min(lead.size(), width);
  std::copy_n(lead.data(), from_lead, line.data());
  std::copy_n(text.data(), std::min(text.size(), width - from_lead), line.data() + from_lead);
  const std::string_view padded(line.data(), width);

  const int h = screen.char_height();
  const int y1 = std::min((l.row - 1) * h, std::min(l.rect.y1, l.rect.y2));
  const int y2 = std::max(l.row * h - 1, std::max(l.rect.y1, l.rect.y2));
  // A page's header frame holds the top rows: a notice there is its text alone, and an erased
  // status corner leaves the frame's top side as it is.
  const bool header = PageHeaderShown(ctx_.state().display_mode);
  const bool boxed =
      !header || (region == Region::kStatusCorner && colour != 0) ||
      (region != Region::kTop && region != Region::kUpperRight && region != Region::kStatusCorner);
  Shown& last = shown_[static_cast<size_t>(region)];
  const Rect& r = l.rect;
  if (last.valid && last.row == l.row && last.column == l.column && last.colour == colour &&
      last.boxed == boxed && last.page == screen.active_page() &&
      screen.ChangeStamp(y1, y2) == last.stamp) {
    // The region still shows exactly its last text and box: only the cells whose character
    // changes are printed, and the box's pixels inside them drawn again.
    const int x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const int top = std::min(r.y1, r.y2), bottom = std::max(r.y1, r.y2);
    const int cell_y1 = (l.row - 1) * h, cell_y2 = l.row * h - 1;
    const int by1 = std::max(cell_y1, top), by2 = std::min(cell_y2, bottom);
    // The pixel columns from the first cell printed again to the last: the box's top and
    // bottom sides are drawn again across them once (where no cell changed they are as drawn).
    int printed_x1 = -1, printed_x2 = -1;
    for (size_t i = 0; i < width;) {
      const auto differs = [&](size_t k) {
        return padded[k] != last.text[k] || screen.GridChar(l.row, l.column + int(k)) != padded[k];
      };
      if (!differs(i)) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < width && differs(end)) ++end;
      const int column = l.column + int(i);
      screen.PrintAt(l.row, column, padded.substr(i, end - i), colour);
      const int cell_x1 = (column - 1) * 8, cell_x2 = (l.column + int(end) - 1) * 8 - 1;
      if (printed_x1 < 0) printed_x1 = cell_x1;
      printed_x2 = cell_x2;
      if (boxed && std::max(cell_x1, x1) <= std::min(cell_x2, x2) && by1 <= by2) {
        if (x1 >= cell_x1 && x1 <= cell_x2) screen.FillBox(x1, by1, x1, by2, colour);
        if (x2 >= cell_x1 && x2 <= cell_x2) screen.FillBox(x2, by1, x2, by2, colour);
      }
      i = end;
    }
    const int bx1 = std::max(printed_x1, x1), bx2 = std::min(printed_x2, x2);
    if (boxed && printed_x1 >= 0 && bx1 <= bx2 && by1 <= by2) {
      if (top >= cell_y1 && top <= cell_y2) screen.FillBox(bx1, top, bx2, top, colour);
      if (bottom >= cell_y1 && bottom <= cell_y2) screen.FillBox(bx1, bottom, bx2, bottom, colour);
    }
  } else {
    screen.PrintAt(l.row, l.column, padded, colour);
    if (boxed) screen.Box(r.x1, r.y1, r.x2, r.y2, colour);
  }
  last = {true, l.row, l.column, colour, screen.active_page(), boxed, screen.ChangeStamp(y1, y2),
          line};
}

void Frame::Show(Region region, std::string_view text, int colour) {
  if (ctx_.display().doze &&
      (region == Region::kTop || region == Region::kStatusCorner || region == Region::kSwitch))
    return;
  if (region == Region::kSwitch) {
    const RegionLayout l = LayoutOf(region, pos_);
    const int h = ctx_.screen().char_height();
    const int y1 = std::min((l.row - 1) * h, std::min(l.rect.y1, l.rect.y2));
    const int y2 = std::max(l.row * h - 1, std::max(l.rect.y1, l.rect.y2));
    if (ctx_.screen().Hold(held_switch_, y1, y2)) {
      held_switch_.length = std::min(text.size(), held_switch_.text.size());
      std::copy_n(text.data(), held_switch_.length, held_switch_.text.data());
      held_switch_.colour = colour;
      return;
    }
  }
  PrintRegion(region, region == Region::kTop ? " " : "", text, colour);
}

void Frame::HeldSwitch::DrawHeld(platform::Screen&) {
  frame.PrintRegion(Region::kSwitch, "", std::string_view(text.data(), length), colour);
}

void Frame::ShowPacketLine(int row, int column, std::string_view text) {
  platform::Screen& screen = ctx_.screen();
  const RegionLayout l = LayoutOf(Region::kBottom, pos_);
  const bool whole = column > 2;
  const int h = screen.char_height();
  int y1 = (row - 1) * h, y2 = row * h - 1;
  if (whole) {
    y1 = std::min({y1, l.rect.y1, l.rect.y2});
    y2 = std::max({y2, l.rect.y1, l.rect.y2});
  }
  HeldPacketLine& held = held_packet_line_;
  // A line held for another row is drawn first.
  if (held.row != 0 && held.row != row) screen.DrawHeld();
  if (!screen.Hold(held, y1, y2)) {
    held.row = 0;
    if (whole) {
      // The box (in 0) comes first and the line is printed once, blanks and all, so that cells
      // showing the same as before cost nothing.
      screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 0);
      std::array<char, 80> line;
      line.fill(' ');
      std::copy_n(text.data(), std::min<size_t>(text.size(), 81 - column),
                  line.begin() + (column - 1));
      screen.PrintAt(row, 1, std::string_view(line.data(), line.size()), 15);
    } else {
      screen.PrintAt(row, column, text, 15);
    }
    return;
  }
  held.row = row;
  if (whole) {
    held.box_first = true;
    held.box = l.rect;
    held.text.fill(' ');
    held.set.fill(true);
    std::copy_n(text.data(), std::min<size_t>(text.size(), 81 - column),
                held.text.begin() + (column - 1));
  } else {
    // The part of the text that lands on columns 1..80.
    const int64_t from = std::max<int64_t>(1 - int64_t{column}, 0);
    const int64_t to = std::min<int64_t>(int64_t(text.size()), 81 - int64_t{column});
    if (from < to) {
      const size_t at = size_t(column + from - 1), count = size_t(to - from);
      std::copy_n(text.data() + from, count, held.text.begin() + at);
      std::fill_n(held.set.begin() + at, count, true);
    }
  }
}

void Frame::HeldPacketLine::DrawHeld(platform::Screen& screen) {
  if (box_first) screen.Box(box.x1, box.y1, box.x2, box.y2, 0);
  for (size_t i = 0; i < set.size();) {
    if (!set[i]) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < set.size() && set[end]) ++end;
    screen.PrintAt(row, int(i) + 1, std::string_view(text.data() + i, end - i), 15);
    i = end;
  }
  box_first = false;
  set.fill(false);
  row = 0;
}

void Frame::Prompt(std::string& answer, float& value, std::string_view prompt) {
  platform::Screen& screen = ctx_.screen();
  RegionLayout l = LayoutOf(Region::kPrompt, pos_);
  bool silent = ctx_.display().doze;
  std::string shown = " " + std::string(prompt);
  if (!silent) {
    screen.ClearText(l.row, 1, 80);
    screen.PrintAt(l.row, 1, Left(shown, 80), 14);
    screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 14);
  }
  cancelled_ = false;
  if (answer == "X") return;
  shown += "? ";
  int column = std::min(int(shown.size()) + 1, 79);
  if (!silent) {
    // The text is printed over the box's left side, so the box comes again after it; the input
    // field below paints only the cells it types into.
    screen.PrintAt(l.row, 1, Left(shown, 78), 14);
    screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 14);
  }
  std::string typed = ctx_.platform().InputLine(l.row, column, 14, 80 - column);
  cancelled_ = ctx_.platform().last_input_escaped();
  answer = typed;
  if (!answer.empty()) {
    answer = Upper(answer);
    value = float(Val(answer));
  }
  if (!silent) {
    screen.ClearText(l.row, 1, 80);
    screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 0);
  }
}

std::string Frame::Ask(std::string_view prompt) {
  std::string answer;
  float value = 0;
  Prompt(answer, value, prompt);
  return answer;
}

std::string Frame::AskAsShown(std::string_view question) {
  platform::Screen& screen = ctx_.screen();
  RegionLayout l = LayoutOf(Region::kPrompt, pos_);
  const bool silent = ctx_.display().doze;
  const std::string shown = " " + std::string(question) + " ";
  const int column = std::min(int(shown.size()) + 1, 79);
  if (!silent) {
    screen.ClearText(l.row, 1, 80);
    screen.PrintAt(l.row, 1, Left(shown, 78), 14);
    screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 14);
  }
  std::string answer = Upper(ctx_.platform().InputLine(l.row, column, 14, 80 - column));
  cancelled_ = ctx_.platform().last_input_escaped();
  if (!silent) {
    screen.ClearText(l.row, 1, 80);
    screen.Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 0);
  }
  return answer;
}

platform::Key Frame::WaitKey() {
  platform::Platform& p = ctx_.platform();
  const bool weather_on_port2 = ctx_.settings().wx_device != 0;
  const double start = p.Monotonic();
  platform::Key k;
  for (;;) {
    double left = kMenuWaitSeconds - (p.Monotonic() - start);
    if (left <= 0) break;
    k = p.WaitKey(weather_on_port2 ? std::min(left, kMenuSliceSeconds) : left);
    if (weather_on_port2) p.port(2).ReadAll();
    if (!k.empty()) break;
  }
  if (k == "\r") k.clear();
  return k;
}

std::string Frame::Menu(std::string_view menu_text) {
  std::string text = menu_text == "H" ? "Hit any key to continue..." : std::string(menu_text);
  Show(Region::kBottom, " " + text + " ? _", 14);
  platform::Key k = WaitKey();
  ClearBottomLine();
  if (k.size() == 1) k = Upper(k);
  ctx_.state().last_command = k;
  return k;
}

void Frame::ClearBottomLine() { Show(Region::kBottom, "", 0); }

void Frame::ClearScreen() {
  LeaveDoze();
  Display& dsp = ctx_.display();
  if (dsp.page_flipping) {
    ctx_.screen().SetPages(0, 0);
    dsp.visual_page = 0;
  }
  ctx_.screen().Cls();
}

namespace {

// An alert's steps as the speaker takes them.
struct AlertTones {
  std::array<platform::Tone, kMaxAlertSteps> tones{};
  size_t count = 0;
  std::span<const platform::Tone> view() const { return {tones.data(), count}; }
};

AlertTones TonesOf(AlertKind kind, bool quiet) {
  AlertTones out;
  const AlertSequence sequence = AlertSequenceOf(kind, quiet);
  for (const AlertStep& step : sequence.view())
    out.tones[out.count++] = {step.frequency_hz, step.ticks, step.wait_s};
  return out;
}

// Busy traffic sounds an alert on nearly every line: each kind's tones, quiet or not, are made
// once.
constexpr int kLastAlertKind = static_cast<int>(AlertKind::kAlarm);
const AlertTones& KnownTonesOf(AlertKind kind, bool quiet) {
  static const auto kTable = [] {
    std::array<std::array<AlertTones, kLastAlertKind + 1>, 2> table{};
    for (int q = 0; q < 2; ++q)
      for (int k = 1; k <= kLastAlertKind; ++k) table[q][k] = TonesOf(AlertKind(k), q != 0);
    return table;
  }();
  return kTable[quiet ? 1 : 0][static_cast<size_t>(kind)];
}

}  // namespace

void Frame::Alert(AlertKind kind) {
  if (ctx_.display().doze) return;
  // One sequence, the silent waits between its tones included, queued whole: the program does
  // not wait for it, and an alert that finds the speaker's queue full is dropped.
  const bool quiet = ctx_.settings().quiet;
  const int k = static_cast<int>(kind);
  if (k >= 1 && k <= kLastAlertKind) {
    ctx_.platform().Sound(KnownTonesOf(kind, quiet).view());
  } else {
    ctx_.platform().Sound(TonesOf(kind, quiet).view());
  }
}

void Frame::DrawSwitchLine() {
  Settings& s = ctx_.settings();
  if (!s.tnc_present) s.xmt = false;  // nothing to transmit through
  if (ctx_.display().doze) return;
  RegionLayout l = LayoutOf(Region::kSwitch, pos_);
  ctx_.screen().PrintAt(l.row, 1, Pad(SwitchLineText(s, ctx_.state()), 80), kTextColour);
  ctx_.screen().Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 12);
}

void Frame::DrawControlPanel() {
  if (ctx_.display().doze) return;
  RegionLayout l = LayoutOf(Region::kPrompt, pos_);
  std::string text = ControlPanelText(ctx_.settings(), ctx_.state());
  ctx_.screen().PrintAt(l.row, 1, Pad(text, 80), kTextColour);
  ctx_.screen().Box(l.rect.x1, l.rect.y1, l.rect.x2, l.rect.y2, 12);
  DrawSwitchLine();
}

void Frame::QuickHelp() {
  Show(Region::kBottom,
       " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ", 12);
}

void Frame::SuspendedNotice() {
  Show(Region::kBottom,
       " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**", 12);
}

void Frame::ApplyTextRows() {
  Display& dsp = ctx_.display();
  if (dsp.text_rows != 25 && !ctx_.screen().SetTextRows(dsp.text_rows)) dsp.text_rows = 25;
  ComputePositions();
}

void Frame::ToggleRows() {
  Display& dsp = ctx_.display();
  if (dsp.max_text_rows < 43) return;
  const bool to_43 = dsp.text_rows != 43;
  const int rows = to_43 ? 43 : 25;
  if (!ctx_.screen().SetTextRows(rows)) return;
  dsp.text_rows = rows;
  dsp.char_height = int(RoundHalfEven((to_43 ? 8 : 14) * double(dsp.vertical_factor)));
  ComputePositions();
  ctx_.screen().PrintAt(15, 10,
                        to_43 ? "HIGH RESOLUTION 43 LINE MODE.  Hit any VEXO command to continue..."
                              : "LOW res 25 line mode.  Hit any VEXO command to continue...",
                        14);
  // The new layout starts empty; the frame rows move to their new places at once.
  DrawControlPanel();
  dsp.map_needs_redraw = true;
}

void Frame::EnterDoze() {
  ctx_.display().doze = true;
  ctx_.screen().SetMode(platform::ScreenMode::kText0);
}

void Frame::LeaveDoze() {
  Display& dsp = ctx_.display();
  if (!dsp.doze) return;
  dsp.doze = false;
  ctx_.screen().SetMode(dsp.screen_mode);
  ApplyTextRows();
  dsp.visual_page = 0;
  dsp.map_needs_redraw = true;
}

}  // namespace core
