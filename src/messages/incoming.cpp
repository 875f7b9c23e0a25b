// What the decoder hands to the message tables: messages to this station with their answer,
// traffic between other stations, bulletins, and acknowledgements of the own lines.
#include "core/basic.h"
#include "core/frame.h"
#include "decode/message_fields.h"
#include "messages/needs.h"
#include "messages/commands.h"
#include "messages/lines.h"
#include "messages/store.h"
#include "stations/database.h"
#include "stations/draw_call.h"

namespace messages {
namespace {

// More repeats than this of one incoming line: the other station does not hear the answers.
constexpr int kRepeatsBeforeWarning = 3;

// The digits come out lowest first and are pushed in reverse: 47 is collected as '7', '4' and
// written as "47". Zero and negative numbers give "0".
void AppendNumber(int n, decode::FixedText<96>& out) {
  char digits[12];
  int k = 0;
  if (n <= 0) digits[k++] = '0';
  while (n > 0 && k < 12) {
    digits[k++] = char('0' + n % 10);
    n /= 10;
  }
  while (k > 0) out.push_back(digits[--k]);
}

}  // namespace

// The two views returned point into the store's answer and verdict texts, so they hold only until
// the next message is stored. A repeat is not added again, but it still gets its answer.
Stored StoreIncoming(Env& env, std::string_view packet, std::string_view row,
                             std::string_view sender, core::AirLayout layout) {
  Store& store = env.store();
  store.verdict.clear();
  stations::Database& db = env.db();
  // The row is cut and cleaned before the search, so a repeat is compared in the same form in
  // which the first copy was stored.
  MessageText r(row.substr(0, 9 + kIncomingField));
  CleanControls(r);
  const decode::MessageIds ids = decode::ReadMessageIds(packet);
  store.answer.assign(":ack");
  store.answer.append(ids.message.view());

  if (const int dup = store.FindIncoming(r.view()); dup > 0) {
    const int count = store.AddRepeat(dup);
    decode::FixedText<96>& tag = store.verdict;
    tag.assign("DUPE[");
    AppendNumber(count, tag);
    tag.append("] ");
    tag.append(core::Left(packet, 70));
    MessageText ack(core::Left(sender, 9));
    ack.resize(9);
    ack.append(store.answer.view());
    MessageText field;
    core::AppendMessageField(layout, ack.view(), field);
    // Besides the answer returned to the caller, a repeat queues the same acknowledgement for a
    // later sending by ResendAcknowledgement. The sender was padded to nine columns first, as the
    // message field needs.
    store.QueueAcknowledgement(field.view());
    // A count of 4 is the first to warn, and further repeats warn again.
    if (count > kRepeatsBeforeWarning && !env.state().meteor_scatter) {
      env.frame().Alert(core::AlertKind::kAck);
      MessageText warning(" Your ACKS to ");
      warning.append(core::RTrim(sender));
      warning.append("may not be routed correctly.  Check your digipeater path");
      env.frame().Show(core::Region::kSwitch, warning.view(), 12);
      env.frame().Alert(core::AlertKind::kAck);
    }
  } else {
    // A line the table does not take is answered with ":rej" and the same id. It reaches neither
    // the screen nor the ALL list, and the verdict stays empty.
    if (!store.AddIncoming(r.view())) {
      store.answer.assign(":rej");
      store.answer.append(ids.message.view());
    } else {
      if (!db.screen_output_suppressed()) ShowMessages(env);
      // The ALL list line: sender, the local stamp, the field without its id.
      stations::Line all;
      all.Overwrite(1, r.view().substr(0, 9));
      all.Overwrite(11, env.state().local_stamp);
      all.Overwrite(18, WithoutId(r.view().substr(9)));
      db.AppendAll(all.view());
      store.verdict.assign("Add:");
      // A new message reaching the ALL list is announced in Morse like a new status.
      if (env.settings().cw) env.needs().AnnounceNewTraffic();
    }
    env.frame().Alert(core::AlertKind::kMessage);
  }
  // The reply-ack form acknowledges an own line in passing.
  if (!ids.reply_ack.empty()) {
    MessageText from(core::Left(sender, 9));
    // MatchAck compares nine columns of the stored line, so a shorter, unpadded sender would match
    // nothing. This step runs for repeats and rejected messages too.
    from.resize(9);
    MatchAck(env, from.view(), ids.reply_ack.view());
  }
  return {store.answer.view(), store.verdict.view()};
}

void NoteTraffic(Env& env, std::string_view packet, int colon, std::string_view sender,
                 std::string_view addressee) {
  stations::Database& db = env.db();
  // The nine addressee characters follow the first colon, so the field starts ten positions after
  // it, at the second colon: a colon at 20 gives 30. That is why the test below looks for ":ACK".
  std::string_view field = core::Mid(packet, colon + 10);
  // Acknowledgements between other stations are not worth a row.
  if (core::StartsWithNoCase(field, ":ACK")) return;
  core::Line80 row;
  TrafficHeader(sender, addressee, row);
  row.Overwrite(12, core::Left(field, 71));
  CleanControls(row);
  // Rows are blank-padded: two fields of one width match without their trailing blanks when
  // they match as they stand.
  const std::string_view first68 = row.Get(12, 68);
  for (int r = 1; r <= core::kTrafficRowsUsed; ++r) {
    // The header in columns 1 to 11 is left out, so the same text between two other stations
    // counts as a repeat as well.
    if (db.traffic_line(r).Get(12, 68) == first68) return;
  }
  // The rows form a ring: traffic_row is the one written last, and after the final row the next
  // line overwrites row 1. ShowTraffic relies on this to find the oldest row.
  int next = db.traffic_row() + 1;
  if (next > core::kTrafficRowsUsed) next = 1;
  db.set_traffic_row(next);
  db.traffic_line(next) = row;
  if (env.state().display_mode == core::DisplayMode::kMail) ShowTraffic(env);
  if (env.settings().print_selection & core::print::kTraffic)
    env.platform().PrintLine(platform::kPrinter, core::RTrim(row.view()));
}

bool StoreBulletin(Env& env, std::string_view packet, int colon, std::string_view sender,
                   std::string_view addressee) {
  Store& store = env.store();
  core::Line80 row;
  BulletinHeader(sender, addressee, row);
  std::string_view text = core::Mid(packet, colon + 10);
  // Without a "{" the whole text is kept. The id is cut off before PutBulletin compares, so a
  // repeat under another id does not differ by it.
  text = text.substr(0, text.find('{'));
  row.Overwrite(13, text);
  CleanControls(row);
  if (store.PutBulletin(row) == BulletinResult::kDuplicate) return false;
  store.new_bulletin = true;
  stations::Line all;
  all.Overwrite(1, row.Get(1, 12));
  all.Overwrite(18, row.Get(13, 68));
  env.db().AppendAll(all.view());
  if (env.settings().print_selection & core::print::kBulletins)
    env.platform().PrintLine(platform::kPrinter, core::RTrim(row.view()));
  return true;
}

// An own line matches when both the id and the addressee fit. Lines already marked are passed
// over, so an acknowledgement heard again neither sounds the alert nor redraws the page. An empty
// id is refused at once.
void MatchAck(Env& env, std::string_view sender, std::string_view id) {
  Store& store = env.store();
  if (id.empty()) return;
  bool marked = false;
  for (int i = 1; i <= store.outgoing_count(); ++i) {
    MessageText& line = store.outgoing(i).text;
    std::string_view v = line.view();
    // The last brace is taken, since the text may hold one too; the id must match whole, so "7"
    // does not fit "{17".
    const size_t brace = v.rfind('{');
    if (brace == std::string_view::npos || v.substr(brace + 1) != id) continue;
    if (core::Mid(v, outgoing::kAddressee.column, 9) != core::Left(sender, 9)) continue;
    if (core::StartsWithNoCase(core::Mid(v, outgoing::kAckMark.column, 6), kAckMark)) continue;
    for (size_t k = 0; k < kAckMark.size(); ++k)
      line.set(outgoing::kAckMark.column + int(k), kAckMark[k]);
    env.frame().Alert(core::AlertKind::kAck);
    marked = true;
    // The next line to the same addressee is due at once; delivery sends it.
    bool later = false;
    const float now = env.Now();
    for (int j = i + 1; j <= store.outgoing_count(); ++j) {
      OutgoingLine& next = store.outgoing(j);
      if (core::Mid(next.text.view(), outgoing::kAddressee.column, 9) == core::Left(sender, 9)) {
        next.next_send_time = now - 1;
        next.retry_interval_s = 8;
        store.delivery_requested = true;
        later = true;
      }
    }
    // At most one line is marked per call. If a later line to the same station exists the search
    // ends here, and if none does, no further line can match.
    if (later) break;
  }
  if (marked) ShowMessages(env);
}

std::string_view TakeMessage(Env& env, const decode::MessageRead& m) {
  using decode::MessageKind;
  switch (m.kind) {
    case MessageKind::kBulletin:
      return StoreBulletin(env, m.packet, m.colon, m.sender, m.addressee) ? "Add:" : "";
    case MessageKind::kTraffic:
      NoteTraffic(env, m.packet, m.colon, m.sender, m.addressee);
      return "";
    case MessageKind::kAck:
      MatchAck(env, m.sender, m.id);
      return "";
    case MessageKind::kReject:
      env.frame().Alert(core::AlertKind::kReject);
      return "";
    case MessageKind::kIncoming: {
      // A rejected message takes this way too, with ":rej" as its answer. AnswerMessage leaves the
      // store's answer and verdict alone, so both views stay good until the return.
      const Stored stored = StoreIncoming(env, m.packet, m.row, m.sender, m.layout);
      // An id of ":" is never answered.
      if (m.answer && !stored.answer.empty() && stored.answer.back() != ':')
        AnswerMessage(env, m.sender, stored.answer, m.layout);
      return stored.verdict;
    }
    case MessageKind::kNone:
      break;
  }
  return "";
}

void AnswerMessage(Env& env, std::string_view sender, std::string_view answer,
                   core::AirLayout layout) {
  Store& store = env.store();
  MessageText field(core::Left(sender, 9));
  field.resize(9);
  field.append(answer);
  MessageText on_air;
  core::AppendMessageField(layout, field.view(), on_air);
  store.outbox().Post(3, on_air.view());
  if (store.outgoing_count() >= 1) {
    std::string_view first = store.outgoing(1).text.view();
    if (core::Mid(first, outgoing::kReply.column, 5) == "REPLY") {
      field.resize(9);
      field.push_back(':');
      field.append(core::Mid(first, outgoing::kText.column));
      on_air.clear();
      core::AppendMessageField(layout, field.view(), on_air);
      store.outbox().Post(3, on_air.view());
    }
  }
}

}  // namespace messages
