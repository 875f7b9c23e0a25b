#include "transmit/commands.h"

#include "core/vexo.h"

namespace transmit {

void TransmitTick(core::Vexo&) {}
void Send(core::Vexo&, int, std::string_view) {}
void XmtWhichMenu(core::Vexo&) {}
void ChannelLoadSample(core::Vexo&) {}
void MeteorScatterSlot(core::Vexo&) {}
void LinkStep(core::Vexo&) {}

}  // namespace transmit
