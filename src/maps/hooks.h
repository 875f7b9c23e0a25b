// Calls from the map code into other subsystems. Each is a thin forwarder; the comment names the
// module that serves it. Those marked "(to come)" do nothing until that module takes them.
#pragma once

#include <string_view>

namespace core {
class Vexo;
}

namespace maps::hooks {

// Station plotting (symbols, DrwUnit): draw every station, rows 0..station count, after a map
// redraw.
void DrawAllStations(core::Vexo& vexo);
// Station plotting (symbols, DrwUnit): draw one P-LIST row; false when it lies off the map.
bool DrawStation(core::Vexo& vexo, int row);
// Symbol drawing (symbols): a symbol pair at a screen point in a colour (labels with symbols).
void DrawSymbol(core::Vexo& vexo, char table, char code, int x, int y, int colour);
// Packet decoding (decode): a map list's line 4 replaces the default symbols by call-sign suffix
// (15 characters).
void SetSsidSymbols(core::Vexo& vexo, std::string_view table);

// Station database (stations): the number of stations (rows 1..count; row 0 is the own
// station).
int StationCount(core::Vexo& vexo);
// Station database (stations): a row's position in degrees, longitude west-positive; false
// when the row has none.
bool StationPosition(core::Vexo& vexo, int row, float& lat, float& lon);
// Station database (stations): the number of entries in the track memory.
int TrackCount(core::Vexo& vexo);
// Station commands (stations): make a row the hooked station (its details: to come).
void ShowHooked(core::Vexo& vexo, int row);
// Station database (stations): no hooked station any more.
void ClearHooked(core::Vexo& vexo);
// Station database (stations): the hooked station, -1 for none.
int HookedStation(core::Vexo& vexo);
// List pages (stations): the list cursor moves to a screen height (a click on a list page).
void MoveListCursor(core::Vexo& vexo, float y);
// Station database (stations): put an object line (position report text) into a row after
// the last station, and count it as a station when `keep` and there is room; the row used.
int PutOverlayObject(core::Vexo& vexo, std::string_view line, bool keep);

// Set-up (files; to come): the new-user hint over every redrawn map while it is on.
void AfterMapRedraw(core::Vexo& vexo);
// Direction finding (features; to come): the DF PLOTS menu of the PLOTS menu.
void DfPlotsMenu(core::Vexo& vexo);
// Power/height/gain (features; to come): the PHG plot mode of the next redraw.
void StartPhgPlot(core::Vexo& vexo);
// Messages (messages; to come): the traffic lines plot.
void TrafficPlot(core::Vexo& vexo);

}  // namespace maps::hooks
