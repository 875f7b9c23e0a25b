// The station's screen: two graphics pages of EGA colour numbers with an 80-column text grid
// drawn into them from a bitmap font in the PC character set.
//
// Drawing code asks for points, lines, boxes, circles, fills and text; it never knows whether a
// window shows the page. Front ends read the visual page and the palette; tests and scripts read
// the pixels and the text grid back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Screen modes the program selects: 9 is 640x350 in 16 colours, 8 is 640x200 in 16 colours,
// 2 is 640x200 in 2 colours. Mode 0 is the blank text mode used while dozing.
enum class ScreenMode { kText0 = 0, kCga2 = 2, kEga200 = 8, kEga350 = 9 };

// Which display modes the (simulated) display accepts; a command-line option can refuse the
// higher ones so that the fallback paths run.
enum class DisplayLimit { kEga350, kEga200, kCga2 };

// Line style: 16-bit pattern, most significant bit first, 1 = drawn.
constexpr uint16_t kSolid = 0xFFFF;

// Eight pixels of a row of a drawing worked out once (Screen::DrawPicture): the values to set, and
// a mask of 0xFF bytes for the pixels set. Byte i stands for the i-th pixel from the left, as the
// bytes lie in memory.
struct PixelWord {
  uint64_t pixels = 0, mask = 0;
};
// A drawing as rows of such words, placed relative to a point: `rows` rows of `per_row` words,
// the first word's left pixel at (dx, dy) from the point. The pixels set all lie within the box
// dx..dx2, dy..dy2 (dy2 the last row).
struct PixelPicture {
  const PixelWord* words = nullptr;
  int per_row = 0, rows = 0;
  int dx = 0, dy = 0, dx2 = 0, dy2 = 0;
};

// The pixels a fill may reach, worked out before (Screen::PaintRegion): `count` rows from dy of
// masks in which bit i stands for the pixel dx + i from a point, `width` bits at most, and the
// seed's bit in its row.
struct PixelRegion {
  const uint64_t* rows = nullptr;
  int count = 0, width = 0;
  int dx = 0, dy = 0;
  int seed_row = 0, seed_bit = 0;
};

class Screen {
 public:
  // Drawing a caller keeps back until its pixels are needed (see Hold).
  class Holder {
   public:
    // Draw what is held, now.
    virtual void DrawHeld(Screen& screen) = 0;

   protected:
    ~Holder() = default;
  };

  static constexpr int kWidth = 640;
  static constexpr int kMaxHeight = 350;
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 43;

  Screen();

  // --- modes and pages ---
  // Ask for a screen mode; false when the display refuses it (the caller falls back). A change
  // of mode clears both pages and the text grid, restores the default palette, 25 text rows
  // and page 0; asking for the mode already set changes nothing.
  bool SetMode(ScreenMode mode);
  ScreenMode mode() const { return mode_; }
  void set_display_limit(DisplayLimit limit) { limit_ = limit; }
  int height() const { return height_; }  // 350 or 200
  // Ask for a text layout of 25 or 43 rows; false when refused. Character height becomes the
  // page height divided by the rows rounded down to 14 or 8: 25 rows of 14 pixels in mode 9,
  // 43 rows of 8 pixels (mode 9 only), 25 rows of 8 pixels in the 200-line modes. A change of
  // the row count clears the active page and the grid, as the old text layer did.
  bool SetTextRows(int rows);
  int text_rows() const { return rows_; }
  int char_height() const { return char_height_; }
  // Graphics pages 0 and 1; false when the page does not exist (only mode 9 has two pages).
  bool SetPages(int active, int visual);
  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  // Clear the active page to colour 0 and the text grid to blanks.
  void Cls();

  // --- palette: attribute 0..15 -> EGA colour number 0..63 ---
  void SetPalette(int attribute, int ega_colour);
  int palette(int attribute) const { return palette_[attribute & 15]; }
  // 24-bit RGB (0xRRGGBB) of an attribute through the palette, as the EGA shows it; in mode 2
  // attribute 1 is white.
  uint32_t Rgb(int attribute) const;

  // --- drawing on the active page; coordinates outside the page are clipped ---
  // Colours are attributes 0..15 (taken modulo 16); mode 2 draws any non-zero colour as 1.
  void Pset(int x, int y, int colour) {
    Need(y, y);
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(height_)) {
      uint8_t& pixel = active()[y * kWidth + x];
      const uint8_t ink = ink_[colour & 15];
      if (pixel != ink) {
        pixel = ink;
        ForgetCell(active_, x, y);
      }
      Touch(active_);
    }
  }
  // Colour at a point of the active page; -1 outside.
  int Point(int x, int y) const {
    Need(y, y);
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(height_)) {
      return pages_[active_][y * kWidth + x];
    }
    return -1;
  }
  // A line from (x1, y1) to (x2, y2). The style pattern starts with its most significant bit at
  // (x1, y1) and runs on pixel by pixel; 0 bits leave the page as it was.
  void Line(int x1, int y1, int x2, int y2, int colour, uint16_t style = kSolid);
  // Rectangle outline; a style pattern runs on round the four sides.
  void Box(int x1, int y1, int x2, int y2, int colour, uint16_t style = kSolid);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Circle or arc of radius r. Angles in radians counter-clockwise from east; both 0 draws the
  // whole circle. Aspect below 1 shrinks the vertical radius (r * aspect), above 1 the horizontal
  // (r / aspect) so that the vertical radius is r. An arc runs counter-clockwise from start to
  // end; a negative angle also draws the radius from the centre to that end of the arc (at the
  // angle's absolute value), which is how pie slices are drawn.
  void Circle(int cx, int cy, int r, int colour, double start = 0, double end = 0,
              double aspect = 1.0);
  // The aspect that makes a circle look round on the 4:3 display in the current mode.
  double DefaultAspect() const { return 4.0 / 3.0 * height_ / kWidth; }
  // A picture placed relative to (x, y), clipped to the page: a drawing worked out once and put
  // down again elsewhere (the symbol pictures). Where it lies on the page whole, its rows are
  // written eight pixels at a time. The cells and rows of its box count as drawn over, as those
  // of a line's box do.
  void DrawPicture(int x, int y, const PixelPicture& picture);
  // A value no drawing writes into a page. A caller that fills part of a page with it (and
  // draws nothing else there) can tell afterwards which pixels a drawing wrote: the symbol
  // pictures are learned so, on a page of their own.
  static constexpr uint8_t kUnwritten = 0xFF;
  void FillUnwritten(int x1, int y1, int x2, int y2);
  // Flood fill from (x, y) with `fill`, up to pixels of colour `border`. Pixels already of the
  // fill colour stop it too. It spreads to the four neighbours of a pixel, so a boundary drawn
  // with diagonal steps holds, and a gap of one pixel lets it through.
  void Paint(int x, int y, int fill, int border);
  // The fill of a small closed shape: from (x, y) through the pixels that show neither `border`
  // nor `fill` (the colours the page holds, compared as they are), kept to the square of `side`
  // pixels (at most kMostWithin) from (left, top). It paints only when the region closes inside
  // the square, no pixel of it on the square's edge; otherwise nothing changes.
  void PaintWithin(int x, int y, int fill, int border, int left, int top, int side);
  static constexpr int kMostWithin = 97;
  // A fill worked out before: a region (placed relative to (x, y)) that holds every pixel
  // PaintWithin from its seed could reach, closed all round by pixels of `border` or `fill` that
  // the caller vouches for. It paints what PaintWithin would (the pixels of the region that the
  // seed reaches through pixels showing neither colour), after drawing what is held in rows
  // need_y1..need_y2 (those of the square the fill stands for). False, changing nothing, when
  // part of the region is off the page: the fill must be run.
  bool PaintRegion(int x, int y, const PixelRegion& region, int fill, int border, int need_y1,
                   int need_y2);
  static constexpr int kMaxRegionRows = 64;
  // What colour number `colour` writes into the page in this mode.
  uint8_t Ink(int colour) const { return ink_[colour & 15]; }

  // A small rectangular image of the active page, for the map cursor. Pixels outside the page
  // read as 0; the image is at most one page in size.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
  };
  Image GetImage(int x1, int y1, int x2, int y2) const;
  // Put an image at (x, y) by exclusive-or; putting it twice restores the page.
  void PutXor(int x, int y, const Image& image);

  // --- text over the graphics ---
  // Print text at 1-based row and column in a colour, drawing the glyph cells (8 pixels wide,
  // char_height() high) into the active page; text past column 80 is dropped. Each cell's
  // background is cleared to colour 0 as the old text layer did. A cell that already shows the
  // same character in the same colour, with nothing drawn over it since, is left alone.
  void PrintAt(int row, int column, std::string_view text, int colour);
  // The character grid as printed (blank where nothing was printed since the last clear).
  // Outside the grid it reads a blank.
  char GridChar(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > kColumns) return ' ';
    NeedRow(row);
    return grid_[row - 1][column - 1];
  }
  std::string GridRow(int row) const;  // 80 bytes in the PC character set
  // The grid as UTF-8, one line per row, trailing blanks kept.
  // Codes 01h..1Fh and 7Fh read as their symbols, 00h as a blank.
  std::string GridUtf8() const;
  // Blank a stretch of the grid and its cells (for clearing message areas).
  void ClearText(int row, int column, int width);

  // --- drawing held back until it shows ---
  // A caller that draws the same place again and again (a status line on every received
  // packet) holds its drawing instead: it calls Hold with the pixel rows it would draw, then
  // keeps what it would have drawn, and draws it when asked (Holder::DrawHeld). The screen asks
  // before anything else draws into those rows or reads them, before a change of mode, rows or
  // pages, and when a frame is shown (DrawHeld), so that nobody can tell the difference from
  // drawing at once. Holding counts as a change for generation(). A holder that holds again
  // replaces its own held work; work of others held in the same rows is drawn first, so the
  // order stays. False when holding is off: the caller then draws at once.
  bool Hold(Holder& holder, int y1, int y2) {
    // Holding again in rows it held before, which no other held work meets (the common case: a
    // status line shown again and again): nothing is drawn first and the rows held stay.
    if (holding_allowed_) {
      if (y1 > y2) std::swap(y1, y2);
      for (int i = 0; i < held_count_; ++i) {
        const Held& h = held_[i];
        if (h.holder == &holder && y1 >= h.clear_y1 && y2 <= h.clear_y2) {
          Touch(active_);
          return true;
        }
      }
    }
    return HoldAnew(holder, y1, y2);
  }
  // Draws everything held (a frame is presented, a script step ends).
  void DrawHeld() const;
  // Off: holders draw at once (to compare the two). On by default.
  bool holding_allowed() const { return holding_allowed_; }
  void set_holding_allowed(bool on) {
    DrawHeld();
    holding_allowed_ = on;
  }

  // --- access for front ends and snapshots ---
  const uint8_t* page(int p) const {
    DrawHeld();
    return pages_[p & 1].data();
  }
  // Bumped on every drawing into the visual page (a print that finds every cell as it was
  // draws nothing) and on every change of the visual page, the palette or the mode; front ends
  // present a new frame only when it moved.
  uint64_t generation() const { return generation_; }
  bool blank() const { return mode_ == ScreenMode::kText0; }
  // A stamp of the active page's pixel rows y1..y2: it stays the same exactly as long as no
  // pixel there changed (a drawing that leaves every pixel as it was does not count), so a
  // caller that remembers it can tell that what it drew there is still shown.
  uint64_t ChangeStamp(int y1, int y2) const;

 private:
  uint8_t* active() { return pages_[active_].data(); }
  // Held drawing in pixel rows y1..y2 (y1 <= y2) is drawn before they are touched.
  void Need(int y1, int y2) const {
    if (held_count_ != 0 && y2 >= held_y1_ && y1 <= held_y2_) DrawHeld();
  }
  void NeedRow(int row) const { Need((row - 1) * char_height_, row * char_height_ - 1); }
  // Hold's work when the holder's rows are new to it (or holding is off).
  bool HoldAnew(Holder& holder, int y1, int y2);
  void Touch(int page) {
    if (page == visual_) ++generation_;
  }
  void Reset(ScreenMode mode);
  void ClearPage(int page);
  // Draws the line on the active page; the style's bit for the first pixel is bit
  // (15 - phase % 16), so that a box's sides continue one pattern.
  void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t ink, uint16_t style,
                int64_t phase);

  // What each text cell of each page is known to hold: a character and its ink
  // (code | ink << 8), kBlankCell for a cell whose pixels are all 0, kUnknownCell once anything
  // else may have drawn into it. Every primitive that writes pixels forgets the cells it may
  // have touched, so that a cell counts as unchanged only when nothing drew over it since.
  static constexpr uint16_t kUnknownCell = 0xFFFF;
  static constexpr uint16_t kBlankCell = 0xFFFE;
  using CellMemory = std::array<uint16_t, kColumns * kMaxRows>;
  // Forget the cells that hold any pixel of a rectangle (corners in any order, clipped).
  void ForgetCells(int page, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void SetAllCells(int page, uint16_t value) {
    cells_[page].fill(value);
    band_stamp_[page].fill(++stamp_);
  }
  void ForgetCell(int page, int x, int y) {
    const int band = band_of_y_[y];
    band_stamp_[page][band] = ++stamp_;
    if (band < kMaxRows) cells_[page][band * kColumns + (x >> 3)] = kUnknownCell;
  }
  // Which band of pixel rows each row belongs to: its text row, or kMaxRows below the last
  // whole one.
  void ComputeBands();

  ScreenMode mode_ = ScreenMode::kEga350;
  DisplayLimit limit_ = DisplayLimit::kEga350;
  int height_ = 350;
  int rows_ = 25;
  int char_height_ = 14;
  int active_ = 0, visual_ = 0;
  std::array<int, 16> palette_;
  std::array<uint8_t, 16> ink_;  // what each colour number writes into the page in this mode
  std::array<std::vector<uint8_t>, 2> pages_;
  std::array<std::array<char, kColumns>, kMaxRows> grid_;
  std::array<CellMemory, 2> cells_;
  std::array<uint8_t, kMaxHeight> band_of_y_{};
  std::array<std::array<uint64_t, kMaxRows + 1>, 2> band_stamp_{};
  uint64_t stamp_ = 0;
  // The glyphs of the cell height (Glyph(char_height_, 0), the codes' glyphs in order).
  const uint8_t* font_ = nullptr;
  // The glyphs' rows of the cell height expanded to eight pixels in each ink (256 codes of
  // char_height_ rows), made on the first print in that ink at that height: a cell is then its
  // rows copied.
  const uint64_t* InkedGlyphs(uint8_t ink);
  std::array<std::vector<uint64_t>, 16> inked_glyphs_;
  // Codes whose glyph has no pixel set, for cells of 14 and of 8 rows.
  std::array<bool, 256> blank_glyph14_{}, blank_glyph8_{};
  uint64_t generation_ = 1;
  // The pixels of the last small whole circle drawn, by its radii: 0xFF for each pixel of it,
  // rows of kRingBytes from the top left corner of its box.
  static constexpr int64_t kMostRingRadius = 15;
  static constexpr int64_t kRingBytes = 32;
  struct Ring {
    int64_t rx = -1, ry = -1;
    std::array<uint8_t, kRingBytes*(2 * kMostRingRadius + 1)> mask{};
  };
  Ring ring_;
  std::vector<int32_t> fill_stack_;  // Paint's seeds, kept between fills to avoid allocating

  // The holders with held work, in the order they held it, and the rows they cover together.
  // Mutable: drawing what is held is owed before any read.
  static constexpr int kMaxHolders = 4;
  struct Held {
    Holder* holder = nullptr;
    int y1 = 0, y2 = 0;
    // Rows of its own holding that no other held work meets (those of its last hold at least).
    int clear_y1 = 0, clear_y2 = -1;
  };
  mutable std::array<Held, kMaxHolders> held_{};
  mutable int held_count_ = 0;
  mutable int held_y1_ = 0, held_y2_ = -1;
  bool holding_allowed_ = true;
};

// Write the visual (or a given) page as an RGB PNG of its real size.
bool WritePng(const Screen& screen, int page, const std::string& path);

// A page as the display shows it: the colour number of each pixel and what each number shows
// (the doze mode shows nothing), kept apart from the screen for a picture sent elsewhere.
struct ScreenPicture {
  int height = 0;
  std::array<uint32_t, 16> rgb{};
  std::vector<uint8_t> pixels;
  bool operator==(const ScreenPicture&) const = default;
};
// Copy the visual page into `out`, reusing its storage.
void TakePicture(const Screen& screen, ScreenPicture& out);
// The picture as a PNG of 16 palette colours (small and quick to make); false when it fails.
bool EncodePng(const ScreenPicture& picture, std::vector<uint8_t>& out);

}  // namespace platform
