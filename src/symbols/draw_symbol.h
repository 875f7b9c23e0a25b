// Draw symbol: a symbol pair drawn as its small picture (about 20 x 16 pixels) with its
// reference point at a screen position, in a colour, turned along a course where the picture
// is a vehicle. Pure drawing on a screen: no program state is read.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/screen.h"
#include "symbols/turtle.h"

namespace symbols {

// The overlay glyphs by overlay index 0..36 (index 0 has none).
using GlyphTable = std::span<const std::string>;

struct SymbolSpot {
  char table = '/';  // "/", "\" or an overlay character
  char code = ' ';
  double x = 0, y = 0;
  // 0..15; 8 draws the symbol dimmed. The area symbol "\l" carries colour x 10 + type here.
  int colour = 15;
  double course_deg = 0;  // turns the vehicle pictures (0 north, clockwise)
  // The area symbol's second corner and its corridor width in pixels (0 none).
  double corner_x = 0, corner_y = 0;
  double corridor_px = 0;
};

// What the pictures read besides the symbol: the glyphs and the map range (miles), which
// some pictures grow or hide with.
struct PictureInputs {
  GlyphTable glyphs;
  float range = 64;
};

// Overlay index of a table character: "/" and anything unknown -1, "\" 0, "1".."9" 1..9,
// "0" 10, "A".."Z" 11..36.
int OverlayIndex(char table);
// The turn of a vehicle picture for a course: INT(-course), 0 when that is above 0 or below
// -360 (degrees counter-clockwise, as the turtle's TA takes them).
int RotationAngle(double course_deg);

void DrawSymbol(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot);

// What a drawing of a picture read and did besides drawing its symbol in its colour, for the
// cache that puts pictures down again (symbol_cache.h).
struct PictureReads {
  bool turns = false;        // it turned along the course
  bool reads_range = false;  // it grows, moves or hides with the map range
  bool scaled = false;       // a shape scaled with the range put points between pixels
  bool absolute = false;     // it used places of the screen itself (text cells, area corners)
  // The overlay glyphs it drew, by index (-1 none), and whether it drew more than these.
  std::array<int, 2> glyphs{-1, -1};
  bool more_glyphs = false;
  TurtleTrace trace;
};
// Draw symbol, saying what the drawing read; its fills go to `fills` instead of the screen
// when that is given.
void DrawSymbol(platform::Screen& screen, const PictureInputs& env, const SymbolSpot& spot,
                PictureReads& reads, FillSink* fills);

}  // namespace symbols
