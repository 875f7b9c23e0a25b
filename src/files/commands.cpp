#include "files/commands.h"

#include "core/vexo.h"

namespace files {

bool LoadConfiguration(core::Vexo&) { return false; }
void NewUserSetUp(core::Vexo&) {}
void LoadStartupBackup(core::Vexo&) {}
void SavePeriodicBackup(core::Vexo&) {}
void PendingLogWrite(core::Vexo&) {}
void FileMenu(core::Vexo&) {}
std::string SetupMenu(core::Vexo&) { return ""; }
void SaveConfiguration(core::Vexo&) {}
void ReplayTracks(core::Vexo&) {}

}  // namespace files
