#include "messages/delivery.h"

#include <array>
#include <string_view>

#include "core/basic.h"
#include "core/codes.h"
#include "messages/commands.h"
#include "messages/store.h"
#include "tnc/paths.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"

namespace messages {
namespace {

// The acknowledgement resend: the count a pass adds, and the count it goes out above.
constexpr int kAckStep = 5;
constexpr int kAckLimit = 30;

// The growth of a line's retry interval at each try.
constexpr float kRetryFactor = 1.6f;
constexpr float kRetryMultiplier = 1;
// An outgoing line goes out with the send routine's kind for answers: no path check, and on
// the second radio port too.
constexpr int kSendKind = 3;
// No more addressees than lines.
constexpr int kMaxHandled = kMaxOutgoing;

bool Skipped(std::string_view line) {
  return core::Upper(core::Mid(line, outgoing::kAckMark.column, 6)) == kAckMark ||
         core::Mid(line, outgoing::kBulletin.column, 3) == "MSG" ||
         core::Mid(line, outgoing::kReply.column, 5) == "REPLY";
}

}  // namespace

void SendMessages(Env& env, transmit::Env& tx, char key) {
  const bool forced = env.state().last_command == "X";
  if (!env.settings().xmt && !forced) return;
  Store& store = env.store();
  const float now = env.Now();
  store.next_message_due = now + env.settings().max_interval_s;
  store.message_pending = false;
  std::array<std::string_view, kMaxHandled> handled;
  int handled_count = 0;
  const bool slave = env.settings().master_slave == core::MasterSlave::kSlave;

  for (int i = 1; i <= store.outgoing_count(); ++i) {
    OutgoingLine& out = store.outgoing(i);
    const std::string_view line = out.text.view();
    if (Skipped(line)) continue;
    const std::string_view addressee = core::Mid(line, outgoing::kAddressee.column, 9);
    bool seen = false;
    for (int h = 0; h < handled_count; ++h) seen = seen || handled[size_t(h)] == addressee;
    if (seen) continue;
    const bool bulletin = core::Mid(line, outgoing::kBulletin.column, 3) == "BLN";
    // A slave leaves the messages to its master and keeps only the bulletins.
    if (slave && !bulletin) continue;

    store.message_pending = true;
    if (out.next_send_time - now > 0 && out.next_send_time - now < store.next_message_due - now)
      store.next_message_due = out.next_send_time;
    bool due = out.next_send_time < now || forced;
    if (bulletin && key == 'M') due = false;
    // Numbered bulletins (BLN0..BLN9) keep growing; announcements and messages are capped.
    const bool numbered = bulletin && core::Mid(line, 7, 1) < "A";
    const transmit::Cap cap = numbered ? transmit::Cap::kOff : transmit::Cap::kOn;

    if (due) {
      const std::string_view prefix = core::Left(line, 3);
      if (prefix != "To ") {
        tnc::SelectNamedPath(tx.tnc(), core::Left(line, 2));
      } else {
        tnc::ChoosePath(tx.tnc(), tnc::RandomChoice::kOn);
      }
      // The line keeps its stored form; what goes out takes the layout of the settings.
      transmit::Send(tx, kSendKind,
                     core::MessageField(env.settings().on_air.layout,
                                        core::Mid(line, outgoing::kAddressee.column)));
      if (!forced) {
        transmit::DecayInterval(tx, out.retry_interval_s, kRetryFactor, kRetryMultiplier, cap,
                                out.next_send_time);
        store.next_message_due = out.next_send_time;
      }
      if (bulletin) StoreBulletin(env, line, 3, env.settings().own_call, addressee);
    }
    if (handled_count < kMaxHandled) handled[size_t(handled_count++)] = addressee;
  }
}

void ResendAcknowledgement(Env& env, transmit::Env& tx) {
  Store& store = env.store();
  if (store.pending_ack.empty()) return;
  store.pending_ack_count += kAckStep;
  if (store.pending_ack_count <= kAckLimit) return;
  tnc::ChoosePath(tx.tnc(), tnc::RandomChoice::kOn);
  transmit::Send(tx, 3, store.pending_ack);
  env.Trace("ack " + store.pending_ack);
  store.pending_ack.clear();
  store.pending_ack_count = 0;
}

void RearmMessages(Env& env) {
  Store& store = env.store();
  for (int i = 1; i <= store.outgoing_count(); ++i)
    store.outgoing(i).next_send_time = store.outgoing(i).retry_interval_s;
}

}  // namespace messages
