// The state of the station features (weather, direction finding, Morse announcements) that
// other rooms ask about: which station's weather the N key showed last.
#pragma once

namespace features {

class Features {
 public:
  // The P-LIST row whose weather the N key showed last; -1 when none. A new report of that row
  // shows its weather again.
  int weather_shown_row = -1;
  // Clock seconds of the last manual weather entry (0 = none): its symbol stands for a while.
  float manual_weather_time = 0;
};

}  // namespace features
