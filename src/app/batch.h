// The batch decoder (vexo --decode): monitor lines from a log or a feed, one per line, each taken
// through the receive step of a running station (the same decoding, tables and merges), with no
// window, no tones and nothing sent. It writes one result line per input line, or the rows of
// the position list once all lines are in.
#pragma once

#include <cstdio>

namespace app {

class Vexo;

enum class BatchOutput {
  kLines,     // per input line: tag, source, decoded position line (tab-separated)
  kStations,  // at the end: the rows of the position list, one per line
};

// Starts the station on `vexo` (no TNC, dozing, nothing drawn), then decodes every line of `in`
// in order and writes what `output` asks for to `out`. Returns the exit status: 0, or 1 when
// reading or writing failed.
int DecodeBatch(Vexo& vexo, std::FILE* in, std::FILE* out, BatchOutput output);

}  // namespace app
