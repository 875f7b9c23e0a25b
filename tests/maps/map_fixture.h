// A station for the map tests: a fresh program object whose station directory can be given
// map lists and map files, and helpers that build small maps in memory.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/vexo.h"
#include "maps/map_view.h"
#include "support/vexo_fixture.h"

namespace maps {

struct MapTest : ::testing::Test, testing_support::VexoFixture {
  MapView& view() { return vexo->map_view(); }
  platform::Screen& screen() { return vexo->screen(); }

  // A file in the station directory ("MAPS/A.MAP").
  void Write(const std::string& rel, const std::string& text) {
    size_t slash = rel.find('/');
    if (slash != std::string::npos)
      ::mkdir((dir.path() + "/" + rel.substr(0, slash)).c_str(), 0777);
    std::ofstream(dir.path() + "/" + rel, std::ios::binary) << text;
  }

  // Slot 0 made current with reference 40 N 80 W and the given scale; lines are added with
  // Line().
  MapSlot& UseSlot(float scale = 100) {
    MapSlot& s = view().files().slot(0);
    s.name = "TEST        ";
    s.ref_lat = 40;
    s.ref_lon = 80;
    s.scale = scale;
    s.point_count = 0;
    s.label_count = 0;
    view().files().set_current_slot(0);
    return s;
  }
  static void Add(MapSlot& s, int x, int y) {
    ++s.point_count;
    s.x[s.point_count] = int16_t(x);
    s.y[s.point_count] = int16_t(y);
  }
  // A horizontal line of map units at height y from x1 to x2.
  static void Line(MapSlot& s, int code, int x1, int x2, int y) {
    Add(s, 0, code);
    Add(s, x1, y);
    Add(s, x2, y);
  }
  void Label(MapSlot& s, const std::string& name, float lat, float lon, float largest) {
    MapLabel& l = s.labels[++s.label_count];
    l.name = name;
    l.lat = lat;
    l.lon = lon;
    l.largest_range = largest;
  }

  // The view centred on the slot's middle, scales computed.
  void Look(float lat, float lon, float range) {
    view().SetView(lat, lon, range);
    view().set_secondary_scale(range);
    view().ComputeScales();
  }

  // How many pixels of a colour lie in a rectangle.
  int Count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += screen().Point(x, y) == colour;
    return n;
  }
  // The screen point of map units (x, y) of the current slot.
  float ScreenX(const MapSlot& s, int x) {
    const Projection& p = view().projection();
    return XvalExact(p, s.ref_lon) + x * p.s / s.scale * p.k;
  }
  float ScreenY(const MapSlot& s, int y) {
    const Projection& p = view().projection();
    return YvalExact(p, s.ref_lat) + y * p.s / s.scale;
  }
};

}  // namespace maps
