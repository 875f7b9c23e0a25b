/*
 * Defines the station commands with empty bodies: each returns at once and leaves the Env it is
 * given untouched.
 */
#include "stations/station_commands.h"

#include "stations/env.h"

namespace stations {

void ActOnSelection(Env&) {}
void DeleteHooked(Env&) {}
void MoveHooked(Env&) {}
void GoToTracked(Env&) {}
void InputsMenu(Env&) {}
void JustMenu(Env&) {}
void FindCommand(Env&) {}
void SendQuery(Env&) {}
void ShowAlarmStation(Env&) {}

}  // namespace stations
