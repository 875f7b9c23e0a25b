// What the station files and the set-up dialogues need from the rooms above them. The program
// shell answers it.
#pragma once

namespace files {

class Needs {
 public:
  virtual ~Needs() = default;
  // Bring the TNCs into converse mode with monitoring again, after a change of modes or formats.
  virtual void InitTncs() = 0;
  // Ask for the own status text again (back to the normal formats).
  virtual void AskStatusText() = 0;
  // The meteor-scatter prompts: beam heading, power, beacon text, duty cycle, sector.
  virtual void MeteorScatterSetUp() = 0;
  // The GPS menu's own choices (O Off/On-GPS, P Plot, T Timesync).
  virtual void GpsMenuChoice(char key) = 0;
  // Draw again what the display mode shows, after a menu changed settings under it.
  virtual void RedrawScreen() = 0;
};

}  // namespace files
