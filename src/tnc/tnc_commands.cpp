/*
 * Quit throws ProgramExit with code 0 and an empty text; the other entry points return without
 * doing anything.
 */
#include "tnc/tnc_commands.h"

#include "platform/exit.h"
#include "tnc/env.h"

namespace tnc {

void Quit(Env&) { throw platform::ProgramExit(0, ""); }
void InitTncs(Env&) {}
void TncTerminal(Env&, const std::string&, std::string_view) {}
void DeviceTerminal(Env&) {}
void ChangePath(Env&) {}
void PathMenu(Env&) {}
void ChoosePath(Env&, RandomChoice) {}

}  // namespace tnc
