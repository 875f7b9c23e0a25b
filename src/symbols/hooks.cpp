/*
 * Supplies fixed neutral answers to station plotting: zero heading and altitude, no replay dots,
 * plot, label or hold on dimming, whatever the arguments.
 */
#include "symbols/hooks.h"

namespace symbols::hooks {

float OwnHeading(core::Vexo&) { return 0; }
float OwnAltitudeFeet(core::Vexo&) { return 0; }
bool ReplayDots(core::Vexo&) { return false; }
int PhgPlotMode(core::Vexo&) { return 0; }
void PhgCircles(core::Vexo&, int, float, float) {}
bool WeatherLabel(core::Vexo&, int, float, float, int) { return false; }
bool AgeDimmingSuspended(core::Vexo&) { return false; }

}  // namespace symbols::hooks
