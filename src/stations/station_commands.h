// Entry points of the display filters, find and query, and the station commands that the key
// tables, the menus and the periodic pass call.
#pragma once

#include "stations/env.h"

namespace stations {

// Enter: act on the selection of the screen shown (station commands on the position list,
// L-LIST commands on the status list, the station under the cursor on the map; a hooked
// station is unhooked).
void ActOnSelection(Env& env);
// D with a hooked station: delete it and redraw the map.
void DeleteHooked(Env& env);
// Insert with a hooked station: give it a new course and speed, or move it to the cursor.
void MoveHooked(Env& env);
// G: go to the last station marked tracked and show its details.
void GoToTracked(Env& env);
// I (display not locked): the INPUTS menu.
void InputsMenu(Env& env);
// J: the JUST menu of display filters.
void JustMenu(Env& env);
// OPERATIONS-F: find a call or grid square and open the list or map the finder answers.
void FindCommand(Env& env);
// OPERATIONS-Q: queue a query for the next periodic pass.
void SendQuery(Env& env);
// Periodic pass, the first time the state's alarm_row is set: show that station.
void ShowAlarmStation(Env& env);

}  // namespace stations
