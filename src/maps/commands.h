// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "maps/env.h"
#include "platform/keys.h"

namespace maps {

// A digit with a stored view recalls it and redraws the map; false when that view is empty.
bool RecallView(Env& env, int digit);
// Map cursor steps: 6 4 8 2 move right, left, up, down.
void MoveCursor(Env& env, char key);
// Esc: the cursor back at the view centre.
void CursorToCentre(Env& env);
// PgUp 2, PgDn 0.5, Ctrl-PgUp 8, Ctrl-PgDn 0.125, Home 1 on the map.
void ZoomMap(Env& env, float factor);
// Right/Left +5/-5 horizontal steps, Up/Down -5/+5 vertical steps.
void PanMap(Env& env, int dx_steps, int dy_steps);
// End: restore the home view and redraw.
void RestoreHomeView(Env& env);
// F3 (0.5) and F4 (2): the secondary scale.
void ScaleSecondary(Env& env, float factor);
// F9: frame all stations.
void FitAllStations(Env& env);
// Y: the perspective view on or off.
void TogglePerspective(Env& env);
// + > . - < , : step through the stations.
void StepStation(Env& env, char key);
// Turn the mouse state into a key (empty for none); "c" asks for the pointer to be centred.
platform::Key MouseKey(Env& env);
// M: the MAPS menu.
void MapsMenu(Env& env);
// Blank key: back to the map.
void BackToMap(Env& env);
// Draw the map and everything on it.
void DrawMap(Env& env);
// After a key while the map is not shown: the overlay modes are reset.
void ResetOverlays(Env& env);
// Start-up: load the map list; the secondary scale takes the range.
void LoadMapList(Env& env);
// Periodic pass: the proximity radar circle.
void ProximityRadar(Env& env);

}  // namespace maps
