// Entry points of the display filters, find and query, and the station commands that the key
// tables, the menus and the periodic pass call.
#pragma once

namespace core {
class Vexo;
}

namespace stations {

// Enter: act on the selection of the screen shown (station commands on the position list,
// L-LIST commands on the status list, the station under the cursor on the map; a hooked
// station is unhooked).
void ActOnSelection(core::Vexo& vexo);
// D with a hooked station: delete it and redraw the map.
void DeleteHooked(core::Vexo& vexo);
// Insert with a hooked station: give it a new course and speed, or move it to the cursor.
void MoveHooked(core::Vexo& vexo);
// G: go to the last station marked tracked and show its details.
void GoToTracked(core::Vexo& vexo);
// I (display not locked): the INPUTS menu.
void InputsMenu(core::Vexo& vexo);
// J: the JUST menu of display filters.
void JustMenu(core::Vexo& vexo);
// OPERATIONS-F: find a call or grid square and open the list or map the finder answers.
void FindCommand(core::Vexo& vexo);
// OPERATIONS-Q: queue a query for the next periodic pass.
void SendQuery(core::Vexo& vexo);
// Periodic pass, the first time the state's alarm_row is set: show that station.
void ShowAlarmStation(core::Vexo& vexo);

}  // namespace stations
