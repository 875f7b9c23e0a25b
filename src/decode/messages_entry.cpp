// Where message frames, frames addressed to this station and general queries enter message
// decoding. For now they are recognised and tagged; storing, answering and acknowledging them
// is the message decoder's work.
#include "core/basic.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/needs.h"

namespace decode {

void Decoder::DecodeMessage() {
  set_packet_tag("Msg:");
  // A message or bulletin for someone else is marked on the VIEW page.
  std::string_view addressee = core::RTrim(core::Left(Info(), 9));
  if (addressee != core::RTrim(env_.settings().own_call)) ViewRectangle(5);
}

void Decoder::DirectMessage() {
  // A frame addressed to this station directly is taken without an acknowledgement, so the
  // queued one is not sent.
  env_.needs().DropPendingAcknowledgement();
}

void Decoder::GeneralQuery() {}

}  // namespace decode
