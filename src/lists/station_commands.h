// Entry points of the display filters, find and query, and the station commands that the key
// tables, the menus and the periodic pass call, with the pieces they are built from.
#pragma once

#include <string>
#include <string_view>

#include "lists/env.h"
#include "stations/database.h"

namespace lists {

// Enter: act on the selection of the screen shown (station commands on the position list,
// L-LIST commands on the status list, the station under the cursor on the map).
void ActOnSelection(Env& env);
// D with a hooked station: delete it and redraw the map.
void DeleteHooked(Env& env);
// Insert with a hooked station: move it to the map cursor and edit it.
void MoveHooked(Env& env);
// G: on a list page the row under the cursor; elsewhere the last station marked tracked,
// hooked and centred (on the map the range is first limited to 32).
void GoToTracked(Env& env);
// I (display not locked): the INPUTS menu.
void InputsMenu(Env& env);
// J: the JUST menu of display filters.
void JustMenu(Env& env);
// OPERATIONS-F: find a call or grid square and open the list or map the finder answers.
void FindCommand(Env& env);
// OPERATIONS-Q: queue a query packet for the transmit scheduler.
void SendQuery(Env& env);
// Periodic pass, the first time the alarm row is set: show that station.
void ShowAlarmStation(Env& env);
// After a map redraw while a display filter is on: the notice naming it.
void ShowFilterNotice(Env& env);

// N: the next weather station, shown as a cursor would show it: its weather in the notice
// area, the map cursor on it and its block below.
void ShowNextWeatherStation(Env& env);

// ---- the pieces ----

// Delete a P-LIST row; an own uplinked object may instead be kept as killed, when the user
// answers the question so.
void DeleteRow(Env& env, int row);

// Where the map stands as a command starts: the view centre and range, and the map cursor
// (decimal degrees, longitude west-positive).
struct MapPlace {
  float centre_lat = 0, centre_lon = 0, range = 0;
  float cursor_lat = 0, cursor_lon = 0;
};
MapPlace PlaceNow(const maps::MapView& view);
// The screen point of a position on the map last drawn; false when it is off it.
bool MapPoint(Env& env, float lat, float lon, int& x, int& y);
// A locator after its "[" ("FM19", "FM19LA]") as an 18-character position text; false when it
// is no locator.
bool GridSquarePosition(std::string_view locator, std::string& position_text);
// A packet sent `repeat` times from the scheduler's one-shot buffer.
void QueueOneShotPacket(Env& env, std::string_view text, int repeat);
// The own position and the own status reports due now, each with a new interval in seconds.
void OwnPositionDueNow(Env& env, float interval_s);
void OwnStatusDueNow(Env& env, float interval_s);
// Incoming plus outgoing message lines listed at the bottom of the screen.
int MessageLinesShown(Env& env);

// The list row under a list cursor at pixel height `cursor_y` on a page whose window starts at
// `top`; -2 when the cursor is off the list rows.
int RowUnderCursor(float cursor_y, int top, int cell_height);

// The information block of a P-LIST row on the bottom rows of the screen.
void HookedInfo(Env& env, int row);
// The heard summary of a station's status row (none: -1) on the block's rows: the digi line
// from its ">" with the direct mark, the last 5 hours of its heard counts, its latest status.
void HeardSummary(Env& env, int status_row);
// Limit the range to the row's window, centre on it (unless the command key is "G") and show
// its block.
void HomeOnStation(Env& env, int row);
// ENTER on the map: hook the station under the map cursor, or unhook it.
void PickAtCursor(Env& env);
// ENTER on the POSITS page and on the L-LIST pages.
void StationCommands(Env& env);
void LListCommands(Env& env);

// Results of FindStationByText.
enum class FindResult {
  kNone = 0,  // not found (the notice is shown)
  kLsl = 1,   // the L-LIST row, on its pages
  kLsh = 2,
  kLsd = 3,
  kPosits = 4,     // the P-LIST row on the POSITS page
  kHooked = 5,     // on the map: the station is hooked
  kGrid = 6,       // the view moved to a grid square
  kHeardOnly = 7,  // on the map: a station heard but without a position
  kNoAnswer = -1,  // nothing was asked for
};
// Ask for a call prefix or "[" and a locator; the cursor row is for the list pages.
FindResult FindStationByText(Env& env, int& cursor_row);

// What ParseExtension reads out of a position line.
struct Extension {
  std::string course_text = "000", speed_text = "000";
  float course = 0, speed = 0;
  std::string bearing_text, quality_text;
  int comment_column = 38;
  std::string phg;
};
Extension ParseExtension(const Line& line, char symbol_code);

// Edit a work line as an object report; the answer is 'Y' (accepted) or 'N'. `row` is the
// row the line belongs to (0 the own station, -1 a new object).
char EditObject(Env& env, Line& line, int row);
// Move (with a position text) or edit (with none) row `row`, and on acceptance merge it as an
// own object due now.
void MoveAndEdit(Env& env, int row, std::string_view position_text);
// Ask for latitude and longitude into an 18-character position text; false when it was left
// without a good position.
bool LatLongEntry(Env& env, std::string& position_text);
// Ask for the own status text.
void OwnStatusEntry(Env& env);
// Save-pos ('*') and Up-pos ('+'): a copy of the own position as a new object.
void SaveOwnPosition(Env& env, char kind);
// The name of the next saved own position: the last three characters of the own call and the
// counter's digits, blank padded to 9.
std::string OwnObjectName(std::string_view own_call, int counter);
// A vehicle heading ("45", "123M" for magnetic) as a true course of 3 digits.
std::string TrueHeading(std::string_view answer, float magnetic_variation, float& value);

}  // namespace lists
