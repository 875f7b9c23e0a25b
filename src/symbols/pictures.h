// The symbol pictures as data: each row of a table names the codes it draws and the tables it
// applies to, and lists its steps (turtle texts, circles and arcs, fills, boxes, glyphs). Steps
// that only some of a row's symbols take name the code or table they are for. Draw symbol
// (draw_symbol.cpp) runs the steps; nothing here draws.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace symbols {

// Colours a step may name besides 0..15.
constexpr int kSymbolColour = -1;  // the colour the symbol is drawn in
constexpr int kPenColour = -2;     // the pen's colour as the last C left it

// Which table characters a row or step applies to.
enum class Tables : unsigned char {
  kAny,
  kPrimary,      // "/"
  kAlternate,    // "\" or an overlay character
  kBackslash,    // exactly "\"
  kNotBackslash  // anything but "\"
};

// The colour prefixes of the pictures: RED, WHITE, YELLOW take the dimmed grey when the symbol
// is drawn in 8; OWN is the symbol colour.
enum class Prefix : unsigned char { kNone, kRed, kWhite, kYellow, kOwn };

enum class Op : unsigned char {
  kEnd,            // no more steps
  kDraw,           // the turtle text, after its prefix
  kRot,            // turn the following moves along the course
  kNoRot,          // TA0
  kCircle,         // radius r at (dx, dy); an arc from `start` to `end`; aspect 0 = round
  kFill,           // flood fill at (dx, dy) with `colour` up to `border`
  kFillBox,        // filled box (dx, dy)-(dx2, dy2) in `colour`
  kPset,           // the pixel (dx, dy) in `colour`
  kGlyph,          // overlay glyph `index` in the pen colour
  kRisingCircles,  // the tornado's rising circles, i from `index` to 6
  kRangeCircle,    // above range 64: circle 32768 / range at (0.6 h, -0.2 h)
  kCellBox,        // below range 64: the label box from the text-cell corner
  kScaledBox,      // the box that grows with the scale: h = r / range, left side `start` h wide
  kArea,           // the area symbol
  kOverlayCircle,  // the overlay circle: radius 5, aspect 0.75 / v
};

struct Step {
  Op op = Op::kEnd;
  Prefix prefix = Prefix::kNone;
  std::string_view text;
  float dx = 0, dy = 0;
  float r = 0;
  float start = 0, end = 0, aspect = 0;
  float dx2 = 0, dy2 = 0;
  int colour = kSymbolColour;
  int border = kSymbolColour;
  int index = 0;
  char only_code = 0;                // 0: every code of the row
  Tables only_table = Tables::kAny;  // the tables this step is for
};

constexpr int kMaxSteps = 10;

struct PictureRow {
  std::string_view codes;  // the symbol codes the row draws
  Tables tables = Tables::kAny;
  std::array<Step, kMaxSteps> steps{};
};

// A decoration drawn after the picture of the listed pairs. A pair whose table character is
// '*' stands for that code in any table.
struct Decoration {
  std::string_view pairs;
  std::array<Step, kMaxSteps> steps{};
};

// The shapes that carry an overlay character: "#&0>A^nsuv".
std::span<const PictureRow> OverlayShapes();
// The specials of the alternate table proper.
std::span<const PictureRow> AlternateSpecials();
// Every other picture; the first row that matches draws.
std::span<const PictureRow> Pictures();
// The blue square behind some pictures.
std::span<const Step> BlueSquare();
std::span<const Decoration> Decorations();

// The codes of the tables above.
inline constexpr std::string_view kOverlayableCodes = "#&0>A^nsuv";
inline constexpr std::string_view kAlternateSpecialCodes = "<gBCDbEFGHIJ:;[tfwlmd\"";
// Primary-table codes drawn as an overlaid circle (digits) or box (letters).
inline constexpr std::string_view kPrimaryOverlaid = "0123456789BDEFIJ";
// The pictures with a blue square behind them.
inline constexpr std::string_view kBlueSquarePrimary = "AHh?wt$";
inline constexpr std::string_view kBlueSquareAlternate = "9PRr?X";
// The common vehicle body.
inline constexpr std::string_view kBody = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";

// True when a table character belongs to `tables`.
bool InTables(char table, Tables tables);

}  // namespace symbols
