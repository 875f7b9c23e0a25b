// Message decoding: who a message is for and what it is. A bulletin, traffic between other
// stations, a query, an acknowledgement, a rejection or a plain message to this station: the
// packet says which, and the receive step hands it to the message store (a frame addressed to
// this station directly is stored at once, since the decoding goes on after it).
#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/message_fields.h"

namespace decode {

void Decoder::DecodeMessage() {
  set_packet_tag("Msg:");
  const int c = colon_;
  std::string_view line = line_.view();
  addressee_ = MessageAddressee(line, c);
  MessageRead& m = result_.message;
  m.packet = line;
  m.colon = c;
  m.sender = source_.view();
  m.addressee = addressee_.view();
  m.layout = message_layout_;
  if (addressee_.view() != core::RTrim(env_.settings().own_call)) {
    m.kind = addressee_.view().starts_with("BLN") ? MessageKind::kBulletin : MessageKind::kTraffic;
    ViewRectangle(5);
    return;
  }
  std::string_view text = core::Mid(line, c + 11);
  if (core::StartsWithNoCase(text, "?VE")) {
    m.kind = MessageKind::kNone;
    Query(c, text, 0);
  } else if (core::StartsWithNoCase(text, "ACK")) {
    ack_id_ = ReadAckId(text.substr(3));
    m.kind = MessageKind::kAck;
    m.id = ack_id_.view();
  } else if (core::StartsWithNoCase(text, "REJ")) {
    m.kind = MessageKind::kReject;
  } else {
    scratch_.assign(source_.view());
    scratch_.append(core::Mid(line, c + 10, 67));
    m.kind = MessageKind::kIncoming;
    m.row = scratch_.view();
    // A slave station leaves the answers to its master.
    m.answer = env_.settings().master_slave != core::MasterSlave::kSlave;
  }
}

void Decoder::DirectMessage() {
  // A frame addressed to this station directly is stored like a message but not answered, and
  // the acknowledgement queued for a repeated message is not sent either.
  // The receive step stores it, in its place among the line's other effects.
  Effect& e = AddEffect(EffectKind::kStoreDirect);
  e.text.assign(source_.view());
  e.text.append(core::Left(Info(), 67));
  e.detail.assign(line_.view());
  e.sender = source_;
  e.layout = message_layout_;
}

void Decoder::Query(int c, std::string_view text, int spread) {
  ViewRectangle(4);
  QueryRead& q = result_.query;
  q.kind = QueryKind::kStations;
  q.packet = line_.view();
  q.colon = c;
  q.text = text;
  q.spread = spread;
  q.sender = source_.view();
  q.layout = message_layout_;
  result_.time = Now();
}

}  // namespace decode
