// What the decoder needs from the subsystems above it. The program shell answers each need;
// those of subsystems still to come answer nothing there, in one place.
#pragma once

#include <string_view>

#include "core/on_air.h"
#include "core/row.h"
#include "decode/text.h"

namespace decode {

class Needs {
 public:
  virtual ~Needs() = default;

  // TNC terminal modes: a connect notice line from the TNC; enter its connected mode.
  virtual void EnterConnectedMode(std::string_view line) = 0;
  // NMEA parser: a sentence in `line` after position `colon` (0 for the own receiver) under the
  // 9-character `name`; it may rewrite the line, fill `decoded` and set the update flag, the fix
  // state and the packet tag through the decoder.
  virtual void ParseNmea(LineText& line, int colon, std::string_view name,
                         core::Line80& decoded) = 0;
  // ARNAV parser: the navigator's data block in `line` (colon position given); rebuilds the
  // information field and may leave a waypoint line in `follow_on`.
  virtual void ParseArnav(LineText& line, int colon, LineText& follow_on) = 0;
  // Direction finding: a DF unit's bearing, hit count and quality for the own station.
  virtual void DfUnitReport(float bearing, int hits, float quality, std::string_view tag,
                            core::Line80& decoded) = 0;
  // Morse announcements: send a text in CW, and announce the line just appended to the ALL
  // list (while CW is on).
  virtual void SendCw(std::string_view text) = 0;
  virtual void AnnounceNewTraffic() = 0;
  // Weather: the P-LIST row whose weather the N key showed last (-1 none), and showing a row's
  // weather again.
  virtual int WeatherShownRow() = 0;
  virtual void ShowRowWeather(int row) = 0;
  // Message store: the number of own outgoing message lines and one of them (1-based), for the
  // telemetry definitions the station sends itself.
  virtual int OutgoingCount() = 0;
  virtual std::string_view OutgoingLine(int index) = 0;
  // Own fix: whether an own fix is held back by the GPS decoder, and forgetting that one is
  // pending as the own receiver's next sentence is taken.
  virtual bool OwnFixHeldBack() = 0;
  virtual void ClearFixPending() = 0;
  // Own reports: the own frame came back through the space digipeater at `now`; both own
  // reports are put off until `due`.
  virtual void SpaceDigipeated(float now, float due) = 0;
  // Own reports: the next position report goes out at `time`.
  virtual void SetPositionDue(float time) = 0;
  // Own reports: a frame from the space digipeater was heard at `time`.
  virtual void SpaceDigiHeard(float time) = 0;
  // Message store: the queued acknowledgement is not to be sent.
  virtual void DropPendingAcknowledgement() = 0;
  // Message store: a message to this station in `packet`, as the row `row` (the sender in 9
  // columns and the field from its ":" on) from `sender`, heard in `layout`; the answer field
  // to send back (":ack" or ":rej" and the id), valid until the next line. A repeat queues the
  // acknowledgement again, in that layout.
  virtual std::string_view StoreIncoming(std::string_view packet, std::string_view row,
                                         std::string_view sender, core::AirLayout layout) = 0;
  // Message store: a message between two other stations; `colon` is the colon before its
  // addressee.
  virtual void NoteTraffic(std::string_view packet, int colon, std::string_view sender,
                           std::string_view addressee) = 0;
  // Bulletin list: a bulletin or announcement heard from another station.
  virtual void StoreBulletin(std::string_view packet, int colon, std::string_view sender,
                             std::string_view addressee) = 0;
  // Message delivery: `sender` acknowledged the own line with message id `id`.
  virtual void MatchAck(std::string_view sender, std::string_view id) = 0;
  // Message delivery: answer a stored message of `sender` with `answer` (and the automatic
  // reply when one is set), in `layout`, the layout of the message answered.
  virtual void AnswerMessage(std::string_view sender, std::string_view answer,
                             core::AirLayout layout) = 0;
  // The transmitter: a query answer sent at once with the send routine's kind.
  virtual void SendAnswer(int kind, std::string_view text) = 0;
  // Own reports and messages: a query moves the status report and the outgoing lines due
  // later than `time` forward.
  virtual void SetStatusDue(float time) = 0;
  virtual void BringOutgoingForward(float time) = 0;
};

}  // namespace decode
