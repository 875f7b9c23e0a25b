#include "app/receive.h"

#include <utility>

#include "app/gate.h"
#include "app/merge.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "core/frame.h"
#include "decode/telemetry.h"
#include "features/commands.h"
#include "features/df.h"
#include "features/features.h"
#include "gps/own_position.h"
#include "gps/parser.h"
#include "lists/pages.h"
#include "maps/map_view.h"
#include "messages/commands.h"
#include "messages/delivery.h"
#include "messages/store.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "stations/database.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace app {

namespace {

// The most follow-on lines one received line may bring (each ARNAV waypoint line makes one).
constexpr int kMaxFollowOns = 4;

// A GPS on the second port speaks NMEA lines there, never KISS frames; an adapter (a KISS TNC
// or a network feed) gives monitor lines.
bool KissChannel(Vexo& vexo, int channel) {
  return channel == 2 && vexo.settings().pacsat_mode && !vexo.settings().gps_device &&
         vexo.platform().port(2).kind() == platform::PortKind::kText;
}

// A network feed named for the second port.
bool NetFeedName(std::string_view name) { return core::Upper(core::Left(name, 4)) == "NET:"; }

// Make `row` the current row and fold `line` into it.
void MergeInto(Vexo& vexo, int row, std::string_view line) {
  vexo.db().set_current_row(row);
  MergeReport(vexo, row, line);
}

// The line's GPS sentence, parsed once the decoder has read the line: it may hold a fix back
// (or complete one) in the own position, fill the decoded line and ask for its merge, and it
// changes the verdict. (Kept out of line, as the other rare parts of the receive step are, so
// that the step every line takes stays small.)
[[gnu::noinline]] void ParseSentence(Vexo& vexo, decode::Packet& r) {
  decode::Decoder& decoder = vexo.decoder();
  // The own receiver's next sentence is taken: the fix it held is no longer pending.
  if (r.own_sentence) vexo.own_position().fix_pending = false;
  const gps::NmeaResult nmea = gps::ParseNmea(vexo, r.nmea_line, r.nmea_colon, r.nmea_name,
                                              decoder.packet_tag(), decoder.decoded_line());
  decoder.set_packet_tag(nmea.tag.view());
  if (nmea.update) {
    r.update = true;
    r.row = vexo.db().current_row();
  }
}

// The lines of the network feed's own settings file (none when there is no file).
std::vector<std::string> NetFeedFile(Vexo& vexo) {
  auto& files = vexo.platform().files();
  if (files.Exists(platform::kNetFeedFile)) {
    if (auto lines = files.ReadLines(platform::kNetFeedFile)) return std::move(*lines);
  }
  return {};
}

// What a network feed logs in with: the station's call, the passcode and filter of the feed's
// own settings file, and what the command line says over them. The configuration file keeps its
// lines as they are, and the passcode stays out of it and of the backups.
platform::NetLogin NetFeedLogin(Vexo& vexo, const std::vector<std::string>& feed_file) {
  platform::NetLogin login;
  login.call = std::string(core::Trim(vexo.settings().own_call));
  platform::ReadNetFeedSettings(feed_file, login);
  if (vexo.options().net_pass) login.passcode = *vexo.options().net_pass;
  if (vexo.options().net_filter) login.filter = *vexo.options().net_filter;
  return login;
}

// What the line asks of the own reports: a query moves them forward (or sends lists at once),
// the space digipeater heard or repeating the own frame slows them down, a net-minimise
// command stops transmitting, a game move is noted.
[[gnu::noinline]] void ApplySchedule(Vexo& vexo, const decode::Packet& p) {
  transmit::Scheduler& scheduler = vexo.scheduler();
  core::Settings& s = vexo.settings();
  if (p.query.kind == decode::QueryKind::kWeather) {
    scheduler.position_due_time = p.time + vexo.Rnd() * 30.0f;
  } else if (p.query.kind == decode::QueryKind::kStations) {
    const messages::QueryDue due = messages::AnswerQuery(vexo, p.query, p.time);
    if (due.position) scheduler.position_due_time = due.position_time;
    if (due.status) scheduler.status_due_time = due.status_time;
  }
  if (p.space_digipeated) {
    // Everyone else hears the own frame too: both own reports go out at the longest interval.
    s.status_interval_s = s.max_interval_s;
    s.position_interval_s = s.max_interval_s;
    scheduler.SpaceDigipeated(p.time, p.time + s.max_interval_s);
  }
  if (p.space_digi_heard) scheduler.space_digi_heard_time = p.time;
  if (p.net_minimise) {
    s.xmt = false;
    vexo.state().net_minimized_time = p.time;
  }
  if (p.game_moved) vexo.state().his_move = p.game_move;
}

// What the decoding met, in the order it met it: the alerts and Morse, the ALL list's lines, a
// frame addressed to this station stored, a status row shown again. A verdict an effect gives
// stands only when the decoder set none after it.
void PlayEffects(Vexo& vexo, decode::Packet& p) {
  decode::Decoder& decoder = vexo.decoder();
  stations::Database& db = vexo.db();
  for (; p.effects_played < p.effect_count; ++p.effects_played) {
    const decode::Effect& e = p.effects[p.effects_played];
    const bool verdict_stands = e.verdicts_set == p.verdicts_set;
    switch (e.kind) {
      case decode::EffectKind::kAlert:
        vexo.frame().Alert(e.alert);
        break;
      case decode::EffectKind::kSendCw:
        features::SendCw(vexo, e.text.view());
        break;
      case decode::EffectKind::kAppendAll:
        db.AppendAll(e.text.view());
        if (e.announce) features::AnnounceNewTraffic(vexo);
        break;
      case decode::EffectKind::kAppendTelemetry: {
        const int all = db.all_count();
        if (all > 0 &&
            core::RTrim(db.all_line(all).Get(stations::status::kInfo)) == e.detail.view())
          break;
        db.AppendAll(e.text.view());
        if (verdict_stands) decoder.set_packet_tag("Add:");
        if (vexo.state().display_mode == core::DisplayMode::kTlm) p.telemetry_page = true;
        break;
      }
      case decode::EffectKind::kTelemetryPage: {
        const int all = db.all_count();
        if (all > 0 && decode::IsTelemetryRow(db.all_line(all).view())) p.telemetry_page = true;
        break;
      }
      case decode::EffectKind::kRefreshStatus:
        // Nothing shows with the tables' screen output held back (a batch run).
        if (!db.screen_output_suppressed())
          lists::RefreshRow(vexo, std::as_const(db).status_line(e.row), lists::RowKind::kBcn);
        break;
      case decode::EffectKind::kPacketLine:
        decode::ShowPacketLine(vexo, e.column, e.text.view());
        break;
      case decode::EffectKind::kPrint:
        vexo.screen().PrintAt(e.row, e.column, e.text.view(), e.colour);
        break;
      case decode::EffectKind::kClearText:
        vexo.screen().ClearText(e.row, e.column, e.width);
        break;
      case decode::EffectKind::kBox:
        vexo.screen().Box(e.x1, e.y1, e.x2, e.y2, e.colour);
        break;
      case decode::EffectKind::kShowRegion:
        vexo.frame().Show(e.region, e.text.view(), e.colour);
        break;
      case decode::EffectKind::kStoreDirect: {
        // Stored like a message but not answered; the acknowledgement a repeat queued is not
        // sent either.
        const messages::Stored stored = messages::StoreIncoming(
            vexo, e.detail.view(), e.text.view(), e.sender.view(), e.layout);
        if (!stored.verdict.empty() && verdict_stands) decoder.set_packet_tag(stored.verdict);
        vexo.message_store().pending_ack.clear();
        break;
      }
    }
  }
}

// An ARNAV block's further records, read from channel 1, and the decoding gone on with the line
// they rebuild.
[[gnu::noinline]] void ReadArnavBlock(Vexo& vexo, const decode::Packet& p) {
  decode::LineText line(p.arnav_line);
  decode::LineText waypoint;
  gps::ParseArnav(vexo, line, p.arnav_colon, waypoint);
  vexo.decoder().ResumeArnav(line.view(), waypoint.view());
}

// The trace keeps every line heard with its verdict.
[[gnu::noinline]] void TraceHeard(Vexo& vexo, const decode::Packet& p) {
  vexo.Trace("heard " + std::string(p.tag) + " " + std::string(p.line));
}

}  // namespace

void OpenPorts(Vexo& vexo) {
  // Start-up has already put the ports named on the command line into the settings.
  auto& settings = vexo.settings();
  auto& machine = vexo.platform();
  const std::vector<std::string> feed_file = NetFeedFile(vexo);
  machine.port_map().net = NetFeedLogin(vexo, feed_file);
  ReadGatewaySettings(vexo, feed_file);
  if (settings.tnc_present) machine.OpenPort(1, settings.tnc_port, settings.tnc_speed);
  // A GPS on its own port, and a network feed beside the radio, need the second channel whether
  // or not link mode is on.
  if (settings.link_mode || settings.gps_device || !vexo.options().port2.empty() ||
      NetFeedName(settings.second_port))
    machine.OpenPort(2, settings.second_port, settings.second_speed);
  // The first own reports go out soon after the ports open, status after position.
  const float now = vexo.Now();
  vexo.scheduler().status_due_time = now + 8;
  vexo.scheduler().position_due_time = now + 2;
  // What the map shows now (after a backup was loaded, too) is the view End comes back to.
  vexo.map_view().RecordStartupView();
  tnc::InitTncs(vexo);
}

void ApplyReceived(Vexo& vexo, decode::Packet& p) {
  decode::Decoder& decoder = vexo.decoder();
  gps::OwnPosition& own = vexo.own_position();
  // 0. What the decoding met on its way, in its order; an ARNAV block's further records are
  // read from channel 1 in between, and the decoding goes on with the line they rebuild.
  for (;;) {
    PlayEffects(vexo, p);
    if (p.arnav == decode::ArnavStep::kNone) break;
    ReadArnavBlock(vexo, p);
  }
  // 1. A connect notice: the TNC's terminal takes over.
  if (!p.connect_notice.empty()) tnc::TncTerminal(vexo, "T", p.connect_notice);
  // 2. What the rooms above the decoder make of what it read: a differential correction goes
  // on to the own receiver; the GPS sentence and the direction finder's bearing become the
  // line to merge; a new report of the station whose weather the N key shows shows its block
  // again (as the row stands before the report is merged).
  if (!p.dgps_correction.empty()) vexo.platform().port(2).Write(p.dgps_correction);
  if (p.nmea) ParseSentence(vexo, p);
  if (p.df_report)
    features::DfUnitReport(vexo, p.df_bearing, 1, p.df_quality, "/DFjr", decoder.decoded_line());
  if (p.reported_row >= 0 && p.reported_row == vexo.features().weather_shown_row)
    features::ShowRowWeather(vexo, p.reported_row);
  // 3. The message tables.
  if (p.message.kind != decode::MessageKind::kNone) {
    const std::string_view verdict = messages::TakeMessage(vexo, p.message);
    if (!verdict.empty()) decoder.set_packet_tag(verdict);
  }
  // 4. The own reports' schedule.
  if (p.query.kind != decode::QueryKind::kNone || p.space_digipeated || p.space_digi_heard ||
      p.net_minimise || p.game_moved)
    ApplySchedule(vexo, p);
  // 5. The telemetry page, drawn again with the line's telemetry.
  if (p.telemetry_page) messages::ShowTelemetryPage(vexo);
  // 6. The verdict finished, shown and traced ("My:" for an own frame heard back).
  decoder.FinishVerdict(p);
  p.tag = decoder.packet_tag();
  if (vexo.Tracing()) TraceHeard(vexo, p);
  // 7. The own fix: a held fix a newer one replaced, then the held fix its VTG completed.
  if (own.superseded_row != -1) MergeInto(vexo, own.superseded_row, own.superseded_line.view());
  if (own.vtg_done) MergePendingFix(vexo, PendingFix::kCompleted);
  own.superseded_row = -1;
  own.vtg_done = false;
  // 8. The decoded line, drawn on the map as it is merged.
  if (p.update && p.row >= 0) MergeInto(vexo, p.row, p.decoded);
}

void MergePendingFix(Vexo& vexo, PendingFix why) {
  stations::Database& db = vexo.db();
  gps::OwnPosition& own = vexo.own_position();
  const int row = db.pending_row();
  db.set_pending_row(-1);
  const bool in_range = row >= 0 && row <= db.station_count();
  if (why == PendingFix::kCompleted ? row >= 0 : in_range) {
    MergeInto(vexo, row, own.pending_position.view());
    // A fix that waited too long for its course is shown again as it stands now.
    if (why == PendingFix::kTimedOut)
      lists::RefreshRow(vexo, db.position_line(row), lists::RowKind::kPos);
  }
  own.fix_pending = false;
  own.pending_gps_time = 0;
}

void NoteLineTaken(Vexo& vexo) {
  vexo.receiver().last_receive_time = vexo.Now();
  NoteReceiving(vexo);
}

void NoteReceiving(Vexo& vexo) {
  // Most lines find the breadcrumb set already: it is written again only when a file's work
  // named another since.
  constexpr std::string_view kReceiving = "back in rcv";
  std::string& breadcrumb = vexo.errors().current_file_name;
  if (breadcrumb != kReceiving) breadcrumb = kReceiving;
}

void ReceiveLine(Vexo& vexo, int channel, std::string_view line, std::string_view tag,
                 ReceiveWatcher* watcher) {
  auto& rx = vexo.receiver();
  auto& decoder = vexo.decoder();
  auto& db = vexo.db();
  decoder.ClearLineFlags();
  decoder.set_packet_tag(tag);
  decode::LineText follow_on;  // the next line to decode, once the decoder has moved on
  for (int round = 0; round <= kMaxFollowOns; ++round) {
    rx.Remember(line);
    ++rx.packet_counter;
    db.set_last_port(channel);
    decode::Packet& received =
        decoder.DoRcvPkt(channel, line, vexo.own_position().pending_gps_time != 0);
    ApplyReceived(vexo, received);
    if (watcher) watcher->Applied(received, round);
    if (received.follow_on.empty()) return;
    follow_on.assign(received.follow_on);
    line = follow_on.view();
    decoder.ClearLineFlags();
  }
}

void SendWaitingMessages(Vexo& vexo) {
  messages::Store& store = vexo.message_store();
  messages::Outbox& box = store.outbox();
  for (int i = 0; i < box.size(); ++i) {
    transmit::Send(vexo, box.at(i).kind, box.at(i).text.view());
  }
  box.Clear();
  if (store.delivery_requested) {
    store.delivery_requested = false;
    messages::SendMessages(vexo, vexo, ' ');
  }
}

bool ReceiveHeld(Vexo& vexo, int channel) {
  return vexo.receiver().LineDue(channel, KissChannel(vexo, channel));
}

void Receive(Vexo& vexo, int channel) {
  auto& rx = vexo.receiver();
  auto& machine = vexo.platform();
  bool kiss = KissChannel(vexo, channel);
  // Keeps going while bytes wait or a complete line is still held, so that lines arriving
  // together in one read are all taken now rather than when the next bytes come; but gives the
  // main loop its turn once the slice is used up.
  const double start = machine.Monotonic();
  while (rx.HasInput(channel, kiss) && machine.Monotonic() - start < kReceiveSliceSeconds) {
    std::string_view line = rx.ReadLine(channel, kiss);
    if (kiss && line.empty()) break;  // the rest of a frame has not arrived yet
    NoteLineTaken(vexo);
    // The satellite page takes the GPS's lines for itself.
    if (vexo.state().display_mode == core::DisplayMode::kSats && vexo.settings().gps_device)
      continue;
    ReceiveLine(vexo, channel, line, channel == 1 ? "Hrd:" : kiss ? "PAC:" : "CH2:");
    // The line as heard goes on to the gateway once its value is in the tables.
    GateReceived(vexo, channel, line);
    // The answers this line asked for go before the next line is read.
    SendWaitingMessages(vexo);
  }
}

}  // namespace app
