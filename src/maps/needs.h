// What the map code needs from the subsystems above it: the plotting drawn over a redrawn map,
// and the plot modes of the MAPS menu that other rooms keep. The program shell answers each
// need.
#pragma once

#include <string_view>

namespace maps {

class Needs {
 public:
  virtual ~Needs() = default;

  // Station plotting: draw every station, rows 0..station count, after a map redraw.
  virtual void DrawAllStations() = 0;
  // Station plotting: draw one P-LIST row; false when it lies off the map.
  virtual bool DrawStation(int row) = 0;
  // Station commands: the information block of a hooked P-LIST row, which puts the map cursor
  // on the station.
  virtual void ShowHooked(int row) = 0;
  // Symbol drawing: a symbol pair at a screen point in a colour (labels with symbols).
  virtual void DrawSymbol(char table, char code, int x, int y, int colour) = 0;
  // Packet decoding: a map list's line 4 replaces the default symbols by call-sign suffix
  // (15 characters).
  virtual void SetSsidSymbols(std::string_view table) = 0;
  // Set-up: the new-user hint over every redrawn map while it is on.
  virtual void AfterMapRedraw() = 0;
  // Direction finding: the DF PLOTS menu of the PLOTS menu.
  virtual void DfPlotsMenu() = 0;
  // Power/height/gain: the PHG plot mode of the next redraw.
  virtual void StartPhgPlot() = 0;
  // Messages: the traffic lines plot.
  virtual void TrafficPlot() = 0;
};

}  // namespace maps
