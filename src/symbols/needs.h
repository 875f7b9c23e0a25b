// What the station plotting needs from the subsystems above it. The program shell answers each
// need.
#pragma once

namespace symbols {

class Needs {
 public:
  virtual ~Needs() = default;

  // Own position: the own altitude in feet, the ground of the perspective view's altitude
  // stalks.
  virtual float OwnAltitudeFeet() = 0;
  // Power/height/gain and DFS plots: the circles round a station drawn at (x, y), drawn last.
  virtual void PhgCircles(int row, float x, float y) = 0;
  // Weather: the weather label of a weather station drawn at (x, y) while a weather display
  // mode is on; true when it printed one (the call label is then left off).
  virtual bool WeatherLabel(int row, float x, float y, int colour) = 0;
  // Packet decoding and link mode: a mode of theirs holds age dimming off.
  virtual bool AgeDimmingSuspended() = 0;
};

}  // namespace symbols
