// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string_view>

namespace core {
class Vexo;
}

namespace transmit {

// Periodic pass: the transmit tick with the status, position, object and message schedules.
void TransmitTick(core::Vexo& vexo);
// The one routine that puts an own information field on the air. Kind 1 is a plain line,
// kind 2 a report (path warnings, second radio port); kinds above 1 repeat on the second port.
void Send(core::Vexo& vexo, int kind, std::string_view text);
// X: the XMT WHICH menu.
void XmtWhichMenu(core::Vexo& vexo);
// Periodic pass, every 15 s: a channel-load sample (the state's channel_load_time is the time
// of the previous sample; the loop sets it to now afterwards).
void ChannelLoadSample(core::Vexo& vexo);
// Periodic pass, last step: the meteor-scatter slot transmission.
void MeteorScatterSlot(core::Vexo& vexo);
// Periodic pass, when link mode is on and the link period has passed since the state's
// link_time: one crosslink step, which sets link_time.
void LinkStep(core::Vexo& vexo);

}  // namespace transmit
