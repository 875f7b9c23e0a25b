// The packet decoder: every line a TNC port delivers goes through DoRcvPkt, which recognises
// what kind of line it is, checks the frame header (Parsepak), applies the receive filters,
// dispatches the information field to its format and keeps the per-station bookkeeping.
//
// DoRcvPkt never merges into the station rows itself: it returns what it decided as one value
// (Received), and the program shell's one receive step applies it. The receive loop, the tests,
// the fuzzer and the benchmark all go through that step.
//
// Everything here is sized once: the receive path allocates nothing per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/row.h"
#include "decode/compressed.h"
#include "decode/env.h"
#include "decode/header.h"
#include "decode/text.h"

namespace decode {

// The own GPS fix that waits for its VTG sentence, as the NMEA parser leaves it for the receive
// loop (the pending row is the database's, the pending time the run-time state's).
struct GpsFix {
  int superseded_row = -1;  // a pending fix replaced by a newer one: merge this first
  core::Line80 superseded_line;
  bool vtg_done = false;  // a VTG completed the pending fix: merge it
  core::Line80 pending_position;
  bool fix_complete = false;  // a complete fix was taken (returns a shared port to the TNC)
};

// What DoRcvPkt decided about one line. Its texts are views into the decoder, valid until the
// next line is decoded.
struct Received {
  // The verdict: the short label shown in front of the packet ("Hrd:", "Dup:", "Pos:", ...).
  std::string_view tag;
  // Merge `decoded` into `row` (the database's current row at the end of the line).
  bool update = false;
  int row = -1;
  std::string_view decoded;
  // A pending own fix replaced by a newer one: merge this line into that row first.
  int superseded_row = -1;
  std::string_view superseded_line;
  // A VTG completed the pending own fix: merge `pending_position` into the pending row.
  bool fix_completed = false;
  std::string_view pending_position;
  // A further line to decode next (made from an ARNAV waypoint); empty when none.
  std::string_view follow_on;
};

// What Parsepak decided.
enum class PacketKind { kNone = 0, kProtocol = 1, kMicE = 99 };

class Decoder {
 public:
  explicit Decoder(Env& env);

  // ---- the receive loop's interface ----
  // Decode one line received on port 1 or 2 (line terminator already stripped) and say what to
  // do with it. The superseded-fix and fix-completed marks are cleared for the next line.
  const Received& DoRcvPkt(int port, std::string_view line);
  // Before each line: the update flag, the VTG done flag and the tracking of the status text.
  void ClearLineFlags();
  // Forget everything kept between lines (SSID table, ping time, own-frame time, fix state).
  void Reset();
  // The rebuilt position line to merge into the current row when update_flag() is set.
  const core::Line80& decoded_line() const { return decoded_; }
  bool update_flag() const { return update_; }
  void clear_update_flag() { update_ = false; }
  // A format decoded elsewhere (the NMEA parser) asks for its line to be merged now.
  void set_update_flag() { update_ = true; }
  LineText& follow_on() { return follow_on_; }
  // The short label shown in front of the packet on the packet line.
  std::string_view packet_tag() const { return tag_.view(); }
  void set_packet_tag(std::string_view tag) { tag_.assign(tag); }
  GpsFix& fix() { return fix_; }

  // ---- what the other subsystems read ----
  // The 15 symbol codes shown for SSIDs 1..15 of stations known only from raw NMEA data.
  std::string_view ssid_symbols() const { return ssid_symbols_.view(); }
  // A map list's line 4 (or a received table) replaces the 15 symbol codes.
  void set_ssid_symbols(std::string_view codes) { ssid_symbols_.assign(codes.substr(0, 15)); }
  // The symbol pair of a station whose position comes from raw NMEA or ARNAV data.
  void NmeaSymbol(int row, char& table, char& code);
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
  void Decode(std::string_view raw);
  // Line preparation and the lines that are not frames; true when the line was handled.
  bool HandleNonFrame(std::string_view first7);
  // The information-field dispatch table; false when decoding stops there.
  bool DispatchInfo(PacketKind kind);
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
  void ApplyDao();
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
  void GeneralQuery();
  void QueryAnswer(int colon, std::string_view text, int spread);
  // answer_ := the querier's call (9 columns), after a ":" when the query came in today's
  // layout.
  void StartAnswer();

  // Screen: the packet line and the VIEW rectangle.
  void ShowPacketLine(int column, std::string_view text);
  void ViewRectangle(int colour);

  // A line that cannot be a station: its own verdict, counted, nothing of it kept.
  void Refuse(std::string_view tag);

  // Helpers.
  std::string_view Info() const;  // the information field of the working line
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
  int colon_ = 0;
  int info_length_received_ = 0;
  FixedText<9> source_;  // 9 characters
  FixedText<9> name_;    // source or object name, 9 characters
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
  LineText status_text_;

  // Results for the receive loop.
  FixedText<96> tag_;
  core::Line80 decoded_;
  bool update_ = false;
  LineText follow_on_;
  FixedText<96> answer_;  // a query answer being built
  GpsFix fix_;
  Received result_;

  // Kept between lines.
  float last_ping_time_ = -1000;
  FixedText<15> ssid_symbols_;
  float own_frame_heard_time_ = 0;
  long refused_count_ = 0;
};

}  // namespace decode
