/*
 * Runs picture texts and single drawing calls against one graphics point, each starting from or
 * replacing the point the last one left. Draw turns the letters into numbers and flags, and Move
 * applies the turn, draws the line and advances the pen. Positions stay fractional in x_ and y_
 * and are rounded only for the screen and the trace, so a chain of turned moves does not pile up
 * rounding errors. A B or N still waiting when a text ends acts on the first move of the next one.
 */
#include "symbols/turtle.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace symbols {

namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

// The picture commands are ASCII letters in either case.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Reads the decimal number at text[i], with an optional sign when `signed_ok`; `had_sign`
// tells whether one was there. No digits reads as `missing`.
double ReadNumber(std::string_view text, size_t& i, bool signed_ok, double missing,
                  bool* had_sign = nullptr) {
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false, sign = false;
  if (signed_ok && i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    sign = true;
    ++i;
  }
  if (had_sign) *had_sign = sign;
  bool any = false;
  double v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    any = true;
    ++i;
    if (v > 1e6) v = 1e6;  // pictures are a few pixels; keep hostile texts finite
  }
  // A sign without digits counts as 0, not as `missing`: "M+,-4" is a relative move by (0, -4).
  if (!any) return sign ? 0 : missing;
  return negative ? -v : v;
}

}  // namespace

void Turtle::Move(double dx, double dy, bool relative) {
  double nx = dx, ny = dy;
  if (relative) {
    if (turn_deg_ != 0) {
      // Counter-clockwise as seen on the screen, whose y axis points down.
      if (turn_deg_ != cached_turn_deg_) {
        const double a = turn_deg_ * kRadPerDeg;
        turn_cos_ = std::cos(a);
        turn_sin_ = std::sin(a);
        cached_turn_deg_ = turn_deg_;
      }
      const double c = turn_cos_, s = turn_sin_;
      // With a turn of 90, R10 comes in as (10, 0) and leaves as about (0, -10), which is up on
      // the screen.
      const double rx = dx * c + dy * s, ry = -dx * s + dy * c;
      dx = rx;
      dy = ry;
      trace_.turned = true;
    }
    nx = x_ + dx;
    ny = y_ + dy;
  } else {
    trace_.absolute = true;
  }
  const int to_x = Pixel(nx), to_y = Pixel(ny);
  // Blank moves are traced too, so the recorded extent can be larger than what was drawn.
  trace_.Add(to_x, to_y);
  if (!blank_) screen_.Line(Pixel(x_), Pixel(y_), to_x, to_y, colour_);
  // After N the line is drawn but x_ and y_ keep the old place. With B and N both set, nothing is
  // drawn and the pen stays put.
  if (!return_) {
    x_ = nx;
    y_ = ny;
  }
  blank_ = false;
  return_ = false;
}

void Turtle::Draw(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const char c = Upper(text[i++]);
    switch (c) {
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        // These letters take no sign: "U-5" moves up one pixel, and the "-" and "5" are then
        // passed over as unknown.
        const double n = ReadNumber(text, i, false, 1);
        double dx = 0, dy = 0;
        switch (c) {
          case 'U':
            dy = -n;
            break;
          case 'D':
            dy = n;
            break;
          case 'L':
            dx = -n;
            break;
          case 'R':
            dx = n;
            break;
          case 'E':
            dx = n, dy = -n;
            break;
          case 'F':
            dx = n, dy = n;
            break;
          case 'G':
            dx = -n, dy = n;
            break;
          default:
            dx = -n, dy = -n;
            break;
        }
        Move(dx, dy, true);
        break;
      }
      case 'M': {
        bool relative = false;
        const double mx = ReadNumber(text, i, true, 0, &relative);
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == ',') ++i;
        const double my = ReadNumber(text, i, true, 0);
        // The sign on x alone decides: "M+3,4" moves by (3, 4), while "M3,-4" goes to the point
        // (3, -4).
        Move(mx, my, relative);
        break;
      }
      case 'B':
        blank_ = true;
        break;
      case 'N':
        return_ = true;
        break;
      case 'C':
        // The mask keeps the colour within 0 to 15, so C17 selects 1; a bare C falls back on the
        // present colour.
        colour_ = static_cast<int>(ReadNumber(text, i, false, colour_)) & 15;
        break;
      case 'T':
        // TA n; a T without its A is taken the same way.
        if (i < text.size() && Upper(text[i]) == 'A') ++i;
        // TA450 turns by 90, and a TA without a number turns back to 0.
        turn_deg_ = std::fmod(ReadNumber(text, i, true, 0), 360.0);
        break;
      default:
        break;  // blanks, semicolons and anything unknown are passed over
    }
  }
}

void Turtle::Circle(double cx, double cy, double r, int colour, double start, double end,
                    double aspect) {
  if (aspect == 0) aspect = screen_.DefaultAspect();
  const int px = Pixel(cx), py = Pixel(cy), pr = Pixel(r);
  screen_.Circle(px, py, pr, colour, start, end, aspect);
  // Both radii are at most r, whatever the aspect.
  if (pr > 0) {
    trace_.Add(px - pr, py - pr);
    trace_.Add(px + pr, py + pr);
  }
  MoveTo(cx, cy);
}

// The trace gets only the seed, not the area that the fill covers.
void Turtle::Paint(double x, double y, int fill, int border) {
  if (fills_) {
    fills_->Paint(Pixel(x), Pixel(y), fill, border);
  } else {
    screen_.Paint(Pixel(x), Pixel(y), fill, border);
  }
  MoveTo(x, y);
}

void Turtle::PaintInside(double x, double y, int fill, int border, int cx, int cy) {
  // The point moves before the branch because the path through `fills_` returns early.
  MoveTo(x, y);
  if (fills_) {
    fills_->PaintInside(Pixel(x), Pixel(y), fill, border, cx, cy);
    return;
  }
  // The square runs from 48 pixels before the centre to 48 after it, 97 on a side; raising kReach
  // beyond what the screen accepts stops the build.
  constexpr int kSide = 2 * kReach + 1;
  static_assert(kSide <= platform::Screen::kMostWithin);
  screen_.PaintWithin(Pixel(x), Pixel(y), fill, border, cx - kReach, cy - kReach, kSide);
}

void Turtle::Box(double x1, double y1, double x2, double y2, int colour, bool filled) {
  if (filled) {
    screen_.FillBox(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
  } else {
    screen_.Box(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
  }
  // MoveTo adds the second corner, so the trace covers the whole box.
  trace_.Add(Pixel(x1), Pixel(y1));
  MoveTo(x2, y2);
}

// Uses its own end points and colour: the turn, the pen colour and a waiting B or N are neither
// applied nor changed.
void Turtle::Line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  screen_.Line(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour, style);
  trace_.Add(Pixel(x1), Pixel(y1));
  MoveTo(x2, y2);
}

void Turtle::Pset(double x, double y, int colour) {
  screen_.Pset(Pixel(x), Pixel(y), colour);
  MoveTo(x, y);
}

}  // namespace symbols
