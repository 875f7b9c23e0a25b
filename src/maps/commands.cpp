#include "maps/commands.h"

#include "core/vexo.h"

namespace maps {

bool RecallView(core::Vexo&, int) { return false; }
void MoveCursor(core::Vexo&, char) {}
void CursorToCentre(core::Vexo&) {}
void ZoomMap(core::Vexo&, float) {}
void PanMap(core::Vexo&, int, int) {}
void RestoreHomeView(core::Vexo&) {}
void ScaleSecondary(core::Vexo&, float) {}
void FitAllStations(core::Vexo&) {}
void TogglePerspective(core::Vexo&) {}
void StepStation(core::Vexo&, char) {}
platform::Key MouseKey(core::Vexo&) { return {}; }
void MapsMenu(core::Vexo&) {}
void BackToMap(core::Vexo&) {}
void DrawMap(core::Vexo&) {}
void ResetOverlays(core::Vexo&) {}
void LoadMapList(core::Vexo&) {}
void ProximityRadar(core::Vexo&) {}

}  // namespace maps
