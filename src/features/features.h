// The state of the station features (weather, direction finding, Morse announcements) that
// other rooms ask about: which station's weather the N key showed last, and the own manual
// weather report that is in force.
#pragma once

#include "features/df_state.h"

namespace features {

class Features {
 public:
  // The P-LIST row whose weather the N key showed last; -1 when none. A new report of that row
  // shows its weather again.
  int weather_shown_row = -1;
  // The own manual weather report in force since its clock time; it lasts 1800 s, then the own
  // symbol code that the entry replaced comes back.
  bool manual_weather = false;
  float manual_weather_time = 0;
  char own_symbol_before_weather = '/';
  // Direction finding and power/height/gain: the beam heading, the fade-point counters and
  // the plot modes.
  DfState df;
  // The own move number of the game, counted by the object editor.
  float my_move = 0;
};

}  // namespace features
