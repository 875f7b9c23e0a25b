#include "app/receive.h"

#include "app/gate.h"
#include "app/vexo.h"
#include "core/basic.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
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
  auto& db = vexo.db();
  db.set_current_row(row);
  db.MergePosition(row, line);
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

void ApplyReceived(Vexo& vexo, const decode::Received& r) {
  auto& db = vexo.db();
  if (r.superseded_row != -1) MergeInto(vexo, r.superseded_row, r.superseded_line);
  if (r.fix_completed) {
    if (db.pending_row() >= 0) MergeInto(vexo, db.pending_row(), r.pending_position);
    db.set_pending_row(-1);
    vexo.own_position().fix_pending = false;
    vexo.own_position().pending_gps_time = 0;
  }
  if (r.update && r.row >= 0) MergeInto(vexo, r.row, r.decoded);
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
    const decode::Received& received = decoder.DoRcvPkt(channel, line);
    // The trace keeps every line heard with its verdict ("My:" for an own frame heard back).
    if (vexo.Tracing())
      vexo.Trace("heard " + std::string(decoder.packet_tag()) + " " + std::string(line));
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
    rx.last_receive_time = vexo.Now();
    vexo.state().current_file_name = "back in rcv";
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
