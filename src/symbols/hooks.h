// Calls from station plotting into subsystems that take over the work. Each is a thin
// forwarder; the comment names the module that serves it. Until that module exists the call
// does nothing (or answers as stated).
#pragma once

namespace core {
class Vexo;
}

namespace symbols::hooks {

// Own position (gps): the own heading in degrees, drawn as the own station's course. Answers 0.
float OwnHeading(core::Vexo& vexo);
// Own position (gps): the own altitude in feet, the ground of the perspective view's altitude
// stalks. Answers 0.
float OwnAltitudeFeet(core::Vexo& vexo);
// Replay (files): a replay runs with dots selected, so stations are drawn as dots. Answers false.
bool ReplayDots(core::Vexo& vexo);
// Power/height/gain plot (features): the plot mode, 2 = only the coverage circles. Answers 0.
int PhgPlotMode(core::Vexo& vexo);
// Power/height/gain and DFS plots (features): the circles round a station drawn at (x, y),
// drawn last.
void PhgCircles(core::Vexo& vexo, int row, float x, float y);
// Weather (features): the weather label of a weather station drawn at (x, y) while a weather
// display mode is on; true when it printed one (the call label is then left off). Answers
// false.
bool WeatherLabel(core::Vexo& vexo, int row, float x, float y, int colour);
// Packet decoding and link mode (decode, transmit): a mode of theirs holds age dimming off.
// Answers false.
bool AgeDimmingSuspended(core::Vexo& vexo);

}  // namespace symbols::hooks
