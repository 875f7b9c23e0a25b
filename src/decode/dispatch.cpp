// The information-field dispatch table, the per-station bookkeeping, the message, item and
// object normalisation, the format hand-off and the status tracking.
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/commands.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/mic_e.h"
#include "decode/telemetry.h"
#include "stations/database.h"

namespace decode {
namespace {

namespace pos = stations::position;

// Writes two characters with no terminator, so callers must wrap the buffer with length 2. A value
// of 7 gives "07"; anything above 99 keeps its last two digits.
void TwoDigits(int v, char out[2]) {
  out[0] = char('0' + (v / 10) % 10);
  out[1] = char('0' + v % 10);
}

}  // namespace

bool Decoder::DispatchInfo(PacketKind kind, bool arnav_done) {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  stations::Database& db = env_.db();

  if (!arnav_done && InfoAt(1) == '\x02' && s.arnav) {
    // The block's further records are read by the receive step; the frame goes on in
    // ResumeArnav with the line they rebuilt.
    result_.arnav = ArnavStep::kFrame;
    result_.arnav_line = line_.view();
    result_.arnav_colon = colon_;
    return false;
  }

  if (kind == PacketKind::kMicE) {
    std::string_view dest6 = core::Mid(line_.view(), header_.source_end + 2, 6);
    MicEResult r = MicEConvert(dest6, Info(), tag_.view(), st.utc_stamp, scratch_);
    ReplaceInfo(scratch_.view());
    int row = db.current_row();
    if (r.message_code >= 6 && row >= 0) {
      db.set_alarm_row(row);
      db.position_line(row).SetAt(pos::kFlag.column, 'A');
    }
    if (!r.telemetry.empty()) AddTelemetry(r.telemetry.view());
  }

  // The fields that end the decoding here each begin with their own character: a line that
  // begins with none of those goes straight on.
  std::string_view info = Info();
  const int n = int(info.size());
  switch (info.empty() ? '\0' : info[0]) {
    case '?':
      if (core::StartsWithNoCase(info, "?VEXO?")) {
        ViewRectangle(4);
        Query(colon_, Info(), 1);
        return false;
      }
      if (info.starts_with("?WX?") && db.position_line(0).At(pos::kSymbolCode.column) == '_') {
        ViewRectangle(4);
        result_.query.kind = QueryKind::kWeather;
        result_.time = Now();
        return false;
      }
      break;
    case '!':
      if (info.starts_with("!VEXO1<") && n == 22) {
        ssid_symbols_.assign(info.substr(7, 15));
        return false;
      }
      if (info.starts_with("!VEXO") && core::MidIs(info, 6, "M>")) {
        if (NetMinimise()) return false;
      }
      if (info.starts_with("!!") && (n == 46 || n == 50 || n == 42)) {
        RawWeatherFrame(colon_, 42);
        return false;
      }
      break;
    case 'P':
      if (info.starts_with("Ping! ")) {
        float now = Now();
        if (core::Since(now, last_ping_time_) > 10) {
          AddAlert(core::AlertKind::kPing);
          last_ping_time_ = now;
          return false;
        }
      }
      break;
    case '#':
    case '*':
      if (n == 14) {
        RawWeatherFrame(colon_, 14);
        return false;
      }
      break;
    case '$':
      // The unit's data counts as 49 characters with or without its checksum.
      if (info.starts_with("$ULT") && (n == 53 || n == 57 || n == 49)) {
        RawWeatherFrame(colon_ + 3, 49);
        return false;
      }
      break;
    default:
      break;
  }
  if (kind != PacketKind::kMicE) ExpandCompressedInfo();
  return true;
}

bool Decoder::NetMinimise() {
  // A control station can ask every station to stop transmitting for a while. It must name the
  // hour and the day of this station's clock and give two numbers whose product is the check
  // value of this station's settings; anything else is decoded as an ordinary frame.
  platform::DateTime t = env_.platform().clock().Now();
  std::string_view info = Info();
  char hour[2], day[2];
  TwoDigits(t.hour, hour);
  TwoDigits(t.day, day);
  if (core::Mid(info, 19, 2) != std::string_view(hour, 2)) return false;
  Print(12, 20, core::Left(info, 61), 15);
  const long check = env_.settings().net_minimise_check;
  if (check == 0) return false;
  double product = core::Val(core::Mid(info, 12, 3)) * core::Val(core::Mid(info, 25, 3));
  if (product != double(check) || core::Mid(info, 32, 2) != std::string_view(day, 2)) return false;
  result_.net_minimise = true;
  result_.time = Now();
  return true;
}

void Decoder::Bookkeeping() {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  stations::Database& db = env_.db();

  if (st.autospace) {
    // A frame sent by the digipeater that the path names (the space digipeater).
    std::string_view path = s.digi_path;
    int n = core::Instr(path, "/");
    if (n == 0 || n < 7) n = int(path.size()) + 1;
    if (n > 7) {
      std::string_view digi = core::Mid(path, 6, n - 6);
      if (source_.view().starts_with(digi)) {
        result_.space_digi_heard = true;
        result_.time = Now();
      }
    }
  }

  const bool kill_mark = InfoAt(10) == '_';
  // Through a gateway, the gateway is what was heard on the air; the inner station keeps the
  // direct mark it had.
  char direct_mark = ' ';
  if (third_party_) {
    if (db.NoteHeard(gateway_.view(), gateway_header_.view(), "}").added) set_packet_tag("Add:");
    int before = db.FindStatus(source_.view());
    if (before >= 0) direct_mark = db.digi_line(before).At(stations::digi::kDirect.column);
  }
  const stations::HeardResult heard =
      db.NoteHeard(source_.view(), core::Left(line_.view(), colon_), Info());
  if (heard.added) set_packet_tag("Add:");
  const int status_row = heard.row;
  if (status_row >= 0 && third_party_) {
    db.digi_line(status_row).SetAt(stations::digi::kDirect.column, direct_mark);
  } else if (status_row >= 0 && !header_.digipeated) {
    db.digi_line(status_row).SetAt(stations::digi::kDirect.column, '*');
  }
  if (kill_mark) {
    // The kill mark of the old object layout becomes the killed-object kind.
    SetInfoAt(10, '-');
    killed_ = true;
  }
}

bool Decoder::Normalise() {
  stations::Database& db = env_.db();
  if (compressed_ == CompressedVerdict::kBad) {
    set_packet_tag("Cmp?");
    return false;
  }
  if (InfoAt(1) == ':' && InfoAt(11) == ':') {
    // The new message layout: the addressee starts right after the colon.
    ++colon_;
    message_ = true;
    message_layout_ = core::AirLayout::kToday;
  }
  std::string_view info = Info();
  if (core::MidIs(info, 7, "   ")) message_ = true;
  // A dash counts only up to the seventh character: no further is looked at.
  int dash = core::Instr(4, core::Left(info, 7), "-");
  if (dash > 0) message_ = true;

  if (Destination(line_.view(), header_).starts_with("ID")) {
    ++db.id_count();
    int s = db.current_status_row();
    bool fresh =
        s >= 0 && core::RTrim(db.status_line(s).view()).ends_with(stations::status::kNewText);
    if (!fresh && core::Instr(16, info, "!") == 0) {
      set_packet_tag("ID: ");
      ViewRectangle(6);
      return false;
    }
  }

  if (InfoAt(10) == ':' && message_) {
    DecodeMessage();
    return false;
  }

  if (InfoAt(1) == ')') {
    int bang = core::Instr(2, info, "!");
    if (bang > 0) {
      // An item becomes an object: name padded to 9, the live mark and the current stamp.
      scratch_.assign(";");
      FixedText<9> item_name(core::Mid(info, 2, bang - 2));
      item_name.resize(9);
      scratch_.append(item_name.view());
      scratch_.push_back('*');
      scratch_.append(env_.state().utc_stamp);
      scratch_.append(core::Mid(info, bang + 1));
      ReplaceInfo(scratch_.view());
    }
  }
  if (InfoAt(1) == ';' && (InfoAt(11) == '*' || InfoAt(11) == '_')) {
    // The new object layout moves one character left into the old one.
    if (InfoAt(11) == '_') killed_ = true;
    line_.erase(colon_ + 1, 1);
  }
  if (InfoAt(10) == '_') SetInfoAt(10, '-');

  if (InfoAt(10) == '*' || killed_) RenameObject();
  if (killed_ && db.current_row() < 0) {
    set_packet_tag("Kld:");
    return false;
  }
  return true;
}

void Decoder::FormatHandOff() {
  stations::Database& db = env_.db();
  char first = InfoAt(1);
  if (first == '$') {
    ViewRectangle(3);
    HandNmea(colon_, name_.view(), false);
  } else if (first == '_' && db.current_row() > 0) {
    PositionlessWeather();
  } else {
    PositionPath();
    if (port_ == 2) ShowPacketLine(6, line_.view());
  }
  if (tracking_ && !is_object_ && db.current_status_row() > 0) StatusTracking();
}

void Decoder::StatusTracking() {
  core::Settings& s = env_.settings();
  core::State& st = env_.state();
  stations::Database& db = env_.db();
  const int row = db.current_status_row();
  stations::Line& status = db.status_line(row);

  const int n = info_length_received_;
  const bool duplicate =
      core::Right(tracked_.view(), n) == core::Right(core::RTrim(status.view()), n);
  set_packet_tag("BCN:");
  status.Clear();
  status.Set(stations::status::kCall, source_.view());
  status.Overwrite(stations::status::kStored.column, st.local_stamp);
  status.Overwrite(stations::status::kInfo.column, tracked_.view());
  if (!duplicate) {
    char c = tracked_.at(1);
    bool counts_as_status = c == '>' || c == '@' || c == ':' || c == '_' || c == 'T';
    const bool space = s.space_mode || st.meteor_scatter;
    if (space) counts_as_status = true;
    if (counts_as_status || !s.other_filter) {
      Effect& e = AddEffect(EffectKind::kAppendAll);
      e.text.assign(space ? line_.view() : status.view());
      e.announce = s.cw;
      set_packet_tag("Add:");
      AddAlert(core::AlertKind::kNewStatus);
    }
    set_packet_tag("New:");
    AddAlert(core::AlertKind::kNewStatus);
    AddEffect(EffectKind::kRefreshStatus).row = row;
  }
  if (st.display_mode == core::DisplayMode::kTlm) AddEffect(EffectKind::kTelemetryPage);
}

void Decoder::AddTelemetry(std::string_view text) {
  // The receive step appends the row unless the ALL list's last line already has this text.
  stations::Line row;
  row.Set(stations::status::kCall, source_.view());
  row.Overwrite(stations::status::kStored.column, env_.state().local_stamp);
  row.Overwrite(stations::status::kInfo.column, text);
  Effect& e = AddEffect(EffectKind::kAppendTelemetry);
  e.text.assign(row.view());
  e.detail.assign(text);
}

}  // namespace decode
