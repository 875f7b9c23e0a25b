// The packet decoder: every line a TNC port delivers goes through DoRcvPkt, which recognises
// what kind of line it is, checks the frame header (Parsepak), applies the receive filters,
// dispatches the information field to its format and keeps the per-station bookkeeping.
//
// DoRcvPkt never merges into the station rows itself, draws nothing and calls no room above
// it: what the rooms above are to do with a line (the GPS sentence, the message, the query,
// the own reports' schedule, and the effects met on the way: sounds, drawing, ALL lines, a
// frame addressed to this station) it returns in one value, the Packet; the program shell's
// one receive step applies it. The receive loop, the tests, the fuzzer and the benchmark all
// go through that step.
//
// Everything here is sized once: the receive path allocates nothing per line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/alerts.h"
#include "core/frame.h"
#include "core/on_air.h"
#include "core/row.h"
#include "decode/compressed.h"
#include "decode/env.h"
#include "decode/header.h"
#include "decode/text.h"
#include "stations/place.h"

namespace stations {
class Database;
}

namespace decode {

// What Parsepak decided.
enum class PacketKind { kNone = 0, kProtocol = 1, kMicE = 99 };

// A message the decoder read, as the message store is to take it.
enum class MessageKind {
  kNone,
  kBulletin,  // a bulletin or announcement from another station
  kTraffic,   // a message between two other stations
  kAck,       // the sender acknowledged an own line (`id`)
  kReject,    // the sender rejected an own line
  kIncoming,  // a message to this station, to be stored and answered
};
struct MessageRead {
  MessageKind kind = MessageKind::kNone;
  std::string_view packet;     // the line as decoded
  int colon = 0;               // the colon before the addressee
  std::string_view sender;     // 9 columns
  std::string_view addressee;  // bulletins and traffic
  std::string_view id;         // kAck: the acknowledged message id
  std::string_view row;        // kIncoming: the sender in 9 columns and the field from its ":"
  bool answer = false;         // kIncoming: answer it (a slave station leaves that to its master)
  // The layout the message came in: its answers go back in the same one.
  core::AirLayout layout = core::AirLayout::kOlder;
};

// A query the decoder read, to be answered by moving the own transmissions forward or by
// sending lists at once.
enum class QueryKind {
  kNone,
  kWeather,   // "?WX?" to a weather station: the position report soon
  kStations,  // the general query, or one in a message to this station
};
struct QueryRead {
  QueryKind kind = QueryKind::kNone;
  std::string_view packet;  // the line as decoded
  int colon = 0;            // the query's colon
  std::string_view text;    // after the colon
  int spread = 0;           // 1 for the general query: answers spread over a minute
  std::string_view sender;  // 9 columns
  // The layout the query came in (a query in a message): the lists go back in the same one.
  core::AirLayout layout = core::AirLayout::kOlder;
};

// What the decoding met along the way that the receive step is to do, in the order met: the
// sounds, the drawing, the ALL list's lines and the messages stored keep that order, so the
// step plays the list from the top (and an ARNAV block's records are read between two parts
// of it).
enum class EffectKind {
  kAlert,            // sound `alert`
  kSendCw,           // send `text` in Morse
  kAppendAll,        // append status row `row` (or else `text`) to the ALL list; then announce
                     // it in Morse when `announce`
  kAppendTelemetry,  // the ALL line `text` of the telemetry `detail`, unless the last line has it
  kTelemetryPage,    // the telemetry page is drawn again when the last ALL line is telemetry
  kRefreshStatus,    // the status row `row` shown again where it is shown
  kStoreDirect,      // a frame addressed to this station: `detail` as the message row `text`
                     // from `sender`; its answer is not sent, nor the acknowledgement queued
  kPacketLine,       // `text` on the packet line from `column` (ShowPacketLine)
  kPrint,            // `text` at text `row` and `column` in `colour`
  kClearText,        // `width` cells blanked at text `row` from `column`
  kBox,              // a box from (x1, y1) to (x2, y2) in `colour`
  kShowRegion,       // `text` in the frame's `region` in `colour`
};
struct Effect {
  EffectKind kind = EffectKind::kAlert;
  core::AlertKind alert = core::AlertKind::kPing;
  bool announce = false;
  int row = -1;
  int column = 0, width = 0, colour = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  core::Region region = core::Region::kStatusCorner;
  core::AirLayout layout = core::AirLayout::kOlder;
  // A verdict the effect gives ("Add:", a stored message's) stands only when the decoder set
  // none after it: the count of verdicts set when the effect was met.
  unsigned verdicts_set = 0;
  // What is drawn, sent or kept takes at most a row's width; the stored frame's whole line is
  // the one long text (`detail`, read only by the effects that write it).
  FixedText<96> text;
  FixedText<9> sender;
  LineText detail;
};

// An ARNAV navigator's block met: its further records wait on channel 1. The receive step
// reads them and rebuilds the line (gps::ParseArnav), then the decoder goes on with it
// (Decoder::ResumeArnav).
enum class ArnavStep {
  kNone,
  kNavigator,  // the navigator's own output on an SPM device's stream
  kFrame,      // a frame whose information field is the block
};

// What DoRcvPkt read from one line and what it asks of the rooms above it. Its texts are views
// into the decoder (or into the line given), valid until the next line is decoded.
struct Packet {
  // The line as received.
  std::string_view line;
  // The verdict: the short label shown in front of the packet ("Hrd:", "Dup:", "Pos:", ...).
  std::string_view tag;
  // What Parsepak read: the header and the kind; the source call (9 columns).
  PacketKind kind = PacketKind::kNone;
  Header header;
  std::string_view source;
  // The source the header of the line as received names (9 columns; the station a DE line
  // names), when the decoder read that header; none when it read another line's or none.
  std::optional<std::string_view> heard_source;
  // Clock time the line was decoded at, for the queries and the own reports' schedule below.
  float time = 0;
  // Merge `decoded` into `row` (the database's current row at the end of the line).
  bool update = false;
  int row = -1;
  std::string_view decoded;
  // The place of a fixed-column report as the decoder read it, as numbers. It counts for a line
  // only while that line holds the text it was read from (KnownPlace::Matches), so a line that
  // another step rewrote, or one decoded without it, is simply read again.
  stations::KnownPlace place;
  // The row of the station (or object) whose position report this is, as it stood before the
  // merge; -1 when the line is none.
  int reported_row = -1;
  // A connect notice from the TNC: its terminal takes the line.
  std::string_view connect_notice;
  // A GPS sentence for the NMEA parser: `nmea_line` after position `nmea_colon` (0 for the own
  // receiver's line stream) under the 9-character `nmea_name`. `own_sentence` when it is the
  // own receiver's next sentence (its held fix is then no longer pending). The parser may fill
  // `decoded` and ask for its merge, and it changes the verdict.
  bool nmea = false;
  bool own_sentence = false;
  std::string_view nmea_line;
  int nmea_colon = 0;
  std::string_view nmea_name;
  // A differential GPS correction heard on the frequency, for the own receiver on the second
  // port (with its carriage return).
  std::string_view dgps_correction;
  // A direction finder's bearing and quality for the own row (`decoded` holds the row).
  bool df_report = false;
  float df_bearing = 0, df_quality = 0;
  MessageRead message;
  QueryRead query;
  // The own reports: the own frame came back through the space digipeater (both reports slow
  // down); a frame of the space digipeater was heard.
  bool space_digipeated = false;
  bool space_digi_heard = false;
  // A control station's net-minimise command for this station: transmitting stops a while.
  bool net_minimise = false;
  // The game's opponent made a move with this number.
  bool game_moved = false;
  float game_move = 0;
  // New telemetry while the telemetry page shows: the page is drawn again.
  bool telemetry_page = false;
  // The verdict still to be finished (FinishVerdict): marked as through a gateway, and shown on
  // the packet line.
  bool third_party = false;
  bool show_verdict = false;
  // A further line to decode next (made from an ARNAV waypoint); empty when none.
  std::string_view follow_on;
  // What the receive step is to do, in order; those before `effects_played` it has done.
  const Effect* effects = nullptr;
  int effect_count = 0;
  int effects_played = 0;
  // The verdicts the decoder had set when it returned (see Effect::verdicts_set).
  unsigned verdicts_set = 0;
  // An ARNAV block waits: `arnav_line` is the line with the block after `arnav_colon`.
  ArnavStep arnav = ArnavStep::kNone;
  std::string_view arnav_line;
  int arnav_colon = 0;
};

// The symbol pair of a station whose position comes from raw NMEA or ARNAV data: the own row's
// own pair; for another row its SSID's code from `ssid_symbols` (15 codes for SSIDs 1..15), or
// the pair its status text names ("{x}" or "{xy}").
struct SymbolPair {
  char table = '/';
  char code = '/';
};
SymbolPair NmeaSymbol(const stations::Database& db, std::string_view ssid_symbols, int row);

// The packet line at the bottom of the screen: `text` from `column` (2: the verdict in front of
// it), unless the screen shows something else there.
void ShowPacketLine(Env& env, int column, std::string_view text);

class Decoder {
 public:
  explicit Decoder(Env& env);

  // ---- the receive loop's interface ----
  // Decode one line received on port 1 or 2 (line terminator already stripped) and say what to
  // do with it; the receive step completes the packet in place (the GPS sentence's verdict and
  // merge). `own_fix_held_back`: the GPS parser holds an own fix back (then the own receiver's
  // sentences wait).
  Packet& DoRcvPkt(int port, std::string_view line, bool own_fix_held_back);
  // The packet said an ARNAV block waits: go on with the line rebuilt from its records and the
  // waypoint's line (empty when none) as the follow-on.
  Packet& ResumeArnav(std::string_view rebuilt, std::string_view waypoint);
  // After the line's GPS sentence (if any) has changed the verdict: the gateway mark, and the
  // verdict shown on the packet line.
  void FinishVerdict(const Packet& received);
  // Before each line: the update flag and the tracking of the status text.
  void ClearLineFlags();
  // Forget everything kept between lines (SSID table, ping time, own-frame time).
  void Reset();
  // The rebuilt position line to merge into the current row when update_flag() is set.
  const core::Line80& decoded_line() const { return decoded_; }
  // Where the NMEA parser builds the line of a fix to merge at once.
  core::Line80& decoded_line() { return decoded_; }
  // The place of the decoded line as the position path read it (see Packet::place).
  const stations::KnownPlace& decoded_place() const { return result_.place; }
  bool update_flag() const { return update_; }
  void clear_update_flag() { update_ = false; }
  LineText& follow_on() { return follow_on_; }
  // The short label shown in front of the packet on the packet line.
  std::string_view packet_tag() const { return tag_.view(); }
  void set_packet_tag(std::string_view tag) {
    // Nearly every label is four characters: copied as one word, not by the library's copy.
    if (tag.size() == kTagWidth) {
      tag_.assign_exactly<kTagWidth>(tag);
    } else {
      tag_.assign(tag);
    }
    ++verdicts_set_;
  }
  static constexpr size_t kTagWidth = 4;

  // ---- what the other subsystems read ----
  // The 15 symbol codes shown for SSIDs 1..15 of stations known only from raw NMEA data.
  std::string_view ssid_symbols() const { return ssid_symbols_.view(); }
  // A map list's line 4 (or a received table) replaces the 15 symbol codes.
  void set_ssid_symbols(std::string_view codes) { ssid_symbols_.assign(codes.substr(0, 15)); }
  // Clock time of the last own frame heard back ("My:"), for the digipeat check; 0 none yet.
  float own_frame_heard_time() const { return own_frame_heard_time_; }
  float last_ping_time() const { return last_ping_time_; }
  // Lines refused because they cannot be a station (a call or a position that is none).
  long refused_count() const { return refused_count_; }

  // ---- pieces of the decoder, public for the tests and the other decoding entries ----
  // The header checks, verdicts and filters in their order; the packet kind.
  PacketKind Parsepak();
  // The working line and what Parsepak read from it.
  const LineText& line() const { return line_; }
  const Header& header() const { return header_; }
  int colon() const { return colon_; }

 private:
  // The decoding itself, in the order the station always followed.
  void Decode(std::string_view raw, bool own_fix_held_back);
  // A frame from its information field on (after an ARNAV block, too); the packet filled in.
  void DecodeFrame(PacketKind kind, bool arnav_done);
  void FillPacket();
  // The next effect for the receive step (the list holds all one line can meet). Inline: a line
  // meets a few.
  Effect& AddEffect(EffectKind kind) {
    // A line cannot meet more; should one ever, its last effect gives way to the newer one.
    if (effect_count_ == kMaxEffects) --effect_count_;
    Effect& e = effects_[effect_count_++];
    e.kind = kind;
    e.announce = false;
    e.row = -1;
    e.verdicts_set = verdicts_set_;
    e.text.clear();
    return e;
  }
  void AddAlert(core::AlertKind kind) { AddEffect(EffectKind::kAlert).alert = kind; }
  // Line preparation and the lines that are not frames; true when the line was handled.
  bool HandleNonFrame(std::string_view first7, bool own_fix_held_back);
  // Hand a GPS sentence to the NMEA parser (through the receive step).
  void HandNmea(int colon, std::string_view name, bool own_sentence);
  // The information-field dispatch table; false when decoding stops there.
  bool DispatchInfo(PacketKind kind, bool arnav_done);
  bool NetMinimise();
  // A third-party frame: the inner frame's header checked in place of the outer one.
  PacketKind UnwrapThirdParty();
  // Per-station bookkeeping; the status row of the source.
  void Bookkeeping();
  // Message, item and object normalisation; false when decoding ends there.
  bool Normalise();
  void FormatHandOff();
  void StatusTracking();

  // Position path.
  void PositionPath();
  // A compressed block rewritten into the fixed-column layout; the extra digits of a DAO.
  void ExpandCompressedInfo();
  bool ApplyDao();  // true when the DAO changed the position
  void finish(char kind, std::string_view kept8, int colon, int comment_start, int wx_result);
  void RenameObject();
  bool GridSquare();
  // Raw weather from a unit's data in a frame.
  void RawWeatherFrame(int data_start, int info_length);
  void PositionlessWeather();

  // Messages, frames addressed to this station, and queries (`text` is the query's text
  // after its colon, `spread` 1 for the general query).
  void DecodeMessage();
  void DirectMessage();
  void Query(int colon, std::string_view text, int spread);

  // Screen, drawn by the receive step: the packet line, the VIEW rectangle, a text, a box.
  void ShowPacketLine(int column, std::string_view text);
  void ViewRectangle(int colour);
  void Print(int row, int column, std::string_view text, int colour);
  void AddBox(int x1, int y1, int x2, int y2, int colour);

  // A line that cannot be a station: its own verdict, counted, nothing of it kept.
  void Refuse(std::string_view tag);

  // Helpers.
  // The information field of the working line (read many times a line: inline).
  std::string_view Info() const {
    const std::string_view l = line_.view();
    return size_t(colon_) <= l.size()
               ? std::string_view(l.data() + colon_, l.size() - size_t(colon_))
               : std::string_view();
  }
  char InfoAt(int pos) const { return line_.at(colon_ + pos); }
  void SetInfoAt(int pos, char c) { line_.set(colon_ + pos, c); }
  void ReplaceInfo(std::string_view new_info);
  void AddTelemetry(std::string_view text);
  float Now() const;

  Env& env_;

  // The line being decoded and what was read from it.
  LineText line_;
  LineText scratch_;
  int port_ = 1;
  Header header_;
  PacketKind kind_ = PacketKind::kNone;
  int colon_ = 0;
  int info_length_received_ = 0;
  FixedText<9> source_;        // 9 characters
  FixedText<9> heard_source_;  // of the header of the line as received
  FixedText<9> name_;          // source or object name, 9 characters
  bool is_object_ = false;
  bool killed_ = false;  // the object's kill mark "_"
  bool message_ = false;
  // The layout a message came in: its answers go back in the same one.
  core::AirLayout message_layout_ = core::AirLayout::kOlder;
  bool tracking_ = false;
  CompressedVerdict compressed_ = CompressedVerdict::kNotCompressed;
  // Through a gateway: the outer sender and its header, heard on the air.
  bool third_party_ = false;
  FixedText<9> gateway_;
  LineText gateway_header_;
  LineText tracked_;  // the text to be tracked as the source's status

  // Results for the receive loop.
  FixedText<96> tag_;
  core::Line80 decoded_;
  bool update_ = false;
  LineText follow_on_;
  FixedText<9> addressee_;  // of the message read
  FixedText<5> ack_id_;     // of the acknowledgement read
  FixedText<9> nmea_name_;
  LineText dgps_;          // the correction to pass on
  bool shown_ = false;     // the line was shown on the packet line, so its verdict is too
  bool finished_ = false;  // the decoding ran to its end (no connect notice took the line)
  Packet result_;
  std::string_view raw_;  // the line as received
  unsigned verdicts_set_ = 0;
  // The most effects one line meets is well below this (the raw line and the boxes of the VIEW
  // page, the packet line, a few alerts, two ALL lines, a stored frame, a status row, and a
  // third-party frame's inner header again).
  static constexpr int kMaxEffects = 32;
  Effect effects_[kMaxEffects];
  int effect_count_ = 0;

  // Kept between lines.
  float last_ping_time_ = -1000;
  FixedText<15> ssid_symbols_;
  float own_frame_heard_time_ = 0;
  long refused_count_ = 0;
};

}  // namespace decode
