/*
 * Passes requests to symbol drawing, the packet decoder and the station database, all reached
 * through the program object given with each call; no state is kept here.
 */
#include "maps/hooks.h"

#include <algorithm>

#include "core/vexo.h"
#include "decode/decoder.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"

namespace maps::hooks {

void DrawAllStations(core::Vexo& vexo) { symbols::DrawAllStations(vexo); }
bool DrawStation(core::Vexo& vexo, int row) { return symbols::DrawStation(vexo, row); }
void DrawSymbol(core::Vexo& vexo, char table, char code, int x, int y, int colour) {
  symbols::DrawSymbolAt(vexo, table, code, x, y, colour);
}
void SetSsidSymbols(core::Vexo& vexo, std::string_view table) {
  // A table of fewer than 15 characters is ignored and the symbols in use stay.
  if (table.size() >= 15) vexo.decoder().set_ssid_symbols(table);
}

int StationCount(core::Vexo& vexo) { return vexo.db().station_count(); }

bool StationPosition(core::Vexo& vexo, int row, float& lat, float& lon) {
  // With 5 stations, rows 0 to 5 pass. For a refused row lat and lon keep the caller's values.
  if (row < 0 || row > vexo.db().station_count()) return false;
  stations::ParsedPosition p = stations::ParsePositionLine(vexo.db().position_line(row));
  lat = p.latitude;
  lon = p.longitude;
  // Only 0, 0 counts as no position; a zero in just one of the two is still accepted.
  return lat != 0 || lon != 0;
}

int TrackCount(core::Vexo& vexo) { return vexo.db().track_count(); }

void ShowHooked(core::Vexo& vexo, int row) { vexo.db().set_hooked_station(row); }

void ClearHooked(core::Vexo& vexo) { vexo.db().set_hooked_station(-1); }

int HookedStation(core::Vexo& vexo) { return vexo.db().hooked_station(); }

void MoveListCursor(core::Vexo& vexo, float y) { vexo.db().pages().cursor_y = y; }

int PutOverlayObject(core::Vexo& vexo, std::string_view line, bool keep) {
  stations::Database& db = vexo.db();
  // With 10 stations the line goes into row 11; the row number stops at the scratch row, which is
  // then reused.
  int row = std::min(db.station_count() + 1, stations::kScratchRow);
  db.position_line(row).Assign(line);
  // Without keep the count stays as it was, so a following call writes over the same row.
  if (keep && db.station_count() < stations::kMaxRows) db.set_station_count(row);
  return row;
}

void AfterMapRedraw(core::Vexo&) {}
void DfPlotsMenu(core::Vexo&) {}
void StartPhgPlot(core::Vexo&) {}
void TrafficPlot(core::Vexo&) {}

}  // namespace maps::hooks
