// Entry points of the station plotting that the key tables, the menus, the map drawing and the
// station database call.
#pragma once

#include "stations/draw_call.h"
#include "symbols/env.h"

namespace symbols {

// Draw every station, rows 0..station count, on the map shown (after a redraw, and after the
// CONTROLS menu), through the display filter.
void DrawAllStations(Env& env);
// Draw one P-LIST row on the map as a redraw does; false when it lies off the map.
bool DrawStation(Env& env, int row);
// Draw one P-LIST row for the station database: call kind 2 is the station's old position
// just before its new report is merged (drawn blue), 1 the new report itself.
void DrawUnit(Env& env, int row, stations::DrawCall call);
// Draw one P-LIST row as a replay step does: the last course vector is wiped first and the
// station drawn in light cyan. False when it lies off the map.
bool DrawReplayStep(Env& env, int row);
// A symbol pair at a screen point in a colour (map labels with symbols, notices).
void DrawSymbolAt(Env& env, char table, char code, int x, int y, int colour);

}  // namespace symbols
