// Small text rules the message tables share: what a row may hold, how an id is left off for
// the screen, and the row headers of the traffic and bulletin lists.
#pragma once

#include <string_view>

#include "core/row.h"
#include "messages/store.h"

namespace messages {

// Control characters from the air are kept off the tables, the pages and the printer: each
// becomes a ".".
void CleanControls(MessageText& text);
void CleanControls(core::Line80& row);
// The text without its trailing "{" and message id (as far as one is there).
std::string_view WithoutId(std::string_view text);
// The traffic row header: the sender (trimmed, at most 9) + ">" + the rightmost characters of
// the addressee that fill 10 columns, padded or cut to 11.
void TrafficHeader(std::string_view sender, std::string_view addressee, core::Line80& row);
// The bulletin row header: the sender + ">" + a blank (senders up to 6) or "B" + the
// rightmost characters of the bulletin name that fill 10 columns, padded or cut to 12.
void BulletinHeader(std::string_view sender, std::string_view addressee, core::Line80& row);

}  // namespace messages
