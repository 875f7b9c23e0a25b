// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string>

#include "files/env.h"

namespace files {

// Start-up: read the configuration file of the persistence's extension and the view presets 3, 5, 7
// and 9. False when the file is missing or marks the station as not yet set up; start-up then
// runs the new-user set-up.
bool LoadConfiguration(Env& env);
// Start-up: the questions for a new installation.
void NewUserSetUp(Env& env);
// After every map redraw while the new-user hint is on: how to set the own position.
void DrawNewUserHint(Env& env);
// Start-up, after the ports are opened with the hint on: where the default map comes from.
void NewUserPortsNotice(Env& env);
// Start-up with /B: load BACKUP.BK from the backup directory.
void LoadStartupBackup(Env& env);
// Periodic pass, as master with a backup path whose save period has passed: write the whole
// state to the file named by the state's current_file_name (the path and "VEXO.DAT").
void SavePeriodicBackup(Env& env);
// Periodic pass: a pending log write.
void PendingLogWrite(Env& env);
// F: the FILE menu.
void FileMenu(Env& env);
// Alt-S: the SETUP menu. Returns its answer: "SAVE" asks for the configuration to be saved,
// "DoPos" for the position list and the switch line; anything else needs nothing more.
std::string SetupMenu(Env& env);
// After SETUP answered "SAVE".
void SaveConfiguration(Env& env);
// SETUP-GPS-GPS MODES-NMEAlog: open the NMEA log, or close it when it is open.
void ToggleNmeaLog(Env& env);
// OPERATIONS R: replay the track of one call.
void ReplayTracks(Env& env);

}  // namespace files
