// The turtle-drawing language the symbol pictures are written in.
//
// A picture is a text of commands run left to right by a pen that starts at the graphics point:
//   U D L R E F G H [n]   move n pixels (default 1) up, down, left, right, or diagonally
//                         (E up-right, F down-right, G down-left, H up-left; n in x and in y)
//   M x,y                 move to the point (x, y); with a sign on x ("M+3,-4") move by (x, y)
//   B                     the next move does not draw
//   N                     the next move draws and the pen then returns to where it was
//   C n                   pen colour n for the following moves
//   TA n                  turn every following relative move (signed M included) n degrees
//                         counter-clockwise; TA0 turns back
// Letters may be upper or lower case; blanks and semicolons separate nothing and are skipped.
// Every drawing move is a straight line from the old pen position to the new one, clipped to
// the screen. The pen position, colour and turn last between pictures, so that the next
// picture of a symbol continues where the previous one ended.
//
// The same object is the symbol drawing's graphics point: circles, fills and boxes drawn
// through it leave the point where the drawing layer would (a circle at its centre, a fill at
// its seed, a box at its second corner), which the pictures rely on.
#pragma once

#include <climits>
#include <string_view>

#include "platform/screen.h"

namespace symbols {

// Where the fills of a drawing go instead of the screen while its picture is being learned
// (symbol_cache.h). A fill reads the pixels already shown, so it is run again wherever the
// picture is put down; the point it leaves is the seed's, as on the screen.
class FillSink {
 public:
  virtual void PaintInside(int x, int y, int fill, int border, int cx, int cy) = 0;
  virtual void Paint(int x, int y, int fill, int border) = 0;

 protected:
  ~FillSink() = default;
};

// How far a drawing reached and what of it was not plain whole-pixel steps from its start: a
// picture put down elsewhere is the same picture shifted only when every point it worked out
// was a whole pixel away from its start (see symbol_cache.h).
struct TurtleTrace {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;  // every point it worked with
  bool turned = false;    // a move ran turned, ending between pixels
  bool absolute = false;  // a move went to a place on the screen (M without a sign)
  void Add(int x, int y) {
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
  }
};

// Screen coordinates the drawing layer uses for a point: nearest pixel. Inline: every point of
// every station drawn goes through it.
inline int Pixel(double v) {
  if (!(v > -1e7)) return -10000000;
  if (!(v < 1e7)) return 10000000;
  // Halves away from zero, as lround does, without the library call: v minus its whole part is
  // exact in a double, so the comparison with 0.5 decides exactly.
  int whole = static_cast<int>(v);
  const double fraction = v - whole;
  if (fraction >= 0.5) {
    ++whole;
  } else if (fraction <= -0.5) {
    --whole;
  }
  return whole;
}

class Turtle {
 public:
  explicit Turtle(platform::Screen& screen) : screen_(screen) {}

  // The graphics point; the pen starts here.
  void MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
    trace_.Add(Pixel(x), Pixel(y));
  }
  double x() const { return x_; }
  double y() const { return y_; }
  int colour() const { return colour_; }
  void set_colour(int colour) { colour_ = colour; }
  double turn_deg() const { return turn_deg_; }
  void set_turn(double degrees) { turn_deg_ = degrees; }

  // Run a picture text.
  void Draw(std::string_view commands);

  // --- the drawing layer's operations on the graphics point ---
  // A circle or arc of radius r around (cx, cy); the point moves to the centre.
  void Circle(double cx, double cy, double r, int colour, double start = 0, double end = 0,
              double aspect = 0);
  // Flood fill from (x, y) with `fill` up to `border`; the point moves to the seed.
  void Paint(double x, double y, int fill, int border);
  // The same for the inside of a small picture: the fill must stay within `reach` pixels of
  // (cx, cy). A region that is not closed within that reach is left as it is, so that a gap in
  // an outline cannot pour the colour over the whole map.
  void PaintInside(double x, double y, int fill, int border, int cx, int cy);
  static constexpr int kReach = 48;
  // A box outline or a filled box; the point moves to the second corner.
  void Box(double x1, double y1, double x2, double y2, int colour, bool filled);
  // A line between two points; the point moves to the second one.
  void Line(double x1, double y1, double x2, double y2, int colour, uint16_t style);
  // A single pixel; the point moves there.
  void Pset(double x, double y, int colour);

  platform::Screen& screen() { return screen_; }
  // Fills go to `fills` instead of the screen (nullptr: to the screen).
  void set_fills(FillSink* fills) { fills_ = fills; }
  const TurtleTrace& trace() const { return trace_; }

 private:
  // One move by (dx, dy) before the turn, or to (dx, dy) when absolute.
  void Move(double dx, double dy, bool relative);

  platform::Screen& screen_;
  double x_ = 0, y_ = 0;
  int colour_ = 15;
  double turn_deg_ = 0;
  // The cosine and sine of the turn, worked out once for the moves of a picture.
  double cached_turn_deg_ = 0, turn_cos_ = 1, turn_sin_ = 0;
  bool blank_ = false;   // B: the next move does not draw
  bool return_ = false;  // N: the pen comes back after the next move
  FillSink* fills_ = nullptr;
  TurtleTrace trace_;
};

}  // namespace symbols
