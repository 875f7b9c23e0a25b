// The symbol pictures. Offsets are pixels from the symbol's position, y down; texts are in the
// turtle language (turtle.h). Each picture is the one the station has always drawn for that
// symbol, step for step: later steps often start where an earlier one left the pen.
#include "symbols/pictures.h"

namespace symbols {

namespace {

// The common vehicle body that every vehicle picture starts with.
#define BODY "l7dr14dl14r14u2l7g4l2h2r9f2r2e2"

// Builds a text step. It has no offset, so the text starts wherever the pen was left. A prefix
// sets the pen colour first; without one the colour left by earlier steps stays, unless the text
// changes it.
constexpr Step Draw(std::string_view text, Prefix prefix = Prefix::kNone) {
  Step s;
  s.op = Op::kDraw;
  s.prefix = prefix;
  s.text = text;
  return s;
}
// The painter makes this 12, or 8 for a dimmed symbol. The colour stays in the pen for later texts
// that have no prefix.
constexpr Step Red(std::string_view text) { return Draw(text, Prefix::kRed); }
// Colour 15, except that symbols of colour 8 or 14 keep their own.
constexpr Step White(std::string_view text) { return Draw(text, Prefix::kWhite); }
// Colour 14, or 8 for a dimmed symbol.
constexpr Step Yellow(std::string_view text) { return Draw(text, Prefix::kYellow); }
// Goes back to the symbol's colour after a text has changed the pen, as in "!", where a "c12" text
// comes first.
constexpr Step Own(std::string_view text) { return Draw(text, Prefix::kOwn); }

// Switches the course turn on until a NoRot. What stands before it is drawn upright: the "'"
// picture starts with an upright text and turns only the second one.
constexpr Step Rot() {
  Step s;
  s.op = Op::kRot;
  return s;
}
// Ends the turn. Decorations run after the picture with the same turtle, so a turn left on would
// carry over to them.
constexpr Step NoRot() {
  Step s;
  s.op = Op::kNoRot;
  return s;
}

// Circle of radius r at (dx, dy) in a colour; aspect 0 looks round on the screen.
constexpr Step Circle(float r, float dx, float dy, int colour = kSymbolColour, float aspect = 0) {
  Step s;
  s.op = Op::kCircle;
  s.r = r;
  s.dx = dx;
  s.dy = dy;
  // The default is a placeholder that the painter settles while drawing, so one constant table
  // serves symbols of all colours.
  s.colour = colour;
  s.aspect = aspect;
  return s;
}
// Arc counter-clockwise from `start` to `end` (radians from the east).
constexpr Step Arc(float r, float dx, float dy, float start, float end,
                   int colour = kSymbolColour) {
  // Starts from a full Circle step and narrows it to an arc. From 0 to 3.1 is about the upper
  // half; from 3.1 to 0 goes on past the west point and gives the lower half, as in the "w" row.
  Step s = Circle(r, dx, dy, colour);
  s.start = start;
  s.end = end;
  return s;
}

// fill (dx, dy): the symbol colour up to the symbol colour. With(c): colour c up to c.
// Within(b): the symbol colour up to b. WithWithin(c, b): c up to b.
constexpr Step Fill(float dx, float dy) {
  // The point must lie inside an outline that is already drawn, because the fill spreads until it
  // meets the border colour. The "/" picture draws a circle of radius 3 and then fills from one
  // pixel above its centre.
  Step s;
  s.op = Op::kFill;
  s.dx = dx;
  s.dy = dy;
  return s;
}
// For outlines drawn in a fixed colour. The blue square is outlined with "c1" and filled with 1 up
// to 1; a plain Fill would look for a border in the symbol's colour instead.
constexpr Step FillWith(float dx, float dy, int c) {
  Step s = Fill(dx, dy);
  s.colour = c;
  s.border = c;
  return s;
}
// Puts the symbol's colour inside an outline of another colour: "#" is outlined in 10, so the
// border passed is 10 as well.
constexpr Step FillWithin(float dx, float dy, int b) {
  Step s = Fill(dx, dy);
  s.border = b;
  return s;
}
// Fill and border are independent here. The "+" cross is outlined in the symbol's colour and
// filled with 4, so its border is the placeholder, settled at drawing time.
constexpr Step FillWithWithin(float dx, float dy, int c, int b) {
  Step s = Fill(dx, dy);
  s.colour = c;
  s.border = b;
  return s;
}

// Both corners are offsets from the symbol's position; the second is not a size. In "R" a box of
// colour 0 comes after a larger box and cuts a strip out of it, so those two must keep their
// order.
constexpr Step FillBox(float dx, float dy, float dx2, float dy2, int colour = kSymbolColour) {
  Step s;
  s.op = Op::kFillBox;
  s.dx = dx;
  s.dy = dy;
  s.dx2 = dx2;
  s.dy2 = dy2;
  s.colour = colour;
  return s;
}

// Draws a single dot at the offset. The decoration with the white outline has one directly before
// its text, and the pair should stay together.
constexpr Step Pset(float dx, float dy, int colour = kSymbolColour) {
  Step s;
  s.op = Op::kPset;
  s.dx = dx;
  s.dy = dy;
  s.colour = colour;
  return s;
}

// The index follows OverlayIndex: 21 in the "]" row is a K and 34 in the "." row is an X. The
// glyph starts at the pen, so the text before it must leave the pen in the right place.
constexpr Step Glyph(int index) {
  Step s;
  s.op = Op::kGlyph;
  s.index = index;
  return s;
}

// The fields mean what the operation makes of them. For kRisingCircles, index is the first circle
// to draw; for kScaledBox, r is the size at range 1 and start the reach to the left, so 8192 and 2
// at range 64 give 256 pixels left and 128 right.
constexpr Step Special(Op op, int index = 0, float r = 0, float start = 0) {
  Step s;
  s.op = op;
  s.index = index;
  s.r = r;
  s.start = start;
  return s;
}

// The step only for one code of its row, and/or only for some tables.
constexpr Step For(char code, Step s) {
  s.only_code = code;
  return s;
}
// Leaves the code limit alone, so the step runs for all codes of its row when the table fits. The
// "h" and "r" rows use this to hold two separate pictures each.
constexpr Step For(Tables tables, Step s) {
  s.only_table = tables;
  return s;
}
// Both limits must hold. In the "-y+" row this gives "+" one text for table "\" and others for
// table "/", on top of the shared outline.
constexpr Step For(char code, Tables tables, Step s) {
  s.only_code = code;
  s.only_table = tables;
  return s;
}

// Short names for the table groups used in the rows below. An overlay character such as "A" falls
// under kAlt and kNotBack, but not under kBack or kPrim.
constexpr Tables kAny = Tables::kAny;
constexpr Tables kPrim = Tables::kPrimary;
constexpr Tables kAlt = Tables::kAlternate;
constexpr Tables kBack = Tables::kBackslash;
constexpr Tables kNotBack = Tables::kNotBackslash;

// Shapes that carry an overlay character; the caller then fills them and draws the glyph.
constexpr PictureRow kOverlayShapes[] = {
    {"#", kAny, {Draw("d2rg4lu4h4r4e4rf4r4g4d4lh5")}},
    {"&", kAny, {Draw("bl6E7F7G7H7br8")}},  // diamond
    {"0", kAny, {Special(Op::kOverlayCircle)}},
    {">", kAny, {Rot(), Draw("bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4")}},
    {"A", kAny, {Draw("d3l4u7r9d7l4")}},  // box
    {"^", kAny, {Rot(), Draw("bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6")}},
    {"n", kAny, {Rot(), Draw("bd3l9e9f9l9")}},  // triangle
    {"s", kAny, {Rot(), Draw("bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2")}},
    {"u", kAny, {Draw("d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5")}},
    {"v", kAny, {Draw("d3l2g2lh2l1u7r12f4d3l1g2lh2l4")}},
};

// The two drops of the drizzle and freezing-rain pictures.
#define DROPS Circle(3, -6, 0), Fill(-4, 0), Circle(3, 6, 0), Fill(4, 0)
// A flag on a pole.
#define FLAG Draw("c12bm+3,+7m-7,-16r8g5"), FillWithin(0, -6, 12)

// Used for table "\" with the codes in kAlternateSpecialCodes. A match ends the drawing, so no
// blue square, ordinary picture or decoration follows. Codes such as "H" and "w" also have a row
// in kPictures for use with other tables.
constexpr PictureRow kAlternateSpecials[] = {
    {"\"", kBack, {DROPS}},
    {"D", kBack, {DROPS, Draw("r5d4g2l2bl12r2e2u4")}},
    {"F", kBack, {DROPS, Arc(6, -6, 0, 0, 3.2f), Arc(6, 6, 0, 3.2f, 0)}},
    {"I", kBack, {Circle(3, 0, -6), Fill(0, -6), Draw("bd14m-6,-10r12m-6,10")}},
    {"G", kBack, {Draw("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10")}},
    {"J", kBack, {Draw("ne6f7u3g3r3")}},
    {"H", kBack, {Draw("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4")}},
    {"E", kBack, {Draw("bd6bl6u10erf2re2rf2re2rf")}},
    {"b", kBack, {Draw("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2")}},
    {"d", kBack, {Special(Op::kRangeCircle)}},
    {"B", kBack, {Draw("d6u12f3l6e3d6l9r17h3d6e3")}},
    {"C",
     kBack,
     {Circle(3, 0, 0, 12), Circle(6, 0, 0, 12), FillWith(0, 3, 12),
      Draw("bg2c15l4h2u2euhu2e2r3fr3er3f2d2gdfd2g2l2hl3")}},
    {":", kBack, {Draw("r4l8m+4,7m+4,-7bu3l8e4f4")}},
    {";", kBack, {Draw("e2l2r5l2f2bl8u11m-4,7r8m-4,-7")}},
    {"[", kBack, {Draw("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5")}},
    {"w",
     kBack,
     {Arc(5, -10, 0, 3.1f, 0), Arc(5, 0, 0, 3.1f, 0), Arc(5, 10, 0, 3.1f, 0),
      Arc(5, -15, 5, 3.1f, 0), Arc(5, -5, 5, 3.1f, 0), Arc(5, 5, 5, 3.1f, 0),
      Arc(5, 15, 5, 3.1f, 0)}},
    {"m", kBack, {Special(Op::kCellBox)}},
    {"<", kBack, {FLAG}},
    {"g", kBack, {FLAG, Draw("c12d2r6g5"), FillWithin(2, -1, 12)}},
    {"f", kBack, {Draw("bl6u3r3l3u3r4br2r4l4d6r4"), Special(Op::kRisingCircles, 4)}},
    {"t", kBack, {Special(Op::kRisingCircles, 1)}},
    {"l", kBack, {Special(Op::kArea)}},
};

// The search stops at the first row that has the code and fits the table, so the order of rows
// decides between duplicates. A code absent here can still get a blue square or a decoration; "e"
// and "p" have a picture for table "/" only.
constexpr PictureRow kPictures[] = {
    {"A", kAny, {White("bdl5u3r4u3r3d3r4d3l4d3l3u3")}},
    {"H", kAny, {White("dl5d2u6d4r10u2d4u2l8u1rbrr4")}},
    {"9", kAny, {White("ld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2")}},
    {"?", kAny, {White("bd4lr2bu2e3uh3l2g3re2r2f2dg3")}},
    {"w", kAny, {White("bl5bu4d4u2r2u2d4br2efdg3r3br2bu4u3erfd3glh")}},
    {"t", kAny, {White("bh4r4l2d6br4fr2euhl2huer2f")}},
    {"h",
     kAny,
     {For(kPrim, White("bl2d3lu6rd3r4u3rd6lu3l4")),
      For(kAlt, Draw("u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5"))}},
    {"r",
     kAny,
     {For(kPrim, Draw("lu12rd12u6f6h6lg6")),
      For(kAlt, White("bd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2"))}},
    {"$",
     kAny,
     {For(kBack, Draw("c2bd5l7u10r14d10l7bu5")), For(kBack, FillWith(0, 0, 2)),
      For(kBack, White("d5u10br3bd2hl4g2f2r4f2g2l4h")),
      For(kNotBack, White("g2hg2fr4e5u2h2g2fg2"))}},
    {"-y+",
     kAny,
     {Draw("be2d3l6u4g2e5f5h2"),  // house
      For('-', Draw("u7d2ngf")), For('y', Draw("u7r4l7g1e2bd2bre2bd2bre2")), Fill(0, -1),
      For('+', kBack, Draw("u8lu4d4ld7c0d3ru3rd3")),
      For('+', kPrim, Own("bg2l4u3r4u3r4d3r4d3l4d3l4u3")),
      For('+', kPrim, FillWithWithin(0, 1, 4, kSymbolColour))}},  // a cross
    {"*", kAny, {Draw("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2")}},
    {"C", kAny, {Draw("c2ur7l14dr14dl14h2uerf2r10e2rfdg2")}},
    {"_", kAny, {Circle(5, 0, 0)}},
    {"W", kAny, {Circle(3, 0, 0), Fill(0, -1), Circle(6, 0, 0)}},
    {"#", kAny, {Draw("c10dg3lu3h3r3e3rf3r3g3d3lh4"), FillWithin(0, -1, 10)}},
    {"b<",
     kAny,
     {Draw("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2"),
      For('<', Draw("u6herfgd7u7f4"))}},
    {">P",
     kAny,
     {Draw(BODY "m-12,-3e2r3d3u3r3f3"), For('P', kBack, White("bg4bl4u8r5fdg2l4")),
      For('P', kPrim, Draw("c9l12dr12dl12"))}},
    {"k", kAny, {Draw(BODY "m-8,-3u2r3f3")}},
    {"va", kAny, {Draw(BODY "m-14,-2u3rd3u3r4d3u3r4d3u3r2f3"), For('a', Draw("c12bll11dr11"))}},
    {"=", kAny, {Draw(BODY "m-14,-3u3l2r6d3r6u3r2d3")}},
    {"j",
     kAny,
     {Draw(BODY "m-14,-2u3r6f3"), For(kBack, Yellow("e9dg8e5f6e2g2f2e2hg2dh10m-10,+5"))}},
    {"uf",
     kAny,
     {Draw(BODY "r2u4r2f2d2l4u4bl2l14"), Circle(1, 11, 3),
      For('f', Draw("c12bm-4,-6l3dr3dl3dr3l14dr14dl14"))}},
    {"[", kAny, {Draw("l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf")}},
    {"]", kAny, {Draw("bd3l4u6r8d6l4bu3"), Glyph(21)}},
    {"}x", kAny, {Draw("bd5h5e5f5g5bu5"), For('x', Fill(0, -1))}},
    {";", kAny, {Draw("l4u2e5f5d2l5"), Fill(-1, -1), Draw("r2dc0u6d2f4")}},
    {".", kAny, {Glyph(34)}},
    {"/", kAny, {Circle(3, 0, 0), Fill(0, -1)}},
    {"G", kAny, {Special(Op::kScaledBox, 0, 512, 1)}},
    {"q", kAny, {Special(Op::kScaledBox, 0, 8192, 2)}},
    {"'",
     kAny,
     {Draw("e5u2e2f3g6l4h5l2d2f4r12l18r8u4c15e2h3e4h3"), Rot(),
      Draw("bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6"), Fill(0, -1), NoRot()}},
    {"^", kAny, {Rot(), Draw("bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4"), Fill(0, -1), NoRot()}},
    {"O", kAny, {Circle(6, 0, -6), FillBox(-2, 0, 2, 2), Fill(0, -8), Circle(5, 0, -6, 0, 2)}},
    {"X",
     kAny,
     {For(kPrim, Draw("g2e2m-9,-2g2e2h2f2m+9,-2u2l8r16l7d2r4f2g2l4u5d5r4f2")),
      For(kAlt, White("bg4u8r5fdg2l4r4f5h3g2e4"))}},
    {"Ys",
     kAny,
     {Draw("l6d2r13e2l8"), For('Y', Draw("r2u11g8r8u6f8")), For('s', Draw("l4u4r8f3h6")),
      Fill(0, 1)}},
    {"o", kAny, {Circle(4, 0, 0), Draw("bd2bl6l3u2r2l2u2r3br15l3d4r3bf2dl22u9r22d9")}},
    {"m", kAny, {Draw("bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4udbr2r2bl10l2")}},
    {"N",
     kAny,
     {For(kBack, Draw("l3m+2,-7m+4,+1m-2,7br11")),
      For(kBack, Draw("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2")),
      For(kNotBack,
          Draw("u3r2l4bu2u3rf3u3bd10l3gfr2fdgl2bd3bl2m-6,-11m+6,-10er4fm+6,10m-6,10gl4"))}},
    {"L", kAny, {Draw("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8"), Yellow("f2bu6g2bl6h2bd6e2")}},
    {"@",
     kAny,
     {Arc(14, 5, 3, 0, 2.1f), Arc(14, -4, 2, 4.2f, 6.2f), Arc(14, 2, -4, 2.1f, 4.2f),
      Circle(3, 0, 0), Fill(0, -1)}},
    {"g", kAny, {Rot(), Draw("bu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2"), NoRot()}},
    {"V", kAny, {Draw("bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3")}},
    {"K", kAny, {Draw("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l"), Draw("l11u5r22d5l11r7u13f3dh3")}},
    {"\\", kAny, {Draw("bd3l8e9f9l11"), Fill(0, -1), Draw("c0bll2gdfr3u6br5bd3l3d4u2r3")}},
    {"M",
     kAny,
     {Red("u5h2lbd3bl2c10r2f2re2r2fl11"), Yellow("dr11dl11"), Red("fr9gl7c11dr7gl5r2c0r")}},
    {"RU",
     kAny,
     {For('R', kAlt, White("u3d6bl3u3ludr2udld3br6u3hefg")),
      For('U', kAlt, Yellow("bl11bu7h5br15u5d6br11bd3e5")),
      For('U', kAlt, Circle(11, 0, 0, kPenColour)), For(kPrim, Draw("l2g2lh2r12f2re2")),
      For(kPrim, FillBox(-9, -1, 9, 1)), For(kPrim, Draw("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3")),
      For('R', kPrim, FillBox(-3, -3, 3, -1)), For('R', kPrim, FillBox(0, -3, 1, 0, 0))}},
    // Each ring 1.6 times the one inside it while not above 36.
    {"Q", kAny, {Circle(6, 0, 0), Circle(9.6f, 0, 0), Circle(15.36f, 0, 0), Circle(24.576f, 0, 0)}},
    {"{", kAny, {Draw("bu2l15r30bu6l30bd12r30")}},
    {"Z",
     kAny,
     {Red("l5ur4ul4ur6c10r4dl4dr4dl4d2c9r4dl4dr4dl6"), Yellow("l4ur4ul4ur4ec8l6u5r12d10l12u6")}},
    {"x", kAny, {Draw("e5g10e5f5h10f2u3d11f2r2e2u11")}},  // never reached: "}x" comes first
    {"%", kAny, {Draw("e5bd5h5bl7d5r3eu3hl3h2d8r16u8l16")}},
    {"S",
     kAny,
     {Draw("lg2e2l3g4e4u6r8d6l4r4f4h4e3f3h3u5g3e3l8g3e3r2du5"), Fill(0, -1), Rot(),
      Draw("bd10d2l3u2l4hu3e5d8u11e2bd3ubu2r2bd3ubu2f2d11u8f5d3gl4d2l3u4"), NoRot()}},
    {":",
     kAny,
     {Draw("c12l9u3r7u8r4d8r7d3l9"), FillWithin(0, -1, 12), Draw("c4dl3u5r6d5l6"),
      FillWith(0, -2, 4), Yellow("g2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6")}},
    {",", kAny, {Draw("d1l5d2r8u6l3d6"), Fill(0, 0)}},
    {"!", kAny, {Draw("c12bd8h10e10f10g10"), Own("bu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2")}},
    {"i",
     kAny,
     {Circle(15, 0, 0, kSymbolColour, 0.3f),
      Draw("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7"),
      Draw("m+3,-6m-4,1m+5,-2h4m+6,+2d11g2lh6g7r7u7"), Fill(-5, -2)}},
    {"ep",
     kPrim,
     {Draw("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4"), For('p', Draw("l5r9ul9u2r11e3")),
      For('e', Draw("u6herfgd7u7f4"))}},
};

// The text moves down 5, draws a box 14 wide and 10 high round the starting point and comes back
// up 5, ending where it began. The fill then uses colour 1 for both paint and border.
constexpr Step kBlueSquare[] = {Draw("c1bd5l7u10r14d10l7bu5"), FillWith(0, 0, 1)};

// The first string is read two characters at a time as table and code, with "*" for any table, so
// "*(" fits "(" everywhere. One pair may stand in several entries, and these are drawn in the
// order listed: "\T" gets the cloud, then the rain, then the lightning bolt.
constexpr Decoration kDecorations[] = {
    {"/T", {Draw("bl6d6u12l2r14g5f5g4u3f3l3")}},
    // a cloud
    {"\\T\\p\\`*(",
     {Arc(5, 2, -2, 0, 3.1f), Arc(6, 10, 0, 0, 2.5f), Arc(4, -7, 0, 0, 3.3f),
      Draw("br8l4r19bd2bl28r19")}},
    // a dish
    {"/`", {Draw("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2"), Fill(0, 1)}},
    // the sun
    {"\\U\\p",
     {Yellow("bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"), Arc(11, 0, 0, 3.1f, 0, kPenColour)}},
    // rain
    {"\\`\\e\\T",
     {For('e', Draw("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8")), Draw("bg7bl15e4br8g4br8e4br8g4")}},
    // a lightning bolt with a white outline
    {"\\T",
     {Arc(6, 3, -5, 0, 2.7f), Arc(4, -4, -4, 0.4f, 3.4f), Pset(5, 0),
      Draw("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13"), FillWithin(1, -3, 15)}},
};

#undef BODY
#undef DROPS
#undef FLAG

}  // namespace

// The same test serves whole rows and single steps. Overlay characters count as alternate without
// being a backslash: "3" passes kAlternate and kNotBackslash and fails kBackslash.
bool InTables(char table, Tables tables) {
  switch (tables) {
    case Tables::kAny:
      return true;
    case Tables::kPrimary:
      return table == '/';
    case Tables::kAlternate:
      return table != '/';
    case Tables::kBackslash:
      return table == '\\';
    case Tables::kNotBackslash:
      return table != '\\';
  }
  // Reached only by a value outside the enumerators, which then fits no table.
  return false;
}

// Like the accessors below, it returns a view of a constant array that lasts for the whole
// program, so nothing is copied and the caller frees nothing. These rows give only outlines; the
// painter fills them and adds the glyph.
std::span<const PictureRow> OverlayShapes() { return kOverlayShapes; }
std::span<const PictureRow> AlternateSpecials() { return kAlternateSpecials; }
// Callers must search from the front and stop at the first match, since a code may appear in more
// than one row.
std::span<const PictureRow> Pictures() { return kPictures; }
std::span<const Step> BlueSquare() { return kBlueSquare; }
// Unlike the picture rows, these are all to be tried, because one symbol may carry several.
std::span<const Decoration> Decorations() { return kDecorations; }

}  // namespace symbols
