// The MAPS menu tree and the actions its answers lead to.
#include "core/basic.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"

namespace maps {
namespace {

// The codes that MapsMenu returns and PerformAction switches on. A new code needs a case in
// PerformAction; without one it falls to the default there and does nothing, as kNoAction does.
constexpr int kNoAction = 0;
constexpr int kRedrawMap = 1;
constexpr int kRedrawStations = 2;
constexpr int kRedrawLabels = 3;
constexpr int kPendingKey = 4;
constexpr int kOverlaysOnly = 6;
constexpr int kAlternateMap = 7;
constexpr int kSavePreset = 8;
constexpr int kReloadList = 9;

// Toggles a feature; the action that shows the change.
int Toggle(bool& flag, int when_on, int when_off) {
  // The flag flips before it is tested, so when_on belongs to the new state. With labels off, one
  // press makes the flag true and gives kRedrawLabels, which adds the labels to the picture. The
  // next press gives kRedrawMap, since drawing over the picture cannot take labels away.
  flag = !flag;
  return flag ? when_on : when_off;
}

}  // namespace

// Asks one or two menus, changes the settings at once and returns the drawing that is still to be
// done. Branches that draw for themselves, such as GridSquares or RangeRings, return kNoAction.
int MapView::MapsMenu() {
  char k =
      ui::Menu(env_, "MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Save, Up/Dn/Home");
  switch (k) {
    case 'U':
      // The zoom does not happen here. The key is left in pending_key_, and PerformAction compares
      // it with the same Extended strings to choose the Zoom factor.
      pending_key_ = platform::Extended(platform::scan::kPgUp);
      return kPendingKey;
    case 'D':
      pending_key_ = platform::Extended(platform::scan::kPgDn);
      return kPendingKey;
    case 'G':
      // G is still accepted: it shows the notice, beeps and then does what H does.
      ui::ShowTop(env_, "MAPS-GO changed to MAPS-HOME", 14);
      ui::Beep(env_);
      [[fallthrough]];
    case 'H':
      pending_key_ = platform::Extended(platform::scan::kHome);
      return kPendingKey;
    case 'S':
      return kSavePreset;
    case 'L': {
      int rows = ui::Rows(env_), h = ui::CellHeight(env_);
      // map_lock_ is -1 when unlocked and otherwise the number of the locked slot. With no current
      // slot (a negative number) L cannot lock and takes the other branch, which leaves -1 and
      // erases the frame.
      if (map_lock_ == -1 && files_.current_slot() >= 0) {
        map_lock_ = float(files_.current_slot());
        env_.screen().Box(1, 1, 639, (rows - 3) * h - 2, 15);
      } else {
        map_lock_ = -1;
        // Colour 0 erases the lock frame, so the corners must stay equal to those drawn in colour
        // 15. With 25 rows of 14 pixels the lower edge is 22 * 14 - 2 = 306.
        env_.screen().Box(1, 1, 639, (rows - 3) * h - 2, 0);
      }
      return kNoAction;
    }
    case 'F': {
      char f = ui::Menu(
          env_, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Overlap, Roads, *RR, Water");
      Features& ft = features_;
      switch (f) {
        // ui::Menu gives 0 when no single key came, and then the map is left alone. An unknown key
        // goes to the default and redraws it.
        case 0:
          return kNoAction;
        case 'D':
          ft.dim = !ft.dim;
          return kRedrawMap;
        case 'W':
          ft.water = !ft.water;
          return kRedrawMap;
        case 'R':
          ft.roads = !ft.roads;
          return kRedrawMap;
        case '*':
          ft.rr = !ft.rr;
          return kRedrawMap;
        case 'O':
          ft.overlaps = !ft.overlaps;
          return kRedrawMap;
        case 'B':
          ft.borders = !ft.borders;
          return kRedrawMap;
        case 'C':
          return Toggle(ft.calls, kRedrawStations, kRedrawMap);
        case 'H':
          return Toggle(ft.headings, kRedrawStations, kRedrawMap);
        case 'L':
          return Toggle(ft.labels, kRedrawLabels, kRedrawMap);
        case 'A':
          // The two directions are not mirror images: switching off clears only labels, roads and
          // water, while borders, calls and headings keep their state. The single toggles do not
          // touch ft.all, so after A and then W the next A switches off instead of bringing the
          // water back.
          ft.all = !ft.all;
          if (ft.all) {
            ft.borders = ft.calls = ft.headings = ft.labels = ft.roads = ft.water = true;
            ft.dim = false;
          } else {
            ft.labels = ft.roads = ft.water = false;
          }
          return kRedrawMap;
        default:
          return kRedrawMap;
      }
    }
    case 'C': {
      char c = ui::Menu(
          env_, "MAP-CONFIG: Background, ChangeMplist, ListMplists, OffsetDatum, ShowMpFiles");
      switch (c) {
        case 'B':
          // The background is a matter of two palette entries, so the picture changes without a
          // redraw and kNoAction is enough.
          if (env_.screen().mode() != platform::ScreenMode::kCga2) ui::ToggleBackground(env_);
          return kNoAction;
        case 'C':
          return files_.ChangeMplist() ? kReloadList : kNoAction;
        case 'L':
          files_.ListMplists();
          return kNoAction;
        case 'S':
          files_.ShowMpFiles();
          return kNoAction;
        case 'O': {
          core::Settings& set = env_.settings();
          // The copies carry the present offsets into the prompts and the answers out. A bare
          // Enter leaves a copy as it was, so that offset is kept.
          float north = set.datum_north_min, west = set.datum_west_min;
          ui::Prompt(
              env_,
              "Offset map UP or DOWN(-). Enter in decimal Minutes(" + core::NumText(north) + ")",
              &north);
          ui::Prompt(
              env_,
              "Offset map LEFT or RIGHT(-). Enter in decimal Minutes(" + core::NumText(west) + ")",
              &west);
          set.datum_north_min = north;
          set.datum_west_min = west;
          return kRedrawMap;
        }
        default:
          return kNoAction;
      }
    }
    case 'O': {
      char o = ui::Menu(
          env_, "OVERLAY:  Alternate(Map under this one), Callsigns, MapOverlaps, POSfiles>");
      switch (o) {
        case 'A':
          overlay_ = kOverlayAlternate;
          return kAlternateMap;
        case 'C':
          CallsignOverlay();
          return kNoAction;
        case 'M':
          // The choice stays in borders_ for the DrawMap pass that kOverlaysOnly starts.
          borders_ = BorderDisplay::kOverlaps;
          return kOverlaysOnly;
        case 'P':
          PositionOverlay();
          return kNoAction;
        default:
          return kNoAction;
      }
    }
    case 'P': {
      char p = ui::Menu(env_, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, PwrHtGn, RngRngs, Traffic");
      switch (p) {
        case 'B':
          borders_ = BorderDisplay::kOutlines;
          secondary_ = range_ / 2;
          return kOverlaysOnly;
        case 'C':
          SearchGrids();
          return kNoAction;
        case 'G':
          GridSquares();
          return kNoAction;
        case 'R':
          RangeRings();
          return kNoAction;
        case 'D':
          env_.needs().DfPlotsMenu();
          return kNoAction;
        case 'P':
          // The plot mode applies to the next redraw, so it is set before kRedrawMap is returned.
          env_.needs().StartPhgPlot();
          overlay_ = kOverlayNoLines;
          return kRedrawMap;
        case 'T':
          env_.needs().TrafficPlot();
          return kNoAction;
        default:
          return kNoAction;
      }
    }
    default:
      return kNoAction;
  }
}

void MapView::PerformAction(int action) {
  // Taken before anything is drawn. ToggleCursorImage flips the cursor image, so over_picture
  // removes it only if it is there, and puts it back only if it was there before and the drawing
  // has not already restored it.
  bool had_cursor = cursor_drawn_;
  auto over_picture = [&](auto draw) {
    if (cursor_drawn_) ToggleCursorImage();
    draw();
    if (had_cursor && !cursor_drawn_) ToggleCursorImage();
  };
  switch (action) {
    case kRedrawMap:
      Redraw();
      break;
    case kRedrawStations:
      over_picture([&] { DrawStations(); });
      break;
    case kRedrawLabels:
      over_picture([&] { PlotLabels(); });
      break;
    case kPendingKey: {
      // The key is copied and cleared first, so one menu answer gives at most one zoom.
      std::string key = pending_key_;
      pending_key_.clear();
      if (key == platform::Extended(platform::scan::kPgUp)) Zoom(2);
      if (key == platform::Extended(platform::scan::kPgDn)) Zoom(0.5f);
      if (key == platform::Extended(platform::scan::kHome)) Zoom(1);
      break;
    }
    case kOverlaysOnly:
      over_picture([&] {
        // overlay_ is set before DrawMap, which runs under it. The readouts come last so that the
        // map does not cover them.
        overlay_ = kOverlayNoLines;
        DrawMap();
        DrawReadouts();
      });
      break;
    case kAlternateMap:
      over_picture([&] {
        // The swap has to come before FindOrLoad, which then works with the alternate map. The
        // stations are drawn again after the map so that its lines do not lie over them.
        files_.SwapAlternate();
        files_.FindOrLoad();
        overlay_ = kOverlayAlternate;
        DrawMap();
        DrawStations();
        DrawReadouts();
      });
      break;
    case kSavePreset:
      SavePresetPrompt();
      break;
    case kReloadList:
      files_.LoadMapList();
      break;
    default:
      break;
  }
}

}  // namespace maps
