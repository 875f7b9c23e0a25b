/*
 * Defines seven of the message entry points with empty bodies, so calling them changes nothing.
 */
#include "messages/commands.h"

#include "messages/env.h"

namespace messages {

void EnterMessage(Env&, EntryKey) {}
void EraseOutgoing(Env&) {}
void KillIncoming(Env&) {}
void ShowMessages(Env&) {}
void ShowTraffic(Env&) {}
void ShowBulletins(Env&) {}
void EraseBulletins(Env&) {}

}  // namespace messages
