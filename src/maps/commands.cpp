/*
 * Turns key, menu and periodic commands into calls on the map view held by the environment; no
 * state is kept here. Most functions only forward, while returning to the map, loading the map
 * list and drawing the radar circle combine several calls whose order matters.
 */
#include "maps/commands.h"

#include <cmath>

#include "core/basic.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"
#include "stations/database.h"

namespace maps {

bool RecallView(Env& env, int digit) { return env.map_view().RecallPreset(digit); }

void MoveCursor(Env& env, char key) { env.map_view().StepCursor(key); }

void CursorToCentre(Env& env) { env.map_view().CursorToCentre(); }

void ZoomMap(Env& env, float factor) { env.map_view().Zoom(factor); }

// Only the sign of each argument counts: 5 and -5 give one 'R' step and then one 'U' step.
void PanMap(Env& env, int dx_steps, int dy_steps) {
  MapView& view = env.map_view();
  if (dx_steps > 0) view.StepCursor('R');
  if (dx_steps < 0) view.StepCursor('L');
  if (dy_steps < 0) view.StepCursor('U');
  if (dy_steps > 0) view.StepCursor('D');
}

void RestoreHomeView(Env& env) { env.map_view().RestoreStartupView(); }

void ScaleSecondary(Env& env, float factor) { env.map_view().ScaleSecondary(factor); }

void FitAllStations(Env& env) { env.map_view().FitAllStations(); }

void TogglePerspective(Env& env) { env.map_view().TogglePerspective(); }

void StepStation(Env& env, char key) { env.map_view().StepStation(key); }

platform::Key MouseKey(Env& env) { return env.map_view().MouseKey(); }

void MapsMenu(Env& env) {
  MapView& view = env.map_view();
  view.PerformAction(view.MapsMenu());
}

void BackToMap(Env& env) {
  // The hooked station is dropped before the refresh, so that the map is not refreshed with the
  // old one still set.
  env.db().set_hooked_station(-1);
  ui::LeaveDoze(env);
  env.map_view().Refresh();
}

void DrawMap(Env& env) { env.map_view().Redraw(); }

void ResetOverlays(Env& env) { env.map_view().ResetOverlays(); }

void LoadMapList(Env& env) {
  MapView& view = env.map_view();
  view.files().LoadMapList();
  // Set before the start-up view is recorded, so that the record is made with the secondary scale
  // already following the range.
  view.set_secondary_scale(view.range());
  view.RecordStartupView();
}

void ProximityRadar(Env& env) {
  float factor = ui::RadarFactor(env);
  if (factor == 0 || ui::Dozing(env)) return;
  MapView& view = env.map_view();
  float radius = factor * 1.37f * view.pixels_per_degree();
  float lat, lon;
  // The negated test also turns away a NaN radius, and lat and lon, which start unset, are read
  // only once RowPosition has succeeded for row 0.
  if (!(radius < 30000) || !stations::RowPosition(env.db(), 0, lat, lon)) return;
  float x = view.Xval(lon), y = view.Yval(lat);
  view.Bend(x, y);
  // Tested after the bend, which can change both coordinates, and before they are rounded to int.
  if (std::fabs(x) > 30000 || std::fabs(y) > 30000) return;
  auto& s = env.screen();
  s.Circle(int(core::RoundHalfEven(x)), int(core::RoundHalfEven(y)),
           int(core::RoundHalfEven(radius)), 12, 0, 0, s.DefaultAspect());
}

}  // namespace maps
