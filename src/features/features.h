// The state of the station features (weather, direction finding, Morse announcements) that
// other rooms ask about: which station's weather the N key showed last.
#pragma once

#include "features/df_state.h"

namespace features {

class Features {
 public:
  // The P-LIST row whose weather the N key showed last; -1 when none. A new report of that row
  // shows its weather again.
  int weather_shown_row = -1;
  // Direction finding and power/height/gain: the beam heading, the fade-point counters and
  // the plot modes.
  DfState df;
};

}  // namespace features
