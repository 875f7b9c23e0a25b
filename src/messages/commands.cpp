#include "messages/commands.h"

#include "core/vexo.h"

namespace messages {

void EnterMessage(core::Vexo&, EntryKey) {}
void EraseOutgoing(core::Vexo&) {}
void KillIncoming(core::Vexo&) {}
void ShowMessages(core::Vexo&) {}
void ShowTraffic(core::Vexo&) {}
void ShowBulletins(core::Vexo&) {}
void EraseBulletins(core::Vexo&) {}

}  // namespace messages
