// The small readers of the message layout: the addressee, the message id at the end of a text
// and the id of an acknowledgement, and the area a query may carry. Pure functions of their
// texts, shared by the decoder and the message store.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

// The addressee of a message whose address header starts after the colon at 1-based position
// `colon` of `line`: up to the first blank from colon + 3 on when it comes by colon + 9,
// otherwise the nine characters colon + 1 .. colon + 9; upper-cased.
FixedText<9> MessageAddressee(std::string_view line, int colon);

// The ids at the end of a message text. The station's own form is one character after "{" at the
// end; stations today also send up to five letters or digits ("{12345"), and some the
// reply-ack form "{MM}AA", where MM is this message's id and AA acknowledges the receiver's own
// line with that id. `message` is the id to acknowledge (empty: none), `reply_ack` the id
// acknowledged in passing (empty: none).
struct MessageIds {
  FixedText<5> message;
  FixedText<5> reply_ack;
};
MessageIds ReadMessageIds(std::string_view text);

// The id of a received acknowledgement: the letters and digits right after "ack" (at most 5;
// a reply-ack "}" ends it), or the one character there when it is no letter or digit.
FixedText<5> ReadAckId(std::string_view after_ack);

// True for a message id character: a letter or a digit.
bool IdCharacter(char c);

// What a query may say about where the asking station wants answers from.
struct QueryArea {
  bool given = false;   // the text after the colon is longer than 19 characters
  float latitude = 0;   // degrees north
  float longitude = 0;  // degrees west (the query gives east as positive)
  float radius_miles = 8192;
};
// `text` is the query's text after the colon ("?VEXO?39.000 -76.000 0050").
QueryArea ReadQueryArea(std::string_view text);

}  // namespace decode
