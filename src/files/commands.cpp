/*
 * Gives six of the subsystem's entry points empty bodies, so calling them does nothing.
 */
#include "files/commands.h"

#include "files/env.h"

namespace files {

void LoadStartupBackup(Env&) {}
void SavePeriodicBackup(Env&) {}
void PendingLogWrite(Env&) {}
void FileMenu(Env&) {}
void ReplayTracks(Env&) {}
void ToggleNmeaLog(Env&) {}

}  // namespace files
