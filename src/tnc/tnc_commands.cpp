#include "tnc/tnc_commands.h"

#include "core/vexo.h"
#include "platform/exit.h"

namespace tnc {

void Quit(core::Vexo&) { throw platform::ProgramExit(0, ""); }
void InitTncs(core::Vexo&) {}
void TncTerminal(core::Vexo&, const std::string&, std::string_view) {}
void DeviceTerminal(core::Vexo&) {}
void ChangePath(core::Vexo&) {}
void PathMenu(core::Vexo&) {}
void ChoosePath(core::Vexo&, RandomChoice) {}

}  // namespace tnc
