/*
 * Draws one map symbol by running tables of picture steps through a turtle. DrawSymbol builds a
 * Painter for one spot and Run picks the step list from the table and code characters: overlay
 * shapes first, then the alternate specials, then the general pictures with their decorations.
 * While drawing, the steps note in the caller's PictureReads what the result depended on, such as
 * range, turn and glyphs. The turtle keeps its pen colour and turn between steps, so the order of
 * the steps matters.
 */
#include "symbols/draw_symbol.h"

#include <cmath>

#include "symbols/pictures.h"
#include "symbols/turtle.h"

namespace symbols {

namespace {

// 1.21905 stretches the corridor of an area object for the screen's pixel shape.
constexpr double kCorridorAspect = 1.21905;
// The dashes of a corridor.
constexpr uint16_t kCorridorStyle = 255;

// The sets are a few characters long: a plain loop beats a library search here.
bool Has(std::string_view set, char c) {
  for (char x : set)
    if (x == c) return true;
  return false;
}

// Serves one symbol only: Run may rewrite table_ and code_. colour_ stays unmasked because
// DrawArea unpacks a shape type from it; other uses mask it with 15.
class Painter {
 public:
  Painter(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot,
          PictureReads& reads)
      : screen_(screen), env_(env), turtle_(screen), reads_(reads) {
    x_ = Pixel(spot.x);
    y_ = Pixel(spot.y);
    colour_ = spot.colour;
    table_ = spot.table;
    code_ = spot.code;
    spot_ = spot;
    turtle_.MoveTo(x_, y_);
    turtle_.set_colour(colour_ & 15);
    // Only worked out here; the turtle turns when a kRot step applies it.
    angle_ = RotationAngle(spot.course_deg);
  }

  void Run();
  void set_fills(FillSink* fills) { turtle_.set_fills(fills); }
  const TurtleTrace& trace() const { return turtle_.trace(); }

 private:
  // kPenColour depends on the steps already run, since a kDraw prefix changes the pen.
  int Resolve(int colour) const {
    if (colour == kSymbolColour) return colour_ & 15;
    if (colour == kPenColour) return turtle_.colour();
    return colour;
  }
  // Colour 8 (aged) overrides the red, white and yellow prefixes, so an aged symbol stays in 8.
  // White also gives way to 14: a symbol in 14 gets 12 for red but keeps 14 for white.
  int PrefixColour(Prefix p) const {
    const int c = colour_ & 15;
    switch (p) {
      case Prefix::kRed:
        return c == 8 ? 8 : 12;
      case Prefix::kWhite:
        return c == 8 ? 8 : (c == 14 ? 14 : 15);
      case Prefix::kYellow:
        return c == 8 ? 8 : 14;
      case Prefix::kOwn:
        return c;
      case Prefix::kNone:
        break;
    }
    return turtle_.colour();
  }
  void RunSteps(std::span<const Step> steps);
  void RunStep(const Step& s);
  void DrawGlyph(int index);
  void DrawArea();

  platform::Screen& screen_;
  const PictureInputs& env_;
  Turtle turtle_;
  PictureReads& reads_;
  SymbolSpot spot_;
  int x_ = 0, y_ = 0;
  int colour_ = 15;
  char table_ = '/', code_ = ' ';
  int angle_ = 0;
};

void Painter::RunSteps(std::span<const Step> steps) {
  for (const Step& s : steps) {
    if (s.op == Op::kEnd) break;
    if (s.only_code != 0 && s.only_code != code_) continue;
    if (!InTables(table_, s.only_table)) continue;
    RunStep(s);
  }
}

// Records the first two different glyph indexes, a negative slot counting as free; a third only
// sets more_glyphs. An index outside the glyph table is recorded but draws nothing.
void Painter::DrawGlyph(int index) {
  if (reads_.glyphs[0] < 0 || reads_.glyphs[0] == index) {
    reads_.glyphs[0] = index;
  } else if (reads_.glyphs[1] < 0 || reads_.glyphs[1] == index) {
    reads_.glyphs[1] = index;
  } else {
    reads_.more_glyphs = true;
  }
  if (index >= 0 && size_t(index) < env_.glyphs.size()) turtle_.Draw(env_.glyphs[size_t(index)]);
}

void Painter::RunStep(const Step& s) {
  const double x = x_ + s.dx, y = y_ + s.dy;
  switch (s.op) {
    case Op::kEnd:
      return;
    case Op::kDraw:
      if (s.prefix != Prefix::kNone) turtle_.set_colour(PrefixColour(s.prefix));
      turtle_.Draw(s.text);
      return;
    case Op::kRot:
      reads_.turns = true;
      turtle_.set_turn(angle_);
      return;
    case Op::kNoRot:
      turtle_.set_turn(0);
      return;
    case Op::kCircle:
      turtle_.Circle(x, y, s.r, Resolve(s.colour), s.start, s.end, s.aspect);
      return;
    // The aspect is 0.75 at height 350 and 0.75 / (200 / 350) = 1.3125 at height 200.
    case Op::kOverlayCircle: {
      // Round on the 350-line screen, and as tall again in pixels on the 200-line one.
      const double v = screen_.height() / 350.0;
      turtle_.Circle(x_, y_, 5, colour_ & 15, 0, 0, 0.75 / v);
      return;
    }
    case Op::kFill:
      turtle_.PaintInside(x, y, Resolve(s.colour), Resolve(s.border), x_, y_);
      return;
    case Op::kFillBox:
      turtle_.Box(x, y, x_ + s.dx2, y_ + s.dy2, Resolve(s.colour), true);
      return;
    case Op::kPset:
      turtle_.Pset(x, y, Resolve(s.colour));
      return;
    case Op::kGlyph:
      DrawGlyph(s.index);
      return;
    case Op::kRisingCircles: {
      // The funnel: each circle wider and higher than the one before.
      double k = 1, r = 2;
      for (int i = s.index; i <= 6; ++i) {
        k += i;
        r += i - 1;
        turtle_.Circle(x_ + 3 * i - 1, y_ - k, r, colour_ & 15);
      }
      return;
    }
    case Op::kRangeCircle:
      // Set before the test, so the dependence on range is recorded even when nothing is drawn. At
      // range 128 the radius is 256.
      reads_.reads_range = true;
      if (env_.range > 64) {
        reads_.scaled = true;
        const double h = 32768.0 / env_.range;
        turtle_.Circle(x_ + 0.6 * h, y_ - 0.2 * h, h, colour_ & 15);
      }
      return;
    case Op::kCellBox:
      reads_.reads_range = true;
      if (env_.range < 64) {
        reads_.absolute = true;
        // A frame round the label text, which starts in the text cell nearest the symbol.
        const int cell = screen_.char_height();
        // Snaps to the nearest cell corner, with exact halves going up: x 100 gives floor(12.5 +
        // 0.501) = 13, so column 104, while x 99 gives 96.
        turtle_.MoveTo(8 * std::floor(x_ / 8.0 + 0.501),
                       cell * std::floor(y_ / double(cell) + 0.501));
        turtle_.set_colour(colour_ & 15);
        turtle_.Draw("l2u16r28d16l27");
      }
      return;
    case Op::kScaledBox: {
      reads_.reads_range = true;
      reads_.scaled = true;
      const double h = s.r / env_.range;
      // Here start is no angle but the box's reach to the left, in multiples of h.
      turtle_.Box(x_ - s.start * h, y_ - 0.6 * h, x_ + h, y_ + 0.55 * h, colour_ & 15, false);
      return;
    }
    case Op::kArea:
      DrawArea();
      return;
  }
}

void Painter::DrawArea() {
  reads_.absolute = true;
  // The units digit is the shape and the tens are the colour: 128 is shape 8 in colour 12. A
  // negative value is taken as 0, a circle in colour 0.
  const int packed = colour_ < 0 ? 0 : colour_;
  const int type = packed % 10;
  const int c = ((packed - type) / 10) & 15;
  const double x = x_, y = y_, cx = spot_.corner_x, cy = spot_.corner_y;
  switch (type) {
    case 0:
    case 5:
      turtle_.Circle(x, y, std::fabs(cx - x), c);
      break;
    case 1:
    case 3:
    case 6:
    case 8:
      turtle_.Line(cx, cy, x, y, c, platform::kSolid);
      break;
    case 4:
      turtle_.Box(cx, cy, x, y, c, false);
      break;
    case 9:
      turtle_.Box(cx, cy, x, y, c, true);
      break;
    default:
      break;  // 2 and 7: only the corridor
  }
  // The line from the corner to (x, y) is already drawn. These two add the mirrored side and the
  // base: with cx 100 and x 130 the third point is at 70.
  if (type == 3 || type == 8) {
    // A triangle with its apex at the corner.
    turtle_.Line(cx, cy, 2 * cx - x, y, c, platform::kSolid);
    turtle_.Line(2 * cx - x, y, x, y, c, platform::kSolid);
  }
  if (type == 5) turtle_.Paint(x, y, c, c);
  // Starts on the triangle's axis, halfway between apex and base, so the fill begins inside the
  // outline.
  if (type == 8) turtle_.Paint(cx, y - (y - cy) / 2, c, c);

  const double w = spot_.corridor_px;
  if (w != 0 && std::isfinite(w)) {
    // Equal x values would divide by zero, so a vertical line gets a quarter turn directly. The
    // offset (dx, dy) lies across the line: for a level one, a is 0 and only dy remains.
    const double a =
        x == cx ? 3.14159265358979 / 2 : std::atan(kCorridorAspect * (cy - y) / (x - cx));
    const double dx = std::sin(a) * w * kCorridorAspect, dy = std::cos(a) * w / kCorridorAspect;
    const double px[5] = {cx + dx, x + dx, x - dx, cx - dx, cx + dx};
    const double py[5] = {cy + dy, y + dy, y - dy, cy - dy, cy + dy};
    for (int i = 0; i < 4; ++i) turtle_.Line(px[i], py[i], px[i + 1], py[i + 1], c, kCorridorStyle);
  }
}

void Painter::Run() {
  // Primary digits and letters are the alternate circle and box with the character inside.
  if (table_ == '/' && Has(kPrimaryOverlaid, code_)) {
    // Primary '5' becomes table '5' with code '0', and 'K' becomes table 'K' with code 'A', so
    // OverlayIndex below finds the character to put inside.
    table_ = code_;
    code_ = (code_ >= '0' && code_ <= '9') ? '0' : 'A';
  }
  int overlay = OverlayIndex(table_);
  if (table_ == '/' && code_ == '&') overlay = 17;  // a G in the diamond

  if (overlay != -1 && Has(kOverlayableCodes, code_)) {
    for (const PictureRow& row : OverlayShapes()) {
      if (Has(row.codes, code_)) {
        RunSteps(row.steps);
        break;
      }
    }
    // The shape's steps may have left a turn set, which would tilt the glyph. The fill comes
    // before the glyph, as it would otherwise cover it.
    turtle_.set_turn(0);
    turtle_.PaintInside(x_, y_ - 1, colour_ & 15, colour_ & 15, x_, y_);
    // The glyph in black, its first move not drawn.
    turtle_.Draw("c0b");
    if (overlay > 0) DrawGlyph(overlay);
    return;
  }

  // Reached only by codes the overlay branch did not take, since a backslash table has overlay
  // index 0 there.
  if (table_ == '\\' && Has(kAlternateSpecialCodes, code_)) {
    for (const PictureRow& row : AlternateSpecials()) {
      if (Has(row.codes, code_)) {
        RunSteps(row.steps);
        break;
      }
    }
    return;
  }

  if ((table_ == '/' && Has(kBlueSquarePrimary, code_)) ||
      (table_ == '\\' && Has(kBlueSquareAlternate, code_))) {
    // Drawn first so that the picture lands on top of the square.
    RunSteps(BlueSquare());
  }
  for (const PictureRow& row : Pictures()) {
    if (Has(row.codes, code_) && InTables(table_, row.tables)) {
      RunSteps(row.steps);
      break;
    }
  }
  // Pairs are table then code, '*' fitting any table: "/a*b" fits 'a' in table '/' and 'b' in
  // every table. The break leaves only the pair loop, so several decorations can apply, each once.
  for (const Decoration& d : Decorations()) {
    for (size_t i = 0; i + 1 < d.pairs.size(); i += 2) {
      if (d.pairs[i + 1] == code_ && (d.pairs[i] == '*' || d.pairs[i] == table_)) {
        RunSteps(d.steps);
        break;
      }
    }
  }
}

}  // namespace

// 0 means a plain shape without a glyph and -1 no overlay; 'A' to 'Z' give 11 to 36.
int OverlayIndex(char table) {
  if (table == '\\') return 0;
  if (table >= '1' && table <= '9') return table - '0';
  if (table == '0') return 10;
  if (table >= 'A' && table <= 'Z') return table - 54;
  return -1;
}

// Course 90.5 gives -91. A course that is not finite, is above 360 or is -1 or less gives 0, no
// turn.
int RotationAngle(double course_deg) {
  if (!std::isfinite(course_deg)) return 0;
  const double a = std::floor(-course_deg);
  if (a > 0 || a < -360) return 0;
  return int(a);
}

void DrawSymbol(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot) {
  PictureReads reads;
  DrawSymbol(screen, env, spot, reads, nullptr);
}

// Nothing here clears reads, so marks from an earlier symbol stay in it. The trace is copied once
// Run has finished.
void DrawSymbol(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot,
                PictureReads& reads, FillSink* fills) {
  Painter painter(screen, env, spot, reads);
  painter.set_fills(fills);
  painter.Run();
  reads.trace = painter.trace();
}

}  // namespace symbols
