#include "tnc/commands.h"

#include "core/vexo.h"
#include "decode/decoder.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"

namespace tnc {

namespace {

bool KissChannel(core::Vexo& vexo, int channel) {
  return channel == 2 && vexo.settings().pacsat_mode;
}

// Make `row` the current row and fold `line` into it.
void MergeInto(core::Vexo& vexo, int row, std::string_view line) {
  auto& db = vexo.db();
  db.set_current_row(row);
  db.MergePosition(row, line);
}

}  // namespace

void OpenPorts(core::Vexo& vexo) {
  // Start-up has already put the ports named on the command line into the settings.
  auto& settings = vexo.settings();
  auto& machine = vexo.platform();
  if (settings.tnc_present) machine.OpenPort(1, settings.tnc_port, settings.tnc_speed);
  if (settings.link_mode || !vexo.options().port2.empty())
    machine.OpenPort(2, settings.second_port, settings.second_speed);
  // The first own reports go out soon after the ports open, status after position.
  const float now = vexo.Now();
  vexo.state().status_due_time = now + 8;
  vexo.state().position_due_time = now + 2;
  // What the map shows now (after a backup was loaded, too) is the view End comes back to.
  vexo.map_view().RecordStartupView();
  InitTncs(vexo);
}

void ReceiveLine(core::Vexo& vexo, int channel, std::string line) {
  auto& rx = vexo.receiver();
  auto& decoder = vexo.decoder();
  auto& db = vexo.db();
  for (;;) {
    rx.Remember(line);
    decoder.fix().superseded_row = -1;
    ++rx.packet_counter;
    db.set_last_port(channel);
    decoder.DoRcvPkt(channel, line);
    int row = db.current_row();
    auto& fix = decoder.fix();
    if (fix.superseded_row != -1) {
      MergeInto(vexo, fix.superseded_row, fix.superseded_line.view());
      fix.superseded_row = -1;
    }
    if (fix.vtg_done) {
      if (db.pending_row() >= 0) MergeInto(vexo, db.pending_row(), fix.pending_position.view());
      db.set_pending_row(-1);
      vexo.state().fix_pending = false;
      vexo.state().pending_gps_time = 0;
      fix.vtg_done = false;
    }
    if (decoder.update_flag() && row >= 0) MergeInto(vexo, row, decoder.decoded_line().view());
    if (decoder.follow_on_line().empty()) return;
    decoder.TakeFollowOnLine(line);
    decoder.ClearLineFlags();
  }
}

void Receive(core::Vexo& vexo, int channel) {
  auto& rx = vexo.receiver();
  auto& decoder = vexo.decoder();
  bool kiss = KissChannel(vexo, channel);
  // Keeps going while bytes wait or a complete line is still held, so that lines arriving
  // together in one read are all taken now rather than when the next bytes come.
  while (rx.HasInput(channel, kiss)) {
    decoder.ClearLineFlags();
    std::string line = rx.ReadLine(channel, kiss);
    if (kiss && line.empty()) break;  // the rest of a frame has not arrived yet
    decoder.set_packet_tag(channel == 1 ? "Hrd:" : kiss ? "PAC:" : "CH2:");
    rx.last_receive_time = vexo.Now();
    vexo.state().current_file_name = "back in rcv";
    // The satellite page takes the GPS's lines for itself.
    if (vexo.state().display_mode == "SATS" && vexo.settings().gps_device) continue;
    ReceiveLine(vexo, channel, std::move(line));
  }
}

}  // namespace tnc
