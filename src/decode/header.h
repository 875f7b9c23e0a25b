// The address header of a monitor line: SOURCE>DEST,DIGI1,DIGI2*,...:INFO. Only positions are
// read here (no verdicts and no settings); the header checks in their order are the decoder's.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

struct Header {
  int source_end = -1;      // position of the ">" minus one; -1 when no ">" from position 4 on
  int colon = 0;            // the first ":" from position 7 on; 0 when none
  FixedText<9> source;      // the source, its trailing first "*" dropped, padded or cut to 9
  int source_length = 0;    // how many of those nine are the source's own (the rest: padding)
  bool digipeated = false;  // a "*" after the source, before the colon: relayed
  int dest_start = 0;       // first position of the destination
  int dest_end = 0;         // one past its last position
};

Header ReadHeader(std::string_view line);
// The same into a header kept from line to line, every field written: the decoder reads its
// header where it keeps it, not through a copy just made of one.
void ReadHeader(std::string_view line, Header& h);

// Only the source ReadHeader reads (its `source` without the padding; empty when it finds
// none), for a caller that needs nothing else of the header: two searches instead of the
// header's whole parse.
std::string_view SourceCall(std::string_view line);

// With the AEA TNC type the destination follows the last ">" before the colon: moves the
// source end there.
void MoveToLastGreaterThan(std::string_view line, Header& h);

// The destination (up to the colon, or a "," or "/" close behind the ">"). Inline: every frame
// reads it more than once.
inline std::string_view Destination(std::string_view line, const Header& h) {
  if (h.dest_start < 1 || size_t(h.dest_start) > line.size() || h.dest_end <= h.dest_start) {
    return {};
  }
  return line.substr(size_t(h.dest_start - 1), size_t(h.dest_end - h.dest_start));
}

}  // namespace decode
