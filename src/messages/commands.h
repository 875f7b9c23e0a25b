// Entry points of this subsystem that the key tables, the main loop, start-up and the wiring
// of the decoder's needs call.
#pragma once

#include <string_view>

#include "decode/decoder.h"
#include "decode/needs.h"
#include "messages/env.h"

namespace messages {

// Which key asked for a new message: S, or F2 with its own default addressee.
enum class EntryKey { kS, kF2 };
// S and F2: enter a message text.
void EnterMessage(Env& env, EntryKey key);
// E: erase an outgoing message line.
void EraseOutgoing(Env& env);
// Remove outgoing line n and blank the screen row it frees.
void DeleteOutgoing(Env& env, int n);
// K (display not locked, MSGS page or 2-colour screen): drop the oldest incoming line.
void KillIncoming(Env& env);
// R, and after every change of the message lines: the MSGS page.
void ShowMessages(Env& env);
// Alt-T, and new telemetry while it shows: the telemetry page, with the definitions of the own
// outgoing lines.
void ShowTelemetryPage(Env& env);
// T: the traffic (MAIL) page.
void ShowTraffic(Env& env);
// MAPS-PLOTS-TRAFFIC: the traffic list drawn on the map.
void PlotTraffic(Env& env);
// B: the bulletins page.
void ShowBulletins(Env& env);
// Alt-E on the bulletins page: erase the bulletins and show the page again.
void EraseBulletins(Env& env);

// ---- what the decoder hands over ----
// A message the decoder read, taken by the list it belongs to: a bulletin (StoreBulletin),
// traffic between others (NoteTraffic), an acknowledgement (MatchAck), a rejection (its
// alert), or a message to this station (StoreIncoming, and its answer unless the packet says
// not to answer or its id is ":"). Returns what becomes of the line's verdict ("" it stays).
std::string_view TakeMessage(Env& env, const decode::MessageRead& message);

// What a query asks of the own reports: the position and the status report due at these
// clock times.
struct QueryDue {
  bool position = false;
  float position_time = 0;
  bool status = false;
  float status_time = 0;
};
// A query heard at clock time `now`: the lists it asks for go into the outbox, the objects'
// and the outgoing lines' due times move forward; says when the own reports are due.
QueryDue AnswerQuery(Env& env, const decode::QueryRead& query, float now);

// A message to this station: `packet` the received line, `row` the sender in 9 columns and
// the field from its ":" on, `sender` the sender's call. Stores it once (a repeat counts and
// queues the acknowledgement again, in `layout`, the one the message came in) and returns the
// answer field, ":ack" or ":rej" and the id, and what it makes of the line's verdict ("DUPE[n]
// ..." for a repeat, "Add:" for a line new in the ALL list, empty otherwise), both valid until
// the next message.
decode::Stored StoreIncoming(Env& env, std::string_view packet, std::string_view row,
                             std::string_view sender, core::AirLayout layout);
// A message between two other stations (`colon` before its addressee): the traffic list.
void NoteTraffic(Env& env, std::string_view packet, int colon, std::string_view sender,
                 std::string_view addressee);
// A bulletin (`colon` before its addressee; an own outgoing line gives 3), sorted into the
// bulletin list; true when it was new (and went into the ALL list).
bool StoreBulletin(Env& env, std::string_view packet, int colon, std::string_view sender,
                   std::string_view addressee);
// `sender` (9 columns) acknowledged the own line with message id `id`: the line is marked and
// the next line to that addressee becomes due.
void MatchAck(Env& env, std::string_view sender, std::string_view id);
// The answer to a stored message, and the automatic reply when outgoing line 1 is addressed
// to REPLY, into the outbox, both in `layout` (that of the message answered).
void AnswerMessage(Env& env, std::string_view sender, std::string_view answer,
                   core::AirLayout layout);

}  // namespace messages
