// DoRcvPkt and Parsepak: line preparation, the lines that are not frames, the header checks
// with their verdicts and filters, and the order of the whole decoding.
#include "decode/decoder.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/de_line.h"
#include "decode/env.h"
#include "decode/plausible.h"
#include "stations/database.h"

namespace decode {
namespace {

namespace pos = stations::position;

// Destinations whose frames are decoded even with the Other/BCNS filter on. The test is a
// substring test on this text, so a one-character destination followed by "," matches too.
constexpr std::string_view kDestinationPrefixes = "VE,BE,MA,ID,CQ,DF,SK,QS,GP,WX,SP,TE,DR,QT";

// Whether the two characters stand side by side in that text. Most destinations begin with the
// text's first pair; the others are looked for only when their first character is in it.
bool IsProtocolDestination(std::string_view two) {
  // For each first character, the second characters that follow it in the text, as bits from
  // ",": the text holds nothing beyond the 64 characters from there.
  static constexpr auto kPairs = [] {
    std::array<uint64_t, 256> pairs{};
    for (size_t i = 0; i + 1 < kDestinationPrefixes.size(); ++i) {
      const unsigned second = static_cast<unsigned char>(kDestinationPrefixes[i + 1]) - ',';
      pairs[static_cast<unsigned char>(kDestinationPrefixes[i])] |= uint64_t(1) << second;
    }
    return pairs;
  }();
  if (two.size() != 2) return false;
  const unsigned second = static_cast<unsigned char>(two[1]) - unsigned(',');
  return second < 64 && (kPairs[static_cast<unsigned char>(two[0])] >> second & 1) != 0;
}

// Characters that end the removal of leading junk.
bool CleanLead(unsigned char c) {
  return c == ' ' || c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z');
}

// Where a navigator's data block starts (its STX, 1-based), or 0 when the line is none: the STX
// stands within the first seven characters, at the start or right after an ETX.
int NavigatorBlockStart(std::string_view line) {
  int start = core::Instr(line, "\x02");
  int end = core::Instr(line, "\x03");
  return start > 0 && start < 8 && (start == 1 || start == end + 1) ? start : 0;
}

}  // namespace

Decoder::Decoder(Env& env) : env_(env), ssid_symbols_("aUfbYX's><OjRkv") {}

float Decoder::Now() const { return env_.Now(); }

void Decoder::ReplaceInfo(std::string_view new_info) {
  line_.resize(size_t(colon_));
  line_.append(new_info);
}

void Decoder::ClearLineFlags() {
  update_ = false;
  tracking_ = false;
}

void Decoder::Reset() {
  ClearLineFlags();
  last_ping_time_ = -1000;
  ssid_symbols_.assign("aUfbYX's><OjRkv");
  own_frame_heard_time_ = 0;
  follow_on_.clear();
  tag_.clear();
}

Packet& Decoder::DoRcvPkt(int port, std::string_view raw, bool own_fix_held_back) {
  port_ = port;
  Packet& r = result_;
  // What only some lines fill in; each part is read only when its mark says it is there.
  // Each cleared on its own: a chained clear would read the first back to write the second.
  r.connect_notice = {};
  r.dgps_correction = {};
  r.heard_source.reset();
  r.nmea = r.own_sentence = r.df_report = false;
  r.message.kind = MessageKind::kNone;
  r.query.kind = QueryKind::kNone;
  r.space_digipeated = r.space_digi_heard = r.net_minimise = r.game_moved = false;
  r.telemetry_page = false;
  r.reported_row = -1;
  r.arnav = ArnavStep::kNone;
  r.effects_played = 0;
  effect_count_ = 0;
  raw_ = raw;
  Decode(raw, own_fix_held_back);
  FillPacket();
  return r;
}

Packet& Decoder::ResumeArnav(std::string_view rebuilt, std::string_view waypoint) {
  const ArnavStep step = result_.arnav;
  result_.arnav = ArnavStep::kNone;
  line_.assign(rebuilt);
  if (!waypoint.empty()) follow_on_.assign(waypoint);
  if (step == ArnavStep::kNavigator) {
    stations::Database& db = env_.db();
    update_ = true;
    db.set_current_row(0);
    decoded_.Assign(db.position_line(0).Get(pos::kCallAndFlag));
    decoded_.Overwrite(pos::kKind.column, core::Mid(line_.view(), 16));
    set_packet_tag("ARN:");
    tag_.append(decoded_.view());
  } else if (step == ArnavStep::kFrame) {
    DecodeFrame(kind_, true);
  }
  FillPacket();
  return result_;
}

void Decoder::FillPacket() {
  Packet& r = result_;
  r.line = raw_;
  r.kind = kind_;
  r.header = header_;
  r.source = source_.view();
  r.tag = tag_.view();
  r.update = update_;
  r.row = env_.db().current_row();
  r.decoded = decoded_.view();
  r.third_party = third_party_;
  r.show_verdict = shown_;
  r.follow_on = follow_on_.view();
  r.effects = effects_;
  r.effect_count = effect_count_;
  r.verdicts_set = verdicts_set_;
}

void Decoder::HandNmea(int colon, std::string_view name, bool own_sentence) {
  nmea_name_.assign(name);
  result_.nmea = true;
  result_.own_sentence = own_sentence;
  result_.nmea_line = line_.view();
  result_.nmea_colon = colon;
  result_.nmea_name = nmea_name_.view();
}

void Decoder::FinishVerdict(const Packet& r) {
  if (r.third_party) {
    // The verdict says the frame came through a gateway.
    if (tag_.at(tag_.length()) == ':') {
      tag_.set(tag_.length(), '}');
    } else {
      tag_.push_back('}');
    }
  }
  if (r.show_verdict) decode::ShowPacketLine(env_, 2, tag_.view());
  if (finished_) env_.errors().error_state = "Finished RcvPkt";
}

void Decoder::Decode(std::string_view raw, bool own_fix_held_back) {
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  core::ErrorHandler& errs = env_.errors();
  errs.error_state = "In DoRcvPkt";
  follow_on_.clear();
  is_object_ = killed_ = message_ = tracking_ = third_party_ = shown_ = finished_ = false;
  message_layout_ = core::AirLayout::kOlder;
  compressed_ = CompressedVerdict::kNotCompressed;
  kind_ = PacketKind::kNone;
  colon_ = 0;

  // Line preparation: the port prefix of multi-port TNCs, then leading junk (at least one
  // character always stays). A navigator's data block is recognised first and keeps its STX,
  // which the navigator test below looks for; on every other line the STX is junk like any
  // other control character, so that it never becomes part of a call.
  std::string_view sv = raw;
  if (sv.size() >= 3 && sv[0] == 'p' && sv[2] == ' ' && (sv[1] == '1' || sv[1] == '2')) {
    sv.remove_prefix(3);
  }
  // A connect notice opens the TNC terminal. Its "***" would be taken for leading junk below, so
  // the notice is recognised on the line as the TNC printed it.
  if (sv.starts_with("*** CON") && !dsp.doze) {
    result_.connect_notice = sv;
    return;
  }
  const core::Settings& s = env_.settings();
  const bool navigator_block = s.spm_device && s.arnav && NavigatorBlockStart(sv) > 0;
  for (size_t rounds = sv.empty() ? 0 : sv.size() - 1; rounds > 0; --rounds) {
    const unsigned char c = static_cast<unsigned char>(sv[0]);
    if (CleanLead(c) || (navigator_block && c == 0x02)) break;
    sv.remove_prefix(1);
  }
  const bool view_mode = st.display_mode == core::DisplayMode::kView;
  if (view_mode) {
    // The raw line above the packet line, and the classification box cleared for this line.
    Print(dsp.text_rows - 1, 2, core::Left(sv, 78), 15);
    if (sv.size() < 78) {
      Effect& e = AddEffect(EffectKind::kClearText);
      e.row = dsp.text_rows - 1;
      e.column = 2 + int(sv.size());
      e.width = 78 - int(sv.size());
    }
    ViewRectangle(0);
  }
  if (sv.size() > 12 && port_ == 1) ShowPacketLine(6, sv);
  const size_t shown_length = sv.size();

  std::string_view first7 = sv.substr(0, 7);
  bool handled = false;
  if (sv.size() > 150) {
    set_packet_tag("Long");
    handled = true;
  } else {
    line_.assign(sv);
    handled = HandleNonFrame(first7, own_fix_held_back);
  }
  if (!handled) {
    if (first7 == "VEXO DE") {
      ConvertDeLine(line_.view(), scratch_);
      line_.assign(scratch_.view());
    }
    PacketKind kind = Parsepak();
    // Nothing was taken off the line: the header read is the one it came with.
    if (sv.size() == raw.size()) {
      heard_source_ = header_.source;
      result_.heard_source = heard_source_.view();
    }
    if (kind != PacketKind::kNone && InfoAt(1) == '}') kind = UnwrapThirdParty();
    // What cannot be a station's call makes no station. The call is read as the header gave it,
    // without the field's padding (Parsepak set the source and the name from that header).
    if (kind != PacketKind::kNone &&
        !IsStationCall(core::RTrim(source_.view().substr(0, size_t(header_.source_length))))) {
      Refuse(kBadCallTag);
      kind = PacketKind::kNone;
    }
    kind_ = kind;
    if (kind != PacketKind::kNone) {
      env_.db().FindStation(source_.view());
      DecodeFrame(kind, false);
    }
  }
  // The verdict is finished and shown once the line's GPS sentence has been parsed.
  shown_ = shown_length > 12;
  finished_ = true;
}

void Decoder::DecodeFrame(PacketKind kind, bool arnav_done) {
  if (DispatchInfo(kind, arnav_done)) {
    Bookkeeping();
    if (Normalise()) FormatHandOff();
  }
}

void Decoder::Refuse(std::string_view tag) {
  set_packet_tag(tag);
  ++refused_count_;
  update_ = false;
  tracking_ = false;
}

bool Decoder::HandleNonFrame(std::string_view first7, bool own_fix_held_back) {
  core::Settings& s = env_.settings();
  stations::Database& db = env_.db();
  // A GPS on its own second port speaks in that port's line stream as an SPM device does in
  // the TNC's.
  const bool own_gps_stream = s.spm_device || (s.gps_device && port_ == 2);
  if (own_gps_stream && line_.at(1) == '$' && line_.at(7) == ',' && !own_fix_held_back) {
    // The own GPS's sentence.
    db.set_current_row(0);
    HandNmea(0, core::Left(s.own_call, 9), true);
    return true;
  }
  if (s.spm_device) {
    int start = NavigatorBlockStart(line_.view());
    if (s.arnav && start > 0) {
      // The navigator's output, rewritten as an own frame for the ARNAV parser.
      scratch_.assign(db.position_line(0).Get(pos::kCall));
      scratch_.append(">VEXO:");
      scratch_.append(core::Mid(line_.view(), start));
      line_.assign(scratch_.view());
      // The records are read by the receive step; the line goes on in ResumeArnav.
      result_.arnav = ArnavStep::kNavigator;
      result_.arnav_line = line_.view();
      result_.arnav_colon = 15;
      return true;
    }
    if (s.df_type == core::DfUnit::kDfJr) {
      int p = core::Instr(line_.view(), "%");
      if ((p == 1 || p == 2) && line_.length() < 12) {
        float bearing = float(core::Val(core::Mid(line_.view(), p + 1, 3)));
        float quality = float(core::Val(core::Mid(line_.view(), p + 5, 1)));
        decoded_ = db.position_line(0);
        db.set_current_row(0);
        result_.df_report = true;
        result_.df_bearing = bearing;
        result_.df_quality = quality;
        update_ = true;
        return true;
      }
    }
  }
  if (db.pending_row() >= 0 && core::MidIs(first7, 4, "VTG,")) {
    set_packet_tag("LN2:");
    int row = db.pending_row();
    db.set_current_row(row);
    HandNmea(0, db.position_line(row).Get(pos::kCall), false);
    return true;
  }
  return false;
}

PacketKind Decoder::Parsepak() {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  core::Display& dsp = env_.display();
  stations::Database& db = env_.db();
  set_packet_tag("To?");
  ReadHeader(line_.view(), header_);
  const int se = header_.source_end;
  if (se < 3 || se > 10) {
    set_packet_tag("No>:");
    return PacketKind::kNone;
  }
  source_ = header_.source;
  name_ = source_;
  colon_ = header_.colon;
  info_length_received_ = colon_ > 0 ? line_.length() - colon_ : 0;

  if ((st.direct_only || st.meteor_scatter) && header_.digipeated) {
    set_packet_tag("Via?");
    return PacketKind::kNone;
  }

  if (source_.view() == std::as_const(db).position_line(0).Get(pos::kCall) &&
      s.master_slave == core::MasterSlave::kNeither) {
    if (s.space_mode) {
      int star = core::Instr(line_.view(), "*");
      if (star > se + 2 && (colon_ == 0 || star < colon_)) {
        // The own frame came back through a digipeater in space: tell the operator and slow
        // down, since everyone else hears it too.
        const int rows = dsp.text_rows, h = dsp.char_height;
        Print(rows - 1, 1,
              " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ",
              15);
        AddBox(0, h * (rows - 4), 639, h * (rows - 2), 13);
        AddAlert(core::AlertKind::kSpaceDigipeat);
        result_.space_digipeated = true;
        result_.time = Now();
      }
    }
    own_frame_heard_time_ = Now();
    set_packet_tag("My:");
    return PacketKind::kNone;
  }

  if (colon_ < 7 || colon_ < se + 3 ||
      (!s.space_mode && !st.meteor_scatter && info_length_received_ < 3)) {
    set_packet_tag("Hdr?");
    return PacketKind::kNone;
  }

  if (s.hf_gate && core::Instr(se + 1, line_.view(), "GATE") > 0) {
    set_packet_tag("GFL*");
    if (st.display_mode == core::DisplayMode::kView) {
      const int rows = dsp.text_rows, h = dsp.char_height;
      AddBox(4, h * (rows - 3), 208, h * (rows - 2) - 1, 12);
    }
    return PacketKind::kNone;
  }

  if (s.tnc_type == core::TncType::kAea) MoveToLastGreaterThan(line_.view(), header_);
  std::string_view dest = Destination(line_.view(), header_);
  std::string_view dest2 = core::Mid(line_.view(), header_.dest_start, 2);

  if (!dest.empty() && core::EqualsTrimmed(dest, s.own_call)) DirectMessage();

  PacketKind kind = PacketKind::kNone;
  if (dest.starts_with("DGPS")) {
    set_packet_tag("DGPS");
    Effect& e = AddEffect(EffectKind::kShowRegion);
    e.region = core::Region::kStatusCorner;
    e.text.assign(" DGPS ACTIVE ON FREQ");
    e.colour = 11;
    if (s.dgps && s.gps_device) {
      dgps_.assign(Info());
      dgps_.push_back('\r');
      result_.dgps_correction = dgps_.view();
    }
    if (InfoAt(20) == '.') kind = PacketKind::kProtocol;
  }
  if (IsProtocolDestination(dest2)) {
    kind = PacketKind::kProtocol;
  }
  if (st.special_mode) {
    kind = PacketKind::kNone;
    if (dest.starts_with("SPCL") || core::Upper(core::Mid(Info(), 10, 4)) == ":ACK") {
      kind = PacketKind::kProtocol;
    }
  }
  std::string_view altnet = core::RTrim(s.altnet_destination);
  if (!altnet.empty()) {
    kind = dest.starts_with(altnet) ? PacketKind::kProtocol : PacketKind::kNone;
  }
  if (st.game_mode) {
    kind = PacketKind::kNone;
    if (dest.starts_with("GA")) {
      kind = PacketKind::kProtocol;
      // The game keeps only the opponent's move number; the loop shows both numbers.
      result_.game_moved = true;
      result_.game_move = float(core::Val(core::Mid(Info(), 34, 4)));
    }
  }
  if (s.space_mode || st.meteor_scatter || !s.other_filter || InfoAt(1) == ']') {
    kind = PacketKind::kProtocol;
  }
  if (kind != PacketKind::kNone) set_packet_tag("VXO");
  switch (static_cast<unsigned char>(InfoAt(1))) {
    case 29:
      set_packet_tag("Mic-b");
      return PacketKind::kMicE;
    case 96:
      set_packet_tag("Mic-E");
      return PacketKind::kMicE;
    case 28:
      set_packet_tag("Old-b");
      return PacketKind::kMicE;
    case 39:
      set_packet_tag("Old-E");
      return PacketKind::kMicE;
    default:
      break;
  }
  return kind;
}

PacketKind Decoder::UnwrapThirdParty() {
  std::string_view inner = ThirdPartyInner(Info());
  if (inner.empty()) {
    set_packet_tag("3rd?");
    return PacketKind::kNone;
  }
  // The inner frame is decoded as if heard.
  third_party_ = true;
  gateway_ = source_;
  gateway_header_.assign(core::Left(line_.view(), colon_));
  line_.assign(inner);
  PacketKind kind = Parsepak();
  if (kind != PacketKind::kNone && InfoAt(1) == '}') {
    // One level only: a frame wrapped twice is not unwrapped again, and not read as a beacon
    // text either, which would give the innermost position to the middle sender.
    set_packet_tag("3rd?");
    return PacketKind::kNone;
  }
  return kind;
}

}  // namespace decode
