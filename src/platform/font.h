// The screen's bitmap fonts in the PC character set (code page 437) and the UTF-8 meaning of
// each code, so that the text grid can be read back as ordinary text.
#pragma once

#include <cstdint>

namespace platform {

// The glyph of a code in a cell 8 pixels wide: `cell_height` bytes (14 for cells of 14 rows or
// more, otherwise 8), one per pixel row from the top, most significant bit leftmost. The glyphs
// of one height follow one another in the order of their codes.
const uint8_t* Glyph(int cell_height, uint8_t code);

// The UTF-8 text of a code: the box, block and accented characters of the upper half, the usual
// symbols for the control codes 01h..1Fh and 7Fh, and a blank for 00h.
const char* Cp437ToUtf8(uint8_t code);

}  // namespace platform
