// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

namespace core {
class Vexo;
}

namespace messages {

// Which key asked for a new message: S, or F2 with its own default addressee.
enum class EntryKey { kS, kF2 };
// S and F2: enter a message text.
void EnterMessage(core::Vexo& vexo, EntryKey key);
// E: erase an outgoing message line.
void EraseOutgoing(core::Vexo& vexo);
// K (display not locked, MSGS page or 2-colour screen): drop the oldest incoming line.
void KillIncoming(core::Vexo& vexo);
// R, and after K: the MSGS page.
void ShowMessages(core::Vexo& vexo);
// T: the traffic (MAIL) page.
void ShowTraffic(core::Vexo& vexo);
// B: the bulletins page.
void ShowBulletins(core::Vexo& vexo);
// Alt-E on the bulletins page: erase the bulletins and show the page again.
void EraseBulletins(core::Vexo& vexo);

}  // namespace messages
