// The view, the cursor and the operations the keys and the mouse call.
#include "maps/map_view.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/basic.h"
#include "core/latlong.h"
#include "maps/env.h"
#include "maps/needs.h"
#include "maps/ui.h"
#include "stations/database.h"

namespace maps {
// Holds the map's centre, range and cursor and turns key and mouse operations into redraws. An
// operation typically changes the centre or range and then calls Redraw, which picks the map slot,
// draws the picture and returns the cursor to the centre. Pixel and position conversions use
// proj_, which keeps the values of the last ComputeScales, so a new centre or range does not
// affect them until the scales are computed again. The cursor is drawn by exclusive-or, so
// cursor_drawn_ has to agree with the screen. MouseKey either acts itself or returns a key for its
// caller.
MapView::MapView(Env& env) : env_(env), files_(env) {
  startup_ = View{centre_lat_, centre_lon_, range_};
  ComputeScales();
}

void MapView::ComputeScales() {
  float v = env_.display().vertical_factor;
  float yc = float(env_.display().vertical_centre);
  proj_ = MakeProjection(centre_lat_, centre_lon_, range_, v, yc);
  tilt_ = Perspective::For(v, yc);
}

float MapView::datum_north() const { return env_.settings().datum_north_min; }
float MapView::datum_west() const { return env_.settings().datum_west_min; }

// --- cursor ---

void MapView::CaptureCursorImage() {
  auto& s = env_.screen();
  platform::Screen::Image under = s.GetImage(0, 0, 8, 6);
  s.FillBox(0, 0, 8, 6, 0);
  s.Circle(4, 3, 4, 14, 0, 0, s.DefaultAspect());
  cursor_image_ = s.GetImage(0, 0, 8, 6);
  // Put back what was there.
  s.FillBox(0, 0, 8, 6, 0);
  // Exclusive-or onto pixels just cleared to 0 gives the saved ones back unchanged; without the
  // clearing the circle would mix into them.
  s.PutXor(0, 0, under);
}

bool MapView::CursorVisible() const {
  return cursor_x_ > 4 && cursor_x_ < 635 && cursor_y_ > 3 && cursor_y_ < 343 * proj_.v;
}

// Drawing twice at the same place erases. An invisible cursor returns before the flag flips, so it
// stays recorded as not drawn.
void MapView::ToggleCursorImage() {
  if (cursor_image_.width == 0) CaptureCursorImage();
  if (!CursorVisible()) return;
  env_.screen().PutXor(int(core::RoundHalfEven(cursor_x_)) - 4,
                       int(core::RoundHalfEven(cursor_y_)) - 3, cursor_image_);
  cursor_drawn_ = !cursor_drawn_;
}

void MapView::SetCursor(float lat, float lon) {
  // While a list page is shown the cursor only moves: its circle and its readout would land in
  // the page's text (the page cleared the picture the circle was drawn into).
  const bool on_map = ui::DisplayMode(env_) == core::DisplayMode::kMap;
  if (!on_map) cursor_drawn_ = false;
  // The erase has to come before cursor_x_ and cursor_y_ change, because the second exclusive-or
  // removes the circle only where it was drawn.
  if (cursor_drawn_) ToggleCursorImage();
  cursor_lat_ = lat;
  cursor_lon_ = lon;
  cursor_x_ = maps::Xval(proj_, lon);
  cursor_y_ = maps::Yval(proj_, lat);
  Bend(cursor_x_, cursor_y_);
  if (!on_map) {
    cursor_text_ = std::string(core::View(core::LatLongString(cursor_lat_, cursor_lon_)));
    return;
  }
  if (!cursor_drawn_) ToggleCursorImage();
  ShowCursorReadout();
}

void MapView::ShowCursorReadout() {
  cursor_text_ = std::string(core::View(core::LatLongString(cursor_lat_, cursor_lon_)));
  auto& s = env_.screen();
  // The 18 characters are split over two rows, 1 to 8 and then 10 to 18; the ninth is left out.
  s.PrintAt(2, 3, core::Left(cursor_text_, 8), ui::TextColour(env_));
  s.PrintAt(3, 2, core::Mid(cursor_text_, 10, 9), ui::TextColour(env_));
}

void MapView::StepCursor(char key) {
  // Steps are in degrees and shrink as the scale grows: with p = 100 a letter moves 0.05 degree
  // and a digit 0.2. Longitude counts positive to the west, so left adds.
  float p = proj_.s * proj_.v;
  float lat = cursor_lat_, lon = cursor_lon_;
  switch (key) {
    case 'U':
      lat += 5 / p;
      break;
    case 'D':
      lat -= 5 / p;
      break;
    case 'L':
      lon += 5 / p;
      break;
    case 'R':
      lon -= 5 / p;
      break;
    case '8':
      lat += 20 / p;
      break;
    case '2':
      lat -= 20 / p;
      break;
    case '4':
      lon += 20 / p;
      break;
    case '6':
      lon -= 20 / p;
      break;
    default:
      return;
  }
  SetCursor(lat, lon);
}

// --- redraw and the view operations ---

void MapView::ChooseMap() {
  // With -1 the list decides, and FindOrLoad also clamps the range through SetView. A locked slot
  // bypasses that path, so its branch clamps the range itself.
  if (map_lock_ == -1) {
    files_.Choose();
    files_.FindOrLoad();
  } else {
    files_.set_current_slot(int(map_lock_));
    const MapSlot* s = files_.current();
    range_ = ClampRange(range_, s ? s->scale : 0);
  }
}

void MapView::Redraw() {
  ChooseMap();
  DrawMap();
  DrawStations();
  if (perspective_) DrawPerspectiveScale();
  DrawReadouts();
  env_.needs().AfterMapRedraw();
  // SetCursor draws the circle only in map mode, so the mode is set first.
  ui::SetDisplayMode(env_, core::DisplayMode::kMap);
  SetCursor(centre_lat_, centre_lon_);
  platform::MouseState& mouse = env_.platform().mouse();
  if (mouse.present) {
    env_.platform().front_end().SetPointer(320, int(proj_.yc));
    // Recording the new pointer place as already seen keeps the next MouseKey from taking this
    // jump for a movement by the user.
    mouse.x = last_mouse_x_ = 320;
    mouse.y = last_mouse_y_ = int(proj_.yc);
  }
  last_redraw_s_ = env_.platform().Monotonic();
}

void MapView::SetUpUndrawn() {
  ChooseMap();
  // The scales follow ChooseMap because it may have clamped the range.
  ComputeScales();
  // PickSlot gives up the slot with the smallest count once all are filled, so each use has to be
  // counted.
  if (MapSlot* slot = files_.current()) slot->use_count += 1;
  overlay_ = kOverlayNormal;
  // Off the map page the cursor only moves: it is placed before the map becomes the page.
  SetCursor(centre_lat_, centre_lon_);
  ui::SetDisplayMode(env_, core::DisplayMode::kMap);
  last_redraw_s_ = env_.platform().Monotonic();
}

void MapView::DrawStations() { env_.needs().DrawAllStations(); }

void MapView::Home() {
  centre_lat_ = cursor_lat_;
  centre_lon_ = cursor_lon_;
  Redraw();
}

void MapView::ResetOverlays() {
  borders_ = BorderDisplay::kOff;
  overlay_ = kOverlayNormal;
  zoom_bar_open_ = false;
}

void MapView::Refresh() {
  secondary_ = range_;
  ResetOverlays();
  Redraw();
}

// A factor below 1 zooms in: 0.5 turns a range of 64 into 32. Ending in Home makes the cursor's
// place the new centre.
void MapView::Zoom(float factor) {
  range_ *= factor;
  secondary_ *= factor;
  Home();
}

bool MapView::RecallPreset(int digit) {
  // Latitude 0 marks a preset as unset; the digit check keeps the index within the 11 entries.
  if (digit < 0 || digit > 10 || presets_[digit].lat == 0) return false;
  centre_lat_ = presets_[digit].lat;
  centre_lon_ = presets_[digit].lon;
  range_ = presets_[digit].range;
  secondary_ = range_;
  Redraw();
  return true;
}

void MapView::SavePresetPrompt() {
  std::string a = ui::Prompt(env_, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  if (a == "3" || a == "5" || a == "7" || a == "9")
    presets_[a[0] - '0'] = View{centre_lat_, centre_lon_, range_};
}

void MapView::FitAllStations() {
  int count = env_.db().station_count();
  std::vector<LatLon> positions;
  positions.reserve(size_t(std::max(count, 0)));
  for (int row = 1; row <= count; ++row) {
    LatLon p;
    if (stations::RowPosition(env_.db(), row, p.lat, p.lon)) positions.push_back(p);
  }
  // The count covers all rows, while the positions leave out rows for which RowPosition fails.
  // Without a fit the view stays as it is.
  std::optional<View> fit = FitView(count, positions);
  if (!fit) return;
  centre_lat_ = fit->lat;
  centre_lon_ = fit->lon;
  range_ = fit->range;
  secondary_ = range_;
  Redraw();
}

void MapView::TogglePerspective() {
  perspective_ = !perspective_;
  Redraw();
}

void MapView::RestoreStartupView() {
  centre_lat_ = startup_.lat;
  centre_lon_ = startup_.lon;
  range_ = startup_.range;
  secondary_ = range_;
  Redraw();
}

void MapView::ScaleSecondary(float factor) {
  secondary_ *= factor;
  if (factor < 1 || borders_ != BorderDisplay::kOff)
    PerformAction(6);
  else
    Redraw();
}

bool MapView::AutoTrack(float lat, float lon) {
  if (!RecentreOn(proj_, lat, lon, centre_lat_, centre_lon_)) return false;
  Redraw();
  ui::ShowTop(env_, "   AUTO-TRACK MODE IS ON", 14);
  return true;
}

void MapView::OffScreenNote() {
  ui::ShowBottom(
      env_, " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ", 14);
}

void MapView::StepStation(char key) {
  int count = env_.db().station_count();
  if (count < 1) return;
  bool forward = key == '+' || key == '>' || key == '.';
  // '+' and '-' stop at the very next row even if it is not drawn; the other keys go on to one
  // that is, for at most one full turn.
  bool skip_off = key != '+' && key != '-';
  int hooked = env_.db().hooked_station();
  // With no valid hooked row, stepping resumes from step_row_. From its initial 0, forward gives
  // row 1 and backward wraps to the last row.
  int row = hooked >= 1 && hooked <= count ? hooked : step_row_;
  bool drawn = false;
  for (int tries = 0; tries < count; ++tries) {
    row += forward ? 1 : -1;
    if (row > count) row = 1;
    if (row < 1) row = count;
    // Hooked before it is drawn, so that its label keeps its place beside the symbol.
    env_.db().set_hooked_station(row);
    drawn = env_.needs().DrawStation(row);
    if (drawn || !skip_off) break;
  }
  step_row_ = row;
  env_.db().set_hooked_station(row);
  // The block names the station and the map cursor goes to it, wherever the pointer rests.
  env_.needs().ShowHooked(row);
  if (!drawn) OffScreenNote();
}

std::string MapView::MouseKey() {
  platform::MouseState& m = env_.platform().mouse();
  if (!m.present) return {};
  bool on_map = ui::DisplayMode(env_) == core::DisplayMode::kMap;
  int pressed = m.buttons & ~last_buttons_;
  last_buttons_ = m.buttons;
  // While the zoom bar is open the pointer is choosing a factor, so it must not carry the cursor
  // along.
  if (on_map && !zoom_bar_open_ && (m.x != last_mouse_x_ || m.y != last_mouse_y_)) {
    last_mouse_x_ = m.x;
    last_mouse_y_ = m.y;
    SetCursor(LatAtY(proj_, float(m.y)), LonAtX(proj_, float(m.x)));
  }
  // The wheel: one zoom step at a time, centred where the pointer is.
  if (m.wheel != 0) {
    const bool in = m.wheel > 0;
    // One notch is used up per call, so a wheel value of 3 gives PgDn on three calls. Where
    // zooming is not possible the rest is discarded, or it would take effect later.
    m.wheel += in ? -1 : 1;
    if (!on_map || zoom_bar_open_ || ui::Dozing(env_)) {
      m.wheel = 0;
    } else {
      SetCursor(LatAtY(proj_, float(m.y)), LonAtX(proj_, float(m.x)));
      return platform::Extended(in ? platform::scan::kPgDn : platform::scan::kPgUp);
    }
  }
  // A left press on the map waits for its release: a click where it was pressed, else a drag.
  if (press_held_) {
    if (m.buttons & 1) return {};
    press_held_ = false;
    if (!on_map) return {};
    // Distances across and down are added: 4 and 2 make a drag, 3 and 2 still a click.
    if (std::abs(m.x - press_x_) + std::abs(m.y - press_y_) >= kDragPixels) {
      // The place under the press comes to lie under the release.
      centre_lat_ += LatAtY(proj_, float(press_y_)) - LatAtY(proj_, float(m.y));
      centre_lon_ += LonAtX(proj_, float(press_x_)) - LonAtX(proj_, float(m.x));
      Redraw();
      return {};
    }
    // The pointer may have slipped a few pixels, so the cursor goes back to the press before Enter
    // acts on it.
    SetCursor(LatAtY(proj_, float(press_y_)), LonAtX(proj_, float(press_x_)));
    return "\r";
  }
  if (!(m.buttons & 3)) return {};
  // A button still down counts again only after 0.2 seconds; the starting value of -1e9 lets the
  // first press through.
  double now = env_.platform().Monotonic();
  if (now - last_click_s_ < 0.2 && !pressed) return {};
  if (now - last_click_s_ < 0.2) return {};
  last_click_s_ = now;
  bool left = m.buttons & 1, right = m.buttons & 2;
  if (!on_map) {
    // The click picks the list row under it: Enter and Home act on the row at the list cursor.
    env_.db().pages().cursor_y = float(m.y);
    return left ? std::string("\r") : platform::Extended(platform::scan::kHome);
  }
  if (right) {
    if (ui::Dozing(env_) || zoom_bar_open_) return {};
    zoom_bar_open_ = true;
    // The zoom will centre on the cursor as it stood when the bar opened, not on the place clicked
    // in the bar.
    zoom_saved_lat_ = cursor_lat_;
    zoom_saved_lon_ = cursor_lon_;
    auto& s = env_.screen();
    s.PrintAt(ui::Rows(env_) / 2 + 1, 26, "ZOOM .1 .2 .5  1  2  4  8  16", 14);
    s.Box(186, int(168 * proj_.v), 440, int(182 * proj_.v), 14);
    return {};
  }
  if (zoom_bar_open_) {
    zoom_bar_open_ = false;
    range_ *= ZoomBarFactor(m.x);
    cursor_lat_ = zoom_saved_lat_;
    cursor_lon_ = zoom_saved_lon_;
    Home();
    return {};
  }
  // This corner answers at the press itself, since it returns before press_held_ is set.
  if (m.x < 104 && m.y < 42 * proj_.v) return "P";
  press_held_ = true;
  press_x_ = m.x;
  press_y_ = m.y;
  return {};
}

}  // namespace maps
