/*
 * Transmit entry points with empty bodies: a call returns at once and changes nothing.
 */
#include "transmit/commands.h"

#include "transmit/env.h"

namespace transmit {

void TransmitTick(Env&) {}
void Send(Env&, int, std::string_view) {}
void XmtWhichMenu(Env&) {}
void ChannelLoadSample(Env&) {}
void MeteorScatterSlot(Env&) {}
void LinkStep(Env&) {}

}  // namespace transmit
