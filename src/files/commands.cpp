#include "files/commands.h"

#include "files/env.h"

namespace files {

bool LoadConfiguration(Env&) { return false; }
void NewUserSetUp(Env&) {}
void LoadStartupBackup(Env&) {}
void SavePeriodicBackup(Env&) {}
void PendingLogWrite(Env&) {}
void FileMenu(Env&) {}
std::string SetupMenu(Env&) { return ""; }
void SaveConfiguration(Env&) {}
void ReplayTracks(Env&) {}

}  // namespace files
