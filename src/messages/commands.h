// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "messages/env.h"

namespace messages {

// Which key asked for a new message: S, or F2 with its own default addressee.
enum class EntryKey { kS, kF2 };
// S and F2: enter a message text.
void EnterMessage(Env& env, EntryKey key);
// E: erase an outgoing message line.
void EraseOutgoing(Env& env);
// K (display not locked, MSGS page or 2-colour screen): drop the oldest incoming line.
void KillIncoming(Env& env);
// R, and after K: the MSGS page.
void ShowMessages(Env& env);
// T: the traffic (MAIL) page.
void ShowTraffic(Env& env);
// B: the bulletins page.
void ShowBulletins(Env& env);
// Alt-E on the bulletins page: erase the bulletins and show the page again.
void EraseBulletins(Env& env);

}  // namespace messages
