// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "platform/keys.h"

namespace core {
class Vexo;
}

namespace maps {

// A digit with a stored view recalls it and redraws the map; false when that view is empty.
bool RecallView(core::Vexo& vexo, int digit);
// Map cursor steps: 6 4 8 2 move right, left, up, down.
void MoveCursor(core::Vexo& vexo, char key);
// Esc: the cursor back at the view centre.
void CursorToCentre(core::Vexo& vexo);
// PgUp 2, PgDn 0.5, Ctrl-PgUp 8, Ctrl-PgDn 0.125, Home 1 on the map.
void ZoomMap(core::Vexo& vexo, float factor);
// Right/Left +5/-5 horizontal steps, Up/Down -5/+5 vertical steps.
void PanMap(core::Vexo& vexo, int dx_steps, int dy_steps);
// End: restore the home view and redraw.
void RestoreHomeView(core::Vexo& vexo);
// F3 (0.5) and F4 (2): the secondary scale.
void ScaleSecondary(core::Vexo& vexo, float factor);
// F9: frame all stations.
void FitAllStations(core::Vexo& vexo);
// Y: the perspective view on or off.
void TogglePerspective(core::Vexo& vexo);
// + > . - < , : step through the stations.
void StepStation(core::Vexo& vexo, char key);
// Turn the mouse state into a key (empty for none); "c" asks for the pointer to be centred.
platform::Key MouseKey(core::Vexo& vexo);
// M: the MAPS menu.
void MapsMenu(core::Vexo& vexo);
// Blank key: back to the map.
void BackToMap(core::Vexo& vexo);
// Draw the map and everything on it.
void DrawMap(core::Vexo& vexo);
// After a key while the map is not shown: the overlay modes are reset.
void ResetOverlays(core::Vexo& vexo);
// Start-up: load the map list; the secondary scale takes the range.
void LoadMapList(core::Vexo& vexo);
// Periodic pass: the proximity radar circle.
void ProximityRadar(core::Vexo& vexo);

}  // namespace maps
