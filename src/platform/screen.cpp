// The screen's pages, palette, drawing and text grid.
//
// Everything draws straight into the byte-per-pixel pages: no virtual calls, every primitive
// clips once against the page and then runs on a pointer. Lines are clipped exactly (the pixels
// that show are the ones the whole line would have), so a map line that runs far off the page
// costs only its visible part.
#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/font.h"

namespace platform {
namespace {

constexpr std::array<int, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                 56, 57, 58, 59, 60, 61, 62, 63};

constexpr double kTwoPi = 2 * std::numbers::pi;

// Coordinates beyond this are first cut down in floating point, so that the exact integer
// clipping below cannot overflow.
constexpr int64_t kFar = int64_t{1} << 24;

// Radii up to this are drawn pixel by pixel; larger ones (a zoomed-in range circle) as a fine
// polygon, which keeps the work bounded whatever the radius.
// 4096 also keeps the squared radii of the midpoint method well inside 64 bits.
constexpr int64_t kMaxExactRadius = 1 << 12;
constexpr int kPolygonSides = 8192;

// Glyph rows expanded to eight pixel bytes of 0 or 1, leftmost pixel at the lowest address, so
// that multiplying by a colour gives a row of the cell.
constexpr std::array<uint64_t, 256> MakeExpand() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      if (bits & (0x80 >> i)) {
        int byte = std::endian::native == std::endian::little ? i : 7 - i;
        v |= uint64_t{1} << (8 * byte);
      }
    }
    table[bits] = v;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kExpand = MakeExpand();

// Smallest integer not below a / b, for b > 0.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// Cuts a segment to a box (Liang-Barsky); false when nothing of it is inside. `t0` is the share
// of the segment cut off at its start.
bool ClipToBox(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y,
               double hi_x, double hi_y, double& t0) {
  double dx = x2 - x1, dy = y2 - y1;
  double t_lo = 0, t_hi = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      double t = q[i] / p[i];
      if (p[i] < 0) {
        t_lo = std::max(t_lo, t);
      } else {
        t_hi = std::min(t_hi, t);
      }
    }
  }
  if (t_lo > t_hi) return false;
  double ox = x1, oy = y1;
  x1 = ox + t_lo * dx;
  y1 = oy + t_lo * dy;
  x2 = ox + t_hi * dx;
  y2 = oy + t_hi * dy;
  t0 = t_lo;
  return true;
}

// Radii of a circle of radius r drawn with an aspect (see Screen::Circle).
void Radii(int r, double aspect, int64_t& rx, int64_t& ry) {
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
  double fx = r, fy = r;
  if (aspect < 1) {
    fy = r * aspect;
  } else if (aspect > 1) {
    fx = r / aspect;
  }
  constexpr double kLimit = double{1 << 30};
  rx = std::llround(std::min(fx, kLimit));
  ry = std::llround(std::min(fy, kLimit));
}

// An angle of an arc as drawn: its absolute value, brought into 0..2 pi.
double ArcAngle(double a) {
  a = std::fabs(a);
  if (!std::isfinite(a)) return 0;
  if (a > kTwoPi) a = std::fmod(a, kTwoPi);
  return a;
}

}  // namespace

Screen::Screen() {
  for (int code = 0; code < 256; ++code) {
    const uint8_t* tall = Glyph(14, static_cast<uint8_t>(code));
    const uint8_t* short_glyph = Glyph(8, static_cast<uint8_t>(code));
    blank_glyph14_[code] = std::all_of(tall, tall + 14, [](uint8_t b) { return b == 0; });
    blank_glyph8_[code] =
        std::all_of(short_glyph, short_glyph + 8, [](uint8_t b) { return b == 0; });
  }
  for (auto& p : pages_) p.assign(static_cast<size_t>(kWidth) * kMaxHeight, 0);
  Reset(ScreenMode::kEga350);
}

// --- held drawing ---

bool Screen::HoldAnew(Holder& holder, int y1, int y2) {
  if (!holding_allowed_) return false;
  int mine = -1;
  for (int i = 0; i < held_count_; ++i) {
    const Held& h = held_[i];
    if (h.holder == &holder) {
      mine = i;
    } else if (y2 >= h.y1 && y1 <= h.y2) {
      // Another's work in these rows came first: it is drawn first.
      DrawHeld();
      mine = -1;
      break;
    }
  }
  if (mine < 0 && held_count_ == kMaxHolders) DrawHeld();
  if (mine < 0) {
    mine = held_count_++;
    held_[mine] = {&holder, y1, y2, y1, y2};
  } else {
    Held& h = held_[mine];
    h.y1 = std::min(h.y1, y1);
    h.y2 = std::max(h.y2, y2);
    // Other work held now misses these rows, and missed those it held before: when the two
    // meet, it misses them together. (Each holder's clear rows miss the rows every other one
    // holds together, so that holding there again needs no look at the others.)
    if (y2 + 1 >= h.clear_y1 && y1 <= h.clear_y2 + 1) {
      h.clear_y1 = std::min(h.clear_y1, y1);
      h.clear_y2 = std::max(h.clear_y2, y2);
    } else {
      h.clear_y1 = y1;
      h.clear_y2 = y2;
    }
    // Its rows grew together and may now take in rows that others hold again without asking.
    for (int i = 0; i < held_count_; ++i) {
      Held& other = held_[i];
      if (i != mine && other.clear_y2 >= h.y1 && other.clear_y1 <= h.y2) {
        other.clear_y1 = 0;
        other.clear_y2 = -1;
      }
    }
  }
  held_y1_ = held_count_ == 1 ? held_[mine].y1 : std::min(held_y1_, y1);
  held_y2_ = held_count_ == 1 ? held_[mine].y2 : std::max(held_y2_, y2);
  // What a frame would show has changed.
  Touch(active_);
  return true;
}

void Screen::DrawHeld() const {
  if (held_count_ == 0) return;
  // Taken out first: the holders draw through the primitives, which must not ask again.
  std::array<Held, kMaxHolders> held = held_;
  const int count = held_count_;
  held_count_ = 0;
  held_y1_ = 0;
  held_y2_ = -1;
  Screen& self = const_cast<Screen&>(*this);
  for (int i = 0; i < count; ++i) held[i].holder->DrawHeld(self);
}

// --- modes and pages ---

void Screen::Reset(ScreenMode mode) {
  mode_ = mode;
  height_ = (mode == ScreenMode::kEga200 || mode == ScreenMode::kCga2) ? 200 : 350;
  rows_ = 25;
  char_height_ = height_ == 350 ? 14 : 8;
  active_ = visual_ = 0;
  palette_ = kDefaultPalette;
  for (int c = 0; c < 16; ++c) {
    ink_[c] = mode == ScreenMode::kCga2 ? (c != 0) : static_cast<uint8_t>(c);
  }
  for (auto& p : pages_) std::fill(p.begin(), p.end(), 0);
  ComputeBands();
  for (int p = 0; p < 2; ++p) SetAllCells(p, kBlankCell);
  for (auto& row : grid_) row.fill(' ');
  ++generation_;
}

bool Screen::SetMode(ScreenMode mode) {
  DrawHeld();
  switch (mode) {
    case ScreenMode::kEga350:
      if (limit_ != DisplayLimit::kEga350) return false;
      break;
    case ScreenMode::kEga200:
      if (limit_ == DisplayLimit::kCga2) return false;
      break;
    case ScreenMode::kCga2:
    case ScreenMode::kText0:
      break;
    default:
      return false;
  }
  if (mode != mode_) Reset(mode);
  return true;
}

bool Screen::SetTextRows(int rows) {
  DrawHeld();
  int cell;
  if (rows == 25) {
    cell = height_ == 350 ? 14 : 8;
  } else if (rows == 43 && mode_ == ScreenMode::kEga350) {
    cell = 8;
  } else {
    return false;
  }
  if (rows != rows_) {
    rows_ = rows;
    char_height_ = cell;
    ComputeBands();
    // The other page keeps its pixels, but its cells are now cut differently.
    for (int p = 0; p < 2; ++p) SetAllCells(p, kUnknownCell);
    Cls();
  }
  return true;
}

bool Screen::SetPages(int active, int visual) {
  if (active < 0 || active > 1 || visual < 0 || visual > 1) return false;
  if ((active | visual) != 0 && mode_ != ScreenMode::kEga350) return false;
  if (active != active_) DrawHeld();
  active_ = active;
  if (visual != visual_) {
    visual_ = visual;
    ++generation_;
  }
  return true;
}

void Screen::ClearPage(int page) {
  std::fill_n(pages_[page].begin(), static_cast<size_t>(kWidth) * height_, 0);
  SetAllCells(page, kBlankCell);
}

void Screen::ComputeBands() {
  // The font of this cell height: its glyphs follow one another, one byte a row.
  font_ = Glyph(char_height_, 0);
  const int whole_rows = std::min(height_ / char_height_, kMaxRows);
  for (int y = 0; y < kMaxHeight; ++y) {
    const int row = y / char_height_;
    band_of_y_[y] = static_cast<uint8_t>(row < whole_rows ? row : kMaxRows);
  }
}

uint64_t Screen::ChangeStamp(int y1, int y2) const {
  y1 = std::clamp(y1, 0, height_ - 1);
  y2 = std::clamp(y2, 0, height_ - 1);
  if (y1 > y2) std::swap(y1, y2);
  Need(y1, y2);
  uint64_t stamp = 0;
  for (int b = band_of_y_[y1]; b <= band_of_y_[y2]; ++b)
    stamp = std::max(stamp, band_stamp_[active_][b]);
  return stamp;
}

void Screen::ForgetCells(int page, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max<int64_t>(x1, 0);
  y1 = std::max<int64_t>(y1, 0);
  x2 = std::min<int64_t>(x2, kWidth - 1);
  y2 = std::min<int64_t>(y2, height_ - 1);
  if (x1 > x2 || y1 > y2) return;
  const uint64_t stamp = ++stamp_;
  const int64_t c1 = x2 / 8;
  for (int b = band_of_y_[y1]; b <= band_of_y_[y2]; ++b) {
    band_stamp_[page][b] = stamp;
    // Pixels below the last whole cell row belong to no cell.
    if (b == kMaxRows) break;
    uint16_t* cell = cells_[page].data() + b * kColumns;
    std::fill(cell + x1 / 8, cell + c1 + 1, kUnknownCell);
  }
}

void Screen::Cls() {
  DrawHeld();
  ClearPage(active_);
  for (auto& row : grid_) row.fill(' ');
  Touch(active_);
}

// --- palette ---

void Screen::SetPalette(int attribute, int ega_colour) {
  palette_[attribute & 15] = ega_colour & 63;
  ++generation_;
}

uint32_t Screen::Rgb(int attribute) const {
  if (mode_ == ScreenMode::kCga2) return (attribute & 15) ? 0xFFFFFF : 0x000000;
  // EGA colour bits: 0..2 blue, green, red at two thirds; 3..5 the same at one third.
  int v = palette_[attribute & 15];
  auto level = [v](int primary, int secondary) -> uint32_t {
    return ((v >> primary) & 1) * 0xAA + ((v >> secondary) & 1) * 0x55;
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

// --- lines and boxes ---

void Screen::Line(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  Need(std::min(y1, y2), std::max(y1, y2));
  const uint8_t ink = ink_[colour & 15];
  if (style == kSolid && (y1 == y2 || x1 == x2)) {
    // Level and upright lines, most of a symbol's strokes: the pixels between the ends that lie
    // on the page, without the general walk.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    if (left <= right && top <= bottom) {
      uint8_t* p = active() + top * kWidth + left;
      if (top == bottom) {
        std::memset(p, ink, size_t(right - left + 1));
      } else {
        for (int y = top; y <= bottom; ++y, p += kWidth) *p = ink;
      }
    }
  } else {
    DrawLine(x1, y1, x2, y2, ink, style, 0);
  }
  ForgetCells(active_, x1, y1, x2, y2);
  Touch(active_);
}

void Screen::DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t ink, uint16_t style,
                      int64_t phase) {
  if (style == 0) return;
  const int64_t w = kWidth, h = height_;
  if (std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) > kFar) {
    // Bring far ends in to a margin round the page; the pattern keeps its phase.
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2, t0 = 0;
    double length = std::max(std::fabs(fx2 - fx1), std::fabs(fy2 - fy1));
    if (!ClipToBox(fx1, fy1, fx2, fy2, -16, -16, w + 16, h + 16, t0)) return;
    phase += std::llround(t0 * length);
    x1 = std::llround(fx1);
    y1 = std::llround(fy1);
    x2 = std::llround(fx2);
    y2 = std::llround(fy2);
  }

  // Walk along the major axis a; the minor axis b advances by rounding: pixel i of the line is
  // at a1 + sa * i, b1 + sb * q(i) with q(i) = floor((2 i db + da) / (2 da)).
  const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int64_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool x_major = dx >= dy;
  const int64_t a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
  const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  const int64_t sa = x_major ? sx : sy, sb = x_major ? sy : sx;
  const int64_t a_size = x_major ? w : h, b_size = x_major ? h : w;
  const int64_t a_stride = x_major ? sx : sy * w, b_stride = x_major ? sy * w : sx;

  // Steps i for which the major coordinate is on the page.
  int64_t i0 = 0, i1 = da;
  if (sa > 0) {
    i0 = std::max(i0, -a1);
    i1 = std::min(i1, a_size - 1 - a1);
  } else {
    i0 = std::max(i0, a1 - (a_size - 1));
    i1 = std::min(i1, a1);
  }
  if (i0 > i1) return;
  // Minor offsets q that keep the minor coordinate on the page.
  int64_t q_lo = sb > 0 ? -b1 : b1 - (b_size - 1);
  int64_t q_hi = sb > 0 ? b_size - 1 - b1 : b1;
  q_lo = std::max<int64_t>(q_lo, 0);
  q_hi = std::min(q_hi, db);
  if (q_lo > q_hi) return;
  if (db > 0) {
    // q(i) >= k exactly when i >= ceil((2 da k - da) / (2 db)).
    auto first_step = [&](int64_t k) { return CeilDiv(2 * da * k - da, 2 * db); };
    if (q_lo > 0) i0 = std::max(i0, first_step(q_lo));
    if (q_hi < db) i1 = std::min(i1, first_step(q_hi + 1) - 1);
    if (i0 > i1) return;
  }

  const int64_t two_da = 2 * std::max<int64_t>(da, 1), two_db = 2 * db;
  int64_t num = 2 * i0 * db + da;
  int64_t q = num / two_da, rem = num % two_da;
  const int64_t a = a1 + sa * i0, b = b1 + sb * q;
  uint8_t* p = active() + (x_major ? b * w + a : a * w + b);
  const int64_t count = i1 - i0 + 1;
  if (style == kSolid) {
    for (int64_t n = 0; n < count; ++n) {
      *p = ink;
      p += a_stride;
      rem += two_db;
      if (rem >= two_da) {
        rem -= two_da;
        p += b_stride;
      }
    }
  } else {
    int64_t step = phase + i0;
    for (int64_t n = 0; n < count; ++n, ++step) {
      if ((style >> (15 - (step & 15))) & 1) *p = ink;
      p += a_stride;
      rem += two_db;
      if (rem >= two_da) {
        rem -= two_da;
        p += b_stride;
      }
    }
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  Need(std::min(y1, y2), std::max(y1, y2));
  if (style == kSolid) {
    FillBox(x1, y1, x2, y1, colour);
    FillBox(x1, y2, x2, y2, colour);
    FillBox(x1, y1, x1, y2, colour);
    FillBox(x2, y1, x2, y2, colour);
    return;
  }
  int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  uint8_t ink = ink_[colour & 15];
  // Clockwise from the top left corner, each corner drawn once.
  int64_t phase = 0;
  DrawLine(left, top, right, top, ink, style, phase);
  phase += right - left + 1;
  if (bottom > top) {
    DrawLine(right, top + 1, right, bottom, ink, style, phase);
    phase += bottom - top;
    if (right > left) {
      DrawLine(right - 1, bottom, left, bottom, ink, style, phase);
      phase += right - left;
      if (bottom - top > 1) DrawLine(left, bottom - 1, left, top + 1, ink, style, phase);
    }
  }
  ForgetCells(active_, left, top, right, bottom);
  Touch(active_);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  if (left > right || top > bottom) return;
  Need(top, bottom);
  uint8_t ink = ink_[colour & 15];
  uint8_t* p = active() + top * kWidth + left;
  if (bottom - top > 1 && right - left > 1) {
    ForgetCells(active_, left, top, right, bottom);
    for (int y = top; y <= bottom; ++y, p += kWidth) std::memset(p, ink, right - left + 1);
  } else {
    // A thin bar (a box's side, a frame line) often runs along text cells; only the cells where
    // it changes a pixel are forgotten, so that a box drawn again round its text leaves that
    // text known.
    const int count = right - left + 1;
    if (count == 1) {
      // An upright side: one pixel a row.
      for (int y = top; y <= bottom; ++y, p += kWidth) {
        if (*p == ink) continue;
        ForgetCell(active_, left, y);
        *p = ink;
      }
      Touch(active_);
      return;
    }
    // A row that already shows the bar is passed over after a look eight bytes at a time, up to
    // the first that differs; a row that does not is done cell by cell, a whole cell's eight
    // pixels compared and written at once, and its band counts as changed once.
    const uint64_t row_of_ink = 0x0101010101010101u * ink;
    const auto differs = [ink, row_of_ink](const uint8_t* from, int n) {
      int i = 0;
      for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, from + i, 8);
        if (eight != row_of_ink) return true;
      }
      for (; i < n; ++i)
        if (from[i] != ink) return true;
      return false;
    };
    for (int y = top; y <= bottom; ++y, p += kWidth) {
      if (!differs(p, count)) continue;
      const int band = band_of_y_[y];
      uint16_t* cells = band < kMaxRows ? cells_[active_].data() + band * kColumns : nullptr;
      bool changed = false;
      uint8_t* q = p;
      for (int x = left; x <= right;) {
        const int n = std::min(right, x | 7) - x + 1;
        bool differs = false;
        if (n == 8) {
          uint64_t eight;
          std::memcpy(&eight, q, 8);
          differs = eight != row_of_ink;
          std::memcpy(q, &row_of_ink, 8);
        } else {
          for (int i = 0; i < n; ++i) {
            differs |= q[i] != ink;
            q[i] = ink;
          }
        }
        if (differs) {
          changed = true;
          if (cells) cells[x >> 3] = kUnknownCell;
        }
        x += n;
        q += n;
      }
      if (changed) band_stamp_[active_][band] = ++stamp_;
    }
  }
  Touch(active_);
}

void Screen::DrawPicture(int x, int y, const PixelPicture& picture) {
  if (picture.rows == 0) return;
  Need(y + picture.dy, y + picture.dy2);
  uint8_t* page = active();
  const PixelWord* word = picture.words;
  const int left = x + picture.dx, top = y + picture.dy;
  if (left >= 0 && left + 8 * picture.per_row <= kWidth && top >= 0 &&
      top + picture.rows <= height_) {
    // All on the page: every word is written whole, the pixels outside its mask as they were.
    uint8_t* row = page + top * kWidth + left;
    for (int r = 0; r < picture.rows; ++r, row += kWidth) {
      for (int k = 0; k < picture.per_row; ++k, ++word) {
        uint64_t eight;
        std::memcpy(&eight, row + 8 * k, 8);
        eight = (eight & ~word->mask) | word->pixels;
        std::memcpy(row + 8 * k, &eight, 8);
      }
    }
  } else {
    for (int r = 0; r < picture.rows; ++r) {
      const int py = top + r;
      if (static_cast<unsigned>(py) >= static_cast<unsigned>(height_)) {
        word += picture.per_row;
        continue;
      }
      for (int k = 0; k < picture.per_row; ++k, ++word) {
        uint8_t pixels[8], mask[8];
        std::memcpy(pixels, &word->pixels, 8);
        std::memcpy(mask, &word->mask, 8);
        for (int i = 0; i < 8; ++i) {
          const int px = left + 8 * k + i;
          if (mask[i] && static_cast<unsigned>(px) < static_cast<unsigned>(kWidth))
            page[py * kWidth + px] = pixels[i];
        }
      }
    }
  }
  // The cells of the box the pixels lie in, as a stroke forgets the cells of its own box.
  ForgetCells(active_, int64_t{x} + picture.dx, int64_t{y} + picture.dy, int64_t{x} + picture.dx2,
              int64_t{y} + picture.dy2);
  Touch(active_);
}

void Screen::FillUnwritten(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  if (left > right || top > bottom) return;
  Need(top, bottom);
  uint8_t* p = active() + top * kWidth + left;
  for (int row = top; row <= bottom; ++row, p += kWidth)
    std::memset(p, kUnwritten, right - left + 1);
  ForgetCells(active_, left, top, right, bottom);
  Touch(active_);
}

// --- circles, arcs and fills ---

void Screen::Circle(int cx, int cy, int r, int colour, double start, double end, double aspect) {
  if (r < 0) return;
  int64_t rx, ry;
  Radii(r, aspect, rx, ry);
  // Nothing of the circle, nor of a radius inside it, can reach the page.
  if (cx + rx < 0 || cx - rx >= kWidth || cy + ry < 0 || cy - ry >= height_) return;
  Need(int(std::max<int64_t>(cy - ry, 0)), int(std::min<int64_t>(cy + ry, height_ - 1)));
  const uint8_t ink = ink_[colour & 15];
  // Radii run from the centre to the ellipse, so the ellipse's bounds hold everything drawn.
  ForgetCells(active_, cx - rx, cy - ry, cx + rx, cy + ry);
  const bool whole = start == 0 && end == 0;
  const double s = ArcAngle(start), e = ArcAngle(end);
  double span = e - s;
  if (span < 0) span += kTwoPi;

  auto on_ellipse = [&](double t, int64_t& x, int64_t& y) {
    x = cx + std::llround(rx * std::cos(t));
    y = cy - std::llround(ry * std::sin(t));
  };
  if (!whole) {
    int64_t x, y;
    if (start < 0) {
      on_ellipse(s, x, y);
      DrawLine(cx, cy, x, y, ink, kSolid, 0);
    }
    if (end < 0) {
      on_ellipse(e, x, y);
      DrawLine(cx, cy, x, y, ink, kSolid, 0);
    }
  }

  if (rx > kMaxExactRadius || ry > kMaxExactRadius) {
    double sweep = whole ? kTwoPi : span;
    int sides = std::max(1, static_cast<int>(std::ceil(kPolygonSides * sweep / kTwoPi)));
    int64_t px, py;
    on_ellipse(s, px, py);
    for (int i = 1; i <= sides; ++i) {
      int64_t x, y;
      on_ellipse(s + sweep * i / sides, x, y);
      DrawLine(px, py, x, y, ink, kSolid, 0);
      px = x;
      py = y;
    }
    Touch(active_);
    return;
  }

  uint8_t* page = active();
  const int h = height_;
  auto plot = [&](int64_t x, int64_t y) {
    if (static_cast<uint64_t>(x) < static_cast<uint64_t>(kWidth) &&
        static_cast<uint64_t>(y) < static_cast<uint64_t>(h)) {
      page[y * kWidth + x] = ink;
    }
  };
  // Arc points are kept when their angle on the ellipse lies within the arc, with half a pixel
  // of slack so that the ends meet their radii.
  const double slack = 0.5 / static_cast<double>(std::max<int64_t>({rx, ry, 1}));
  const double wx = static_cast<double>(std::max<int64_t>(rx, 1));
  const double wy = static_cast<double>(std::max<int64_t>(ry, 1));
  // The four mirrored points of a whole circle; an arc keeps those whose angle lies within it.
  auto whole4 = [&](int64_t x, int64_t y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
  };
  auto arc4 = [&](int64_t x, int64_t y) {
    const int64_t xs[4] = {x, -x, x, -x}, ys[4] = {y, y, -y, -y};
    for (int k = 0; k < 4; ++k) {
      // Screen y grows downwards; angles grow counter-clockwise from east.
      double t = std::atan2(-ys[k] * wx, xs[k] * wy);
      if (t < 0) t += kTwoPi;
      double d = t - s;
      if (d < 0) d += kTwoPi;
      if (d <= span + slack || d >= kTwoPi - slack) plot(cx + xs[k], cy + ys[k]);
    }
  };
  // The outline, each point passed to plot4: written once for both kinds, so that a whole
  // circle's points are plotted without the arc's test.
  auto outline = [&](auto&& plot4) {
    if (rx == 0 || ry == 0) {
      // A flat ellipse is a line through the centre.
      for (int64_t i = 0; i <= std::max(rx, ry); ++i) plot4(rx ? i : 0, ry ? i : 0);
      return;
    }
    // Midpoint ellipse over the first quadrant, decision values scaled by 4 to stay integral.
    const int64_t a2 = rx * rx, b2 = ry * ry;
    int64_t x = 0, y = ry;
    int64_t dxt = 0, dyt = 2 * a2 * y;  // 2 b2 x and 2 a2 y
    int64_t d1 = 4 * b2 - 4 * a2 * ry + a2;
    while (dxt < dyt) {
      plot4(x, y);
      ++x;
      dxt += 2 * b2;
      if (d1 < 0) {
        d1 += 4 * (dxt + b2);
      } else {
        --y;
        dyt -= 2 * a2;
        d1 += 4 * (dxt - dyt + b2);
      }
    }
    int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
      plot4(x, y);
      --y;
      dyt -= 2 * a2;
      if (d2 > 0) {
        d2 += 4 * (a2 - dyt);
      } else {
        ++x;
        dxt += 2 * b2;
        d2 += 4 * (dxt - dyt + a2);
      }
    }
  };
  if (whole && rx <= kMostRingRadius && ry <= kMostRingRadius) {
    // A small whole circle (the dead-reckoning mark, the altitude stalk's foot) is the same ring
    // wherever it is: its pixels are worked out once for its radii and put down a word a row.
    if (ring_.rx != rx || ring_.ry != ry) {
      ring_ = Ring{};
      ring_.rx = rx;
      ring_.ry = ry;
      outline([&](int64_t x, int64_t y) {
        for (const int64_t px : {rx + x, rx - x}) {
          for (const int64_t py : {ry + y, ry - y}) ring_.mask[size_t(py * kRingBytes + px)] = 0xFF;
        }
      });
    }
    const int64_t left = cx - rx, top = cy - ry, rows = 2 * ry + 1;
    const int64_t words = (2 * rx) / 8 + 1;
    if (left >= 0 && left + 8 * words <= kWidth && top >= 0 && top + rows <= h) {
      const uint64_t inks = 0x0101010101010101u * ink;
      uint8_t* row = page + top * kWidth + left;
      for (int64_t r = 0; r < rows; ++r, row += kWidth) {
        for (int64_t k = 0; k < words; ++k) {
          uint64_t mask, eight;
          std::memcpy(&mask, &ring_.mask[size_t(r * kRingBytes + 8 * k)], 8);
          std::memcpy(&eight, row + 8 * k, 8);
          eight = (eight & ~mask) | (inks & mask);
          std::memcpy(row + 8 * k, &eight, 8);
        }
      }
      Touch(active_);
      return;
    }
  }
  if (whole) {
    outline(whole4);
  } else {
    outline(arc4);
  }
  Touch(active_);
}

void Screen::Paint(int x, int y, int fill, int border) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(kWidth) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) {
    return;
  }
  DrawHeld();  // a fill may spread anywhere
  const uint8_t f = ink_[fill & 15], b = ink_[border & 15];
  uint8_t* page = active();
  auto open = [f, b](uint8_t v) { return v != b && v != f; };
  if (!open(page[y * kWidth + x])) return;
  // Scanline fill: each seed grows into the whole run of its row, which is filled at once, then
  // seeds the runs above and below it. A pixel is seeded at most once from each side before it
  // is filled, so the stack never holds more than two seeds a pixel.
  fill_stack_.clear();
  fill_stack_.push_back(y * kWidth + x);
  int min_x = x, max_x = x, min_y = y, max_y = y;
  while (!fill_stack_.empty()) {
    const int32_t at = fill_stack_.back();
    fill_stack_.pop_back();
    if (!open(page[at])) continue;
    const int row = at / kWidth;
    uint8_t* line = page + row * kWidth;
    int left = at % kWidth, right = left;
    while (left > 0 && open(line[left - 1])) --left;
    while (right < kWidth - 1 && open(line[right + 1])) ++right;
    std::memset(line + left, f, right - left + 1);
    min_x = std::min(min_x, left);
    max_x = std::max(max_x, right);
    min_y = std::min(min_y, row);
    max_y = std::max(max_y, row);
    for (int next : {row - 1, row + 1}) {
      if (next < 0 || next >= height_) continue;
      const uint8_t* other = page + next * kWidth;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        bool o = open(other[i]);
        if (o && !in_run) fill_stack_.push_back(next * kWidth + i);
        in_run = o;
      }
    }
  }
  ForgetCells(active_, min_x, min_y, max_x, max_y);
  Touch(active_);
}

void Screen::PaintWithin(int x, int y, int fill, int border, int left, int top, int side) {
  side = std::min(side, kMostWithin);
  const int right = left + side - 1, bottom = top + side - 1;
  if (x < left || x > right || y < top || y > bottom) return;
  Need(top, bottom);
  fill &= 15;
  border &= 15;
  const uint8_t* page = pages_[active_].data();
  const auto open = [&](int px, int py) {
    if (static_cast<unsigned>(px) >= static_cast<unsigned>(kWidth) ||
        static_cast<unsigned>(py) >= static_cast<unsigned>(height_))
      return false;
    const int c = page[py * kWidth + px];
    return c != border && c != fill;
  };
  if (!open(x, y)) return;
  // A pixel of the square is numbered by its row and column in rows of kStride, so that the
  // two come back with a shift and a mask.
  constexpr int kStride = 128;
  static_assert(kMostWithin <= kStride);
  std::array<uint64_t, kStride * kMostWithin / 64 + 1> seen{};  // a bit per pixel
  const auto seen_at = [&](int j) { return (seen[size_t(j) >> 6] >> (j & 63)) & 1; };
  const auto mark = [&](int j) { seen[size_t(j) >> 6] |= uint64_t{1} << (j & 63); };
  const auto number = [&](int px, int py) { return (py - top) * kStride + (px - left); };
  // Every pixel reached, in the order it was reached: those from `next` on are still to be
  // looked round, and once the region is closed all of them are painted.
  std::array<int32_t, kMostWithin * kMostWithin> reached;
  size_t count = 0, next = 0;
  mark(number(x, y));
  reached[count++] = number(x, y);
  while (next < count) {
    const int j = reached[next++];
    const int px = left + (j & (kStride - 1)), py = top + (j >> 7);
    if (px == left || px == right || py == top || py == bottom) return;
    const int nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py + 1, py - 1};
    for (int k = 0; k < 4; ++k) {
      const int n = number(nx[k], ny[k]);
      if (!seen_at(n) && open(nx[k], ny[k])) {
        mark(n);
        reached[count++] = n;
      }
    }
  }
  const uint8_t ink = ink_[fill];
  uint8_t* out = active();
  for (size_t n = 0; n < count; ++n) {
    const int px = left + (reached[n] & (kStride - 1)), py = top + (reached[n] >> 7);
    uint8_t& pixel = out[py * kWidth + px];
    if (pixel != ink) {
      pixel = ink;
      ForgetCell(active_, px, py);
    }
  }
  Touch(active_);
}

namespace {

// The bits of `open` joined along the row to bits of `reached` (all within `open`). The rows of a
// small picture's region are a few pixels wide: a step at a time is quickest.
uint64_t SpreadAlongRow(uint64_t reached, uint64_t open) {
  for (;;) {
    const uint64_t more = (reached | (reached << 1) | (reached >> 1)) & open;
    if (more == reached) return reached;
    reached = more;
  }
}

}  // namespace

bool Screen::PaintRegion(int x, int y, const PixelRegion& region, int fill, int border,
                         int need_y1, int need_y2) {
  Need(need_y1, need_y2);
  const int left = x + region.dx, top = y + region.dy;
  if (left < 0 || left + region.width > kWidth || top < 0 || top + region.count > height_ ||
      region.count > kMaxRegionRows) {
    return false;
  }
  fill &= 15;
  border &= 15;
  uint8_t* page = active();
  const uint8_t seed = page[(top + region.seed_row) * kWidth + left + region.seed_bit];
  if (seed == border || seed == fill) return true;  // closed at the seed: nothing is painted
  const size_t count = size_t(region.count), seed_row = size_t(region.seed_row);
  std::array<uint64_t, kMaxRegionRows> open, reached;
  bool all_open = true;
  for (size_t r = 0; r < count; ++r) {
    const uint8_t* row = page + (top + int(r)) * kWidth + left;
    uint64_t o = 0;
    for (uint64_t m = region.rows[r]; m != 0; m &= m - 1) {
      const int i = std::countr_zero(m);
      if (row[i] != border && row[i] != fill) o |= uint64_t{1} << i;
    }
    open[r] = o;
    reached[r] = 0;
    all_open &= o == region.rows[r];
  }
  if (all_open) {
    // The seed reaches the whole region (it was found so).
    reached = open;
  } else {
    // Each row takes what its neighbours above and below reached and spreads it along, four
    // ways from each pixel; passes down and up go on until nothing more is reached.
    reached[seed_row] = SpreadAlongRow(uint64_t{1} << region.seed_bit, open[seed_row]);
    const auto pass = [&](size_t r) {
      uint64_t n = reached[r];
      if (r > 0) n |= reached[r - 1];
      if (r + 1 < count) n |= reached[r + 1];
      n = SpreadAlongRow(n & open[r], open[r]);
      const bool more = n != reached[r];
      reached[r] = n;
      return more;
    };
    for (bool more = true; more;) {
      more = false;
      for (size_t r = seed_row; r < count; ++r) more |= pass(r);
      for (size_t r = count; r-- > 0;) more |= pass(r);
    }
  }
  const uint8_t ink = ink_[fill];
  for (size_t r = 0; r < count; ++r) {
    uint8_t* row = page + (top + int(r)) * kWidth + left;
    for (uint64_t m = reached[r]; m != 0; m &= m - 1) {
      const int i = std::countr_zero(m);
      if (row[i] != ink) {
        row[i] = ink;
        ForgetCell(active_, left + i, top + int(r));
      }
    }
  }
  Touch(active_);
  return true;
}

// --- images ---

Screen::Image Screen::GetImage(int x1, int y1, int x2, int y2) const {
  Image image;
  int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  image.width = static_cast<int>(std::min<int64_t>(std::llabs(int64_t{x2} - x1) + 1, kWidth));
  image.height = static_cast<int>(std::min<int64_t>(std::llabs(int64_t{y2} - y1) + 1, kMaxHeight));
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  Need(int(std::clamp<int64_t>(top, 0, height_ - 1)),
       int(std::clamp<int64_t>(top + image.height - 1, 0, height_ - 1)));
  const uint8_t* page = pages_[active_].data();
  for (int j = 0; j < image.height; ++j) {
    int64_t y = top + j;
    if (y < 0 || y >= height_) continue;
    for (int i = 0; i < image.width; ++i) {
      int64_t x = left + i;
      if (x >= 0 && x < kWidth) image.pixels[j * image.width + i] = page[y * kWidth + x];
    }
  }
  return image;
}

void Screen::PutXor(int x, int y, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height) {
    return;
  }
  Need(int(std::clamp<int64_t>(y, 0, height_ - 1)),
       int(std::clamp<int64_t>(int64_t{y} + image.height - 1, 0, height_ - 1)));
  uint8_t* page = active();
  const uint8_t mask = mode_ == ScreenMode::kCga2 ? 1 : 15;
  for (int j = 0; j < image.height; ++j) {
    int64_t py = int64_t{y} + j;
    if (py < 0 || py >= height_) continue;
    for (int i = 0; i < image.width; ++i) {
      int64_t px = int64_t{x} + i;
      if (px >= 0 && px < kWidth)
        page[py * kWidth + px] ^= image.pixels[j * image.width + i] & mask;
    }
  }
  ForgetCells(active_, x, y, int64_t{x} + image.width - 1, int64_t{y} + image.height - 1);
  Touch(active_);
}

// --- text ---

namespace {

// A glyph's rows, already in its ink, into a cell of the page: eight pixels a row.
template <int kRows>
void PaintGlyph(uint8_t* p, const uint64_t* rows) {
#pragma GCC unroll 14
  for (int r = 0; r < kRows; ++r, p += Screen::kWidth) std::memcpy(p, rows + r, 8);
}

}  // namespace

const uint64_t* Screen::InkedGlyphs(uint8_t ink) {
  std::vector<uint64_t>& rows = inked_glyphs_[ink & 15];
  const size_t count = size_t(256) * size_t(char_height_);
  if (rows.size() != count) {
    rows.resize(count);
    for (size_t i = 0; i < count; ++i) rows[i] = kExpand[font_[i]] * ink;
  }
  return rows.data();
}

void Screen::PrintAt(int row, int column, std::string_view text, int colour) {
  if (row < 1 || row > rows_) return;
  NeedRow(row);
  const uint8_t ink = ink_[colour & 15];
  // The columns of the text that lie on the grid.
  const int64_t first = std::max<int64_t>(column, 1);
  const int64_t last = std::min<int64_t>(int64_t{column} + int64_t(text.size()) - 1, kColumns);
  // A cell already known to show the character in the ink, with nothing drawn over it since,
  // is left alone; what is the same for the whole row is looked up once.
  char* grid = grid_[row - 1].data();
  uint16_t* known = cells_[active_].data() + (row - 1) * kColumns;
  uint8_t* cells = active() + (row - 1) * char_height_ * kWidth;
  const bool tall = char_height_ >= 14;
  const bool* blank_glyph = tall ? blank_glyph14_.data() : blank_glyph8_.data();
  const uint64_t* glyphs = InkedGlyphs(ink);
  bool drew = false;
  for (int64_t c = first; c <= last; ++c) {
    const uint8_t code = static_cast<uint8_t>(text[size_t(c - column)]);
    grid[c - 1] = static_cast<char>(code);
    const uint16_t key =
        ink == 0 || blank_glyph[code] ? kBlankCell : static_cast<uint16_t>(code | ink << 8);
    if (known[c - 1] == key) continue;
    known[c - 1] = key;
    drew = true;
    uint8_t* p = cells + (c - 1) * 8;
    if (tall) {
      PaintGlyph<14>(p, glyphs + code * 14);
    } else {
      PaintGlyph<8>(p, glyphs + code * 8);
    }
  }
  if (drew) {
    band_stamp_[active_][row - 1] = ++stamp_;
    Touch(active_);
  }
}

void Screen::ClearText(int row, int column, int width) {
  static constexpr std::array<char, kColumns> kBlanks = [] {
    std::array<char, kColumns> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  const int64_t first = std::max<int64_t>(column, 1);
  const int64_t last = std::min<int64_t>(int64_t{column} + width - 1, kColumns);
  const size_t count = first > last ? 0 : size_t(last - first + 1);
  PrintAt(row, int(first), std::string_view(kBlanks.data(), count), 0);
}

std::string Screen::GridRow(int row) const {
  if (row < 1 || row > rows_) return std::string(kColumns, ' ');
  NeedRow(row);
  return std::string(grid_[row - 1].data(), kColumns);
}

std::string Screen::GridUtf8() const {
  DrawHeld();
  std::string out;
  out.reserve(static_cast<size_t>(rows_) * (kColumns + 1));
  for (int r = 0; r < rows_; ++r) {
    for (char c : grid_[r]) out += Cp437ToUtf8(static_cast<uint8_t>(c));
    out += '\n';
  }
  return out;
}

}  // namespace platform
