// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include <string_view>

#include "transmit/env.h"

namespace transmit {

// Periodic pass: the transmit tick with the status, position, object and message schedules.
void TransmitTick(Env& env);
// The one routine that puts an own information field on the air. Kind 1 is a plain line,
// kind 2 a report (path warnings, second radio port); kinds above 1 repeat on the second port.
void Send(Env& env, int kind, std::string_view text);
// X: the XMT WHICH menu.
void XmtWhichMenu(Env& env);
// Periodic pass, every 15 s: a channel-load sample (the scheduler's channel_load_time is the
// time of the previous sample; the loop sets it to now afterwards).
void ChannelLoadSample(Env& env);
// Periodic pass, last step: the meteor-scatter slot transmission.
void MeteorScatterSlot(Env& env);
// Periodic pass, when link mode is on and the link period has passed since the scheduler's
// link_time: one crosslink step, which sets link_time.
void LinkStep(Env& env);

}  // namespace transmit
