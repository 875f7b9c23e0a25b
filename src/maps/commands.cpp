#include "maps/commands.h"

#include <cmath>

#include "core/basic.h"
#include "core/vexo.h"
#include "maps/hooks.h"
#include "maps/map_view.h"
#include "maps/ui.h"

namespace maps {

bool RecallView(core::Vexo& vexo, int digit) { return vexo.map_view().RecallPreset(digit); }

void MoveCursor(core::Vexo& vexo, char key) { vexo.map_view().StepCursor(key); }

void CursorToCentre(core::Vexo& vexo) { vexo.map_view().CursorToCentre(); }

void ZoomMap(core::Vexo& vexo, float factor) { vexo.map_view().Zoom(factor); }

void PanMap(core::Vexo& vexo, int dx_steps, int dy_steps) {
  MapView& view = vexo.map_view();
  if (dx_steps > 0) view.StepCursor('R');
  if (dx_steps < 0) view.StepCursor('L');
  if (dy_steps < 0) view.StepCursor('U');
  if (dy_steps > 0) view.StepCursor('D');
}

void RestoreHomeView(core::Vexo& vexo) { vexo.map_view().RestoreStartupView(); }

void ScaleSecondary(core::Vexo& vexo, float factor) { vexo.map_view().ScaleSecondary(factor); }

void FitAllStations(core::Vexo& vexo) { vexo.map_view().FitAllStations(); }

void TogglePerspective(core::Vexo& vexo) { vexo.map_view().TogglePerspective(); }

void StepStation(core::Vexo& vexo, char key) { vexo.map_view().StepStation(key); }

platform::Key MouseKey(core::Vexo& vexo) { return vexo.map_view().MouseKey(); }

void MapsMenu(core::Vexo& vexo) {
  MapView& view = vexo.map_view();
  view.PerformAction(view.MapsMenu());
}

void BackToMap(core::Vexo& vexo) {
  hooks::ClearHooked(vexo);
  ui::LeaveDoze(vexo);
  vexo.map_view().Refresh();
}

void DrawMap(core::Vexo& vexo) { vexo.map_view().Redraw(); }

void ResetOverlays(core::Vexo& vexo) { vexo.map_view().ResetOverlays(); }

void LoadMapList(core::Vexo& vexo) {
  MapView& view = vexo.map_view();
  view.files().LoadMapList();
  view.set_secondary_scale(view.range());
  view.RecordStartupView();
}

void ProximityRadar(core::Vexo& vexo) {
  float factor = ui::RadarFactor(vexo);
  if (factor == 0 || ui::Dozing(vexo)) return;
  MapView& view = vexo.map_view();
  float radius = factor * 1.37f * view.pixels_per_degree();
  float lat, lon;
  if (!(radius < 30000) || !hooks::StationPosition(vexo, 0, lat, lon)) return;
  float x = view.Xval(lon), y = view.Yval(lat);
  view.Bend(x, y);
  if (std::fabs(x) > 30000 || std::fabs(y) > 30000) return;
  auto& s = vexo.screen();
  s.Circle(int(core::RoundHalfEven(x)), int(core::RoundHalfEven(y)),
           int(core::RoundHalfEven(radius)), 12, 0, 0, s.DefaultAspect());
}

}  // namespace maps
