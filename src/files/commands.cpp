#include "files/commands.h"

#include "files/env.h"

namespace files {

bool LoadConfiguration(Env&) { return false; }
void NewUserSetUp(Env&) {}
std::string SetupMenu(Env&) { return ""; }
void SaveConfiguration(Env&) {}

}  // namespace files
