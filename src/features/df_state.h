// What direction finding and the power/height/gain plots keep between commands: when the own
// beam heading was set, the fade-point counters, and the plot modes of the map.
#pragma once

#include <string_view>

#include "symbols/symbols.h"

namespace features {

// Which DFS reports the map draws as circles: all (strong over weak, then those that did not
// hear the hunted signal), only those that heard it, or only those that did not.
enum class DfsPlot { kOff = 0, kOmni, kHeard, kNotHeard };
std::string_view ToString(DfsPlot plot);

struct DfState {
  // Clock time of the last own bearing report; 0 = none.
  float beam_heading_time = 0;
  // The antenna or receiver configuration of the fade points (1..26, named A..Z) and the digit
  // of its last point (0..9).
  int fade_configuration = 1;
  int fade_point = 0;
  DfsPlot dfs_plot = DfsPlot::kOff;
  // Set while the DFS reports are drawn in their order, so that their circles are drawn with
  // them and not by the ordinary station drawing.
  bool dfs_pass = false;
};

}  // namespace features
