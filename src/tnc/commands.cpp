#include "tnc/commands.h"

#include "core/vexo.h"

namespace tnc {

void OpenPorts(core::Vexo&) {}
void Receive(core::Vexo&, int) {}

}  // namespace tnc
