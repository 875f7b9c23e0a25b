// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string>
#include <string_view>

#include "files/env.h"
#include "files/logs.h"

namespace files {

// Start-up: read the configuration file of the persistence's extension and the view presets 3, 5, 7
// and 9. False when the file is missing or marks the station as not yet set up; start-up then
// runs the new-user set-up.
bool LoadConfiguration(Env& env);
// Start-up: the on-air settings of the station's own small file (ONAIR.CFG), beside the
// configuration file; a missing file leaves the defaults and is no error.
void LoadOnAirSettings(Env& env);
// The on-air settings into their file, at once when a menu changes them.
void SaveOnAirSettings(Env& env);
// Start-up: the questions for a new installation, each answer checked and asked again with the
// reason; Esc goes back one question. The last question saves the set-up.
void NewUserSetUp(Env& env);
// Why a typed call sign cannot be the station's ("" when it can): 3 to 9 letters and digits,
// an SSID of 0 to 15 after a "-", 9 characters in all.
std::string CallSignProblem(std::string_view call);
// One of the serial speeds the set-up offers (1200 to 115200).
bool IsSerialSpeed(std::string_view speed);
// After every map redraw while the new-user hint is on: how to set the own position.
void DrawNewUserHint(Env& env);
// Start-up, after the ports are opened with the hint on: where the default map comes from.
void NewUserPortsNotice(Env& env);
// Start-up with /B: load BAKS\BACKUP.BK (the station list shows it).
void LoadStartupBackup(Env& env);
// End of start-up: what start-up found wrong with the station's files, on the screen until the
// next key, in the trace and on the terminal.
void ShowStartupNotices(Env& env);
// Before a TNC restore: ask for the backup name, proposing BACKUP.BK, and save.
void SaveBackupBeforeRestore(Env& env);
// Quit: save the whole state to BAKS\BACKUP.BK without asking; the files that could not be
// written.
SaveFailures SaveBackupOnQuit(Env& env);
// Periodic pass, as master with a backup path whose save period has passed: write the whole
// state to the file named by the error handler's current_file_name (the path and "VEXO.DAT").
void SavePeriodicBackup(Env& env);
// Periodic pass: a pending log write.
void PendingLogWrite(Env& env);
// The station tables: the track memory is full; write its history (with LOG on) and empty it.
void SaveTrackMemory(Env& env);
// The print selection: one line to the printer.
void PrintLine(Env& env, std::string_view line);
// FILE Print: the PRINT menu of the print selection bits.
void PrintMenu(Env& env);
// The GPS MODES menu (from the GPS menu's "M"): ARNAV, the sentences taken from the own receiver,
// DGPS, the street-atlas link, the shared port and the SPM device, and the NMEA log.
void GpsModesMenu(Env& env);
// SETUP GPS MODES NMEAlog: open or close the NMEA log.
void ToggleNmeaLog(Env& env);
// The NMEA decoder: an accepted sentence of station `call` into the NMEA log while it is open.
void NmeaLogAppend(Env& env, std::string_view call, std::string_view sentence);
// F: the FILE menu.
void FileMenu(Env& env);
// Alt-S: the SETUP menu. Returns its answer: "SAVE" asks for the configuration to be saved,
// "DoPos" for the position list and the switch line; anything else needs nothing more.
std::string SetupMenu(Env& env);
// After SETUP answered "SAVE".
void SaveConfiguration(Env& env);
// Quit: when settings changed since the last load or save, ask whether to save them, and save
// them under the run's extension without further questions.
void OfferSettingsSave(Env& env);
// OPERATIONS R: replay the track memory, all stations or one call.
void ReplayTracks(Env& env);
// FILE Replay: replay a track history, the station lines of a backup or raw NMEA text.
void ReplayFile(Env& env);

}  // namespace files
