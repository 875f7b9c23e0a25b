// The map view: centre, range and the scales of the last redraw, the map cursor, zooming,
// presets, the perspective view, the feature switches and plot modes of the map screen, and
// the map files it draws from. Everything placed on the map goes through Xval and Yval here.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "maps/env.h"
#include "maps/geometry.h"
#include "maps/label_boxes.h"
#include "maps/map_files.h"
#include "platform/screen.h"

namespace maps {

// Map features the user switches on and off (all on at start).
struct Features {
  bool all = true;       // A: map lines at all
  bool borders = true;   // B: state and country borders (code 6)
  bool calls = true;     // C: call-sign labels of stations
  bool dim = false;      // D: bright lines drawn 8 darker
  bool headings = true;  // H: course vectors of stations
  bool labels = true;    // L: place names
  bool roads = true;     // R: codes 4, 7 and 12
  bool water = true;     // W: code 3
  bool rr = false;       // *: railroads light grey instead of dark grey
  // O: labels may overlap, each drawn where the map first put it. Off (the usual): a label
  // that would run into one already drawn moves to another side of its point or is left out.
  bool overlaps = false;
};

enum class BorderDisplay { kOff, kOutlines, kOverlaps };

// Overlay mode of the next redraw.
constexpr int kOverlayNormal = 0;
constexpr int kOverlayNoLines = 1;     // a plot without map lines
constexpr int kOverlayAlternate = 99;  // the next larger map over the present picture

// One quarter-degree search-grid area.
struct GridArea {
  std::string name;
  float north = 0, west = 0;  // north edge latitude, west edge longitude (west-positive)
  int columns = 0, rows = 0;  // quarter degrees
};
constexpr int kGridAreas = 37;
// How far (in pixels, across and down together) the pointer must move with the left button
// held for a drag rather than a click.
constexpr int kDragPixels = 6;

class MapView {
 public:
  explicit MapView(Env& env);

  // --- the view ---
  float centre_lat() const { return centre_lat_; }
  float centre_lon() const { return centre_lon_; }
  float range() const { return range_; }
  void SetView(float lat, float lon, float range) {
    centre_lat_ = lat;
    centre_lon_ = lon;
    range_ = range;
  }
  float secondary_scale() const { return secondary_; }
  void set_secondary_scale(float s) { secondary_ = s; }
  // The scales of the last redraw.
  const Projection& projection() const { return proj_; }
  float cos_lat() const { return proj_.cos_lat; }
  float pixels_per_degree() const { return proj_.s; }
  float Xval(float lon) const { return maps::Xval(proj_, lon); }
  float Yval(float lat) const { return maps::Yval(proj_, lat); }
  // Recompute the scales for the present centre, range and screen mode.
  void ComputeScales();
  // The screen mode's vertical centre and factor.
  float yc() const { return proj_.yc; }
  float v() const { return proj_.v; }

  bool perspective() const { return perspective_; }
  void set_perspective(bool on) { perspective_ = on; }
  // Bends a point for the perspective view (no change when it is off).
  void Bend(float& x, float& y) const {
    if (perspective_) tilt_.Bend(x, y);
  }

  // -1: the map is chosen for every redraw; else the slot the view is locked to.
  float map_lock() const { return map_lock_; }
  void set_map_lock(float lock) { map_lock_ = lock; }

  // Datum offsets in minutes (kept in the settings), added to every map's reference point.
  float datum_north() const;
  float datum_west() const;

  View preset(int i) const { return presets_[i]; }
  void set_preset(int i, const View& v) { presets_[i] = v; }
  View startup_view() const { return startup_; }
  // The start-up view becomes the present view (start-up and every configuration save).
  void RecordStartupView() { startup_ = View{centre_lat_, centre_lon_, range_}; }

  // --- the cursor ---
  float cursor_lat() const { return cursor_lat_; }
  float cursor_lon() const { return cursor_lon_; }
  float cursor_x() const { return cursor_x_; }
  float cursor_y() const { return cursor_y_; }
  // The cursor's position text (the readout), 18 characters.
  const std::string& cursor_text() const { return cursor_text_; }
  // Erase the cursor, move it, draw it and show its position.
  void SetCursor(float lat, float lon);
  // The cursor's exclusive-or image on or off the screen (for drawing under it).
  void ToggleCursorImage();
  // Forget that the cursor is on screen (after the screen was cleared).
  void CursorCleared() { cursor_drawn_ = false; }

  // --- operations of the keys and menus ---
  void Redraw();  // choose, load and draw the map, stations and readouts; cursor to centre
  // The view as a redraw leaves it (the map chosen and loaded, its scales, the map the page
  // shown, the cursor at the centre) with nothing drawn: for a station whose screen nobody sees.
  void SetUpUndrawn();
  void Home();    // centre on the cursor and redraw
  void Refresh();
  void Zoom(float factor);
  void StepCursor(char key);  // arrows as 'U' 'D' 'L' 'R', digits '8' '2' '4' '6'
  void CursorToCentre() { SetCursor(centre_lat_, centre_lon_); }
  bool RecallPreset(int digit);
  void SavePresetPrompt();
  void FitAllStations();
  void TogglePerspective();
  void RestoreStartupView();
  void ScaleSecondary(float factor);
  // Auto-track: recentre on a tracked station's new position; true when the map moved.
  bool AutoTrack(float lat, float lon);
  // Step through the stations with + > . - < , .
  void StepStation(char key);
  // Mouse state -> key. On the map the pointer carries the cursor; a left click acts as Enter
  // when the button is let go where it was pressed, and a drag with the left button held pans
  // the map by as much; each wheel step zooms in or out at the pointer (PgDn, PgUp).
  std::string MouseKey();

  // --- drawing (map_draw.cpp, labels.cpp, borders.cpp, overlays.cpp) ---
  void DrawMap();                   // the map picture: lines, borders, labels and bottom menu
  void PltLines();                  // the lines of the current slot
  void PlotLabels();                // the place names of the current slot
  void MapBrdrs(bool filled_pass);  // the map centres and the border display
  void BorderMessage();
  void DrawReadouts();  // the scale box, then the scale bar with its companions
  void DrawScaleBar();  // scale bar, feature and track notices
  void DrawPerspectiveScale();
  void PositionOverlay();  // OVERLAY POSfiles
  void SearchGrids();      // PLOTS CAPgrids
  void GridSquares();      // PLOTS Grid-sq: the grid lines and the cursor's locator
  void GridLines();        // the Maidenhead grid lines alone
  void RangeRings();       // PLOTS RngRngs
  void CallsignOverlay();  // OVERLAY Callsigns
  // Text that ends at a screen point (labels and border names).
  void PrintEndingAt(float x, float y, std::string_view text, int colour, int row_offset);
  // The MAPS menu: the action code for the caller (0 none).
  int MapsMenu();
  void PerformAction(int action);
  void DrawStations();

  // --- switches ---
  Features& features() { return features_; }
  const Features& features() const { return features_; }
  // Where a label of `length` cells goes: the first of `spots` (text row and first column) on
  // the picture's rows that keeps clear of the labels drawn, remembered for `owner`; false when
  // none is free. While labels may overlap, the first spot, remembered all the same.
  struct LabelSpot {
    int row, column;
  };
  bool PlaceLabel(int owner, std::initializer_list<LabelSpot> spots, int length, LabelSpot& chosen);
  // The labels of the picture drawn since it was last cleared.
  LabelBoxes& label_boxes() { return label_boxes_; }
  const LabelBoxes& label_boxes() const { return label_boxes_; }
  // The cells the station symbols cover, which the station labels keep clear of as well.
  LabelBoxes& symbol_boxes() { return symbol_boxes_; }
  const LabelBoxes& symbol_boxes() const { return symbol_boxes_; }
  BorderDisplay border_display() const { return borders_; }
  void set_border_display(BorderDisplay b) { borders_ = b; }
  int overlay_mode() const { return overlay_; }
  void set_overlay_mode(int mode) { overlay_ = mode; }
  // Call-sign labels held off while a position overlay is drawn at a wide range.
  bool call_labels_held() const { return call_labels_held_; }
  // Temporary plot modes off again (refresh, a key away from the map).
  void ResetOverlays();
  bool zoom_bar_open() const { return zoom_bar_open_; }
  double last_redraw_s() const { return last_redraw_s_; }

  MapFiles& files() { return files_; }
  const MapFiles& files() const { return files_; }

 private:
  void ChooseMap();  // the map for the view, loaded into its slot (the range kept to its scale)
  void CaptureCursorImage();
  void ShowCursorReadout();
  bool CursorVisible() const;
  void OffScreenNote();
  void LoadGridTable();

  Env& env_;
  MapFiles files_;

  float centre_lat_ = 0, centre_lon_ = 0, range_ = 8192;
  float secondary_ = 8192;
  Projection proj_;
  Perspective tilt_;
  bool perspective_ = false;
  float map_lock_ = -1;
  std::array<View, 11> presets_{};
  View startup_;

  float cursor_lat_ = 0, cursor_lon_ = 0, cursor_x_ = 320, cursor_y_ = 175;
  std::string cursor_text_;
  platform::Screen::Image cursor_image_;
  bool cursor_drawn_ = false;

  Features features_;
  LabelBoxes label_boxes_;
  LabelBoxes symbol_boxes_;
  BorderDisplay borders_ = BorderDisplay::kOff;
  int overlay_ = kOverlayNormal;
  bool call_labels_held_ = false;
  std::string last_pos_file_ = "DIGIS";

  bool zoom_bar_open_ = false;
  float zoom_saved_lat_ = 0, zoom_saved_lon_ = 0;
  double last_click_s_ = -1e9;
  int last_mouse_x_ = -1, last_mouse_y_ = -1;
  int last_buttons_ = 0;
  // A left press on the map that is still held: where it was, to tell a click from a drag.
  bool press_held_ = false;
  int press_x_ = 0, press_y_ = 0;
  double last_redraw_s_ = 0;
  int step_row_ = 0;
  std::string pending_key_;  // the key that action 4 performs  // last station shown by the station
                             // step keys

  std::array<GridArea, kGridAreas + 1> grid_;  // 1..grid_count_
  int grid_count_ = 0;
  bool grid_loaded_ = false;
};

}  // namespace maps
