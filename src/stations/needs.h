// What the station tables need from the subsystems above them. The program shell answers each
// need; those of subsystems still to come answer nothing there, in one place.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"

namespace stations {

// Where the map stands: the view centre and range, and the map cursor (decimal degrees,
// longitude west-positive).
struct MapPlace {
  float centre_lat = 0, centre_lon = 0, range = 0;
  float cursor_lat = 0, cursor_lon = 0;
};

// Why a P-LIST row is drawn as a report is merged.
enum class DrawCall {
  kNewReport = 1,    // the new report itself
  kOldPosition = 2,  // the station's old position, just before its new report is merged
};

class Needs {
 public:
  virtual ~Needs() = default;

  // The program shell's merge: a position line folded into row `row` (MergePosition) and
  // shown, printed and put out as every merged report is.
  virtual void MergeReport(int row, std::string_view line) = 0;
  // Logs and printing: send one line to the print/log output.
  virtual void PrintLine(std::string_view line) = 0;
  // Message store: incoming plus outgoing message lines listed at the bottom of the screen.
  virtual int MessageLinesShown() = 0;
  // Direction finding: forget an own beam heading set more than 3 hours ago; true when one was
  // forgotten.
  virtual bool ForgetStaleBeamHeading() = 0;
  // ---- what the station commands need ----
  // Map view: where the view and the cursor stand, the cursor's position text (18 characters),
  // a new view (not drawn yet), the cursor moved with its readout, and a full redraw.
  virtual MapPlace MapPlaceNow() = 0;
  virtual std::string MapCursorText() = 0;
  virtual void SetMapView(float lat, float lon, float range) = 0;
  virtual void SetMapCursor(float lat, float lon) = 0;
  virtual void RedrawMap() = 0;
  // Map view: the screen point of a position on the map last drawn; false when it is off it.
  virtual bool MapPoint(float lat, float lon, int& x, int& y) = 0;
  // Map drawing: the Maidenhead grid lines and the locator of the view centre.
  virtual void DrawGridSquares() = 0;
  // Symbols: the picker, starting from `current`; "" when nothing was picked.
  virtual std::string PickSymbol(std::string_view current) = 0;
  // Symbols: the display filter station plotting applies (on, and its mode text).
  virtual void DisplayFilter(bool& on, std::string& mode) = 0;
  virtual void SetDisplayFilter(bool on, std::string_view mode) = 0;
  // Symbols: whether the filter mode selects a symbol pair (the class test).
  virtual bool FilterSelects(char table, char code, std::string_view mode) = 0;
  // Symbols: draw a symbol pair at a screen point.
  virtual void DrawSymbol(char table, char code, int x, int y, int colour) = 0;
  // Grid squares: a locator after its "[" ("FM19", "FM19LA]") as an 18-character position text;
  // false when it is no locator.
  virtual bool GridSquarePosition(std::string_view locator, std::string& position_text) = 0;
  // Transmit scheduler: a packet sent `repeat` times from the one-shot buffer.
  virtual void QueueOneShotPacket(std::string_view text, int repeat) = 0;
  // Transmit scheduler: the own position and the own status reports due now, each with a new
  // interval in seconds.
  virtual void OwnPositionDueNow(float interval_s) = 0;
  virtual void OwnStatusDueNow(float interval_s) = 0;
  // Direction finding and PHG: the entry of a DF report into a position line, and the entry of
  // the own power, height and gain.
  virtual void DfEntry(core::Line80& line) = 0;
  virtual void PhgEntry(core::Line80& line) = 0;
  // NMEA output: the position of a row the user picked, while that output is on.
  virtual void PickedPositionOutput(int row) = 0;
};

}  // namespace stations
