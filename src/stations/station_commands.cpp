#include "stations/station_commands.h"

#include "core/vexo.h"

namespace stations {

void ActOnSelection(core::Vexo&) {}
void DeleteHooked(core::Vexo&) {}
void MoveHooked(core::Vexo&) {}
void GoToTracked(core::Vexo&) {}
void InputsMenu(core::Vexo&) {}
void JustMenu(core::Vexo&) {}
void FindCommand(core::Vexo&) {}
void SendQuery(core::Vexo&) {}
void ShowAlarmStation(core::Vexo&) {}

}  // namespace stations
