// Feeds one fuzz input to a station as its receive loop would: the first two bytes choose the
// settings and modes that steer the decoder, the rest is lines (split at line feeds and
// carriage returns) decoded one after the other on port 1 or 2, with their results merged.
// The fuzz target and the regression test both use it, so that every kept input runs in the
// ordinary tests too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/receive.h"
#include "app/vexo.h"
#include "decode/decoder.h"
#include "gps/own_position.h"
#include "messages/store.h"
#include "platform/headless.h"
#include "stations/database.h"
#include "transmit/scheduler.h"

namespace decode_fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// One line through the receive loop's own step (decoding, the merges, the follow-on lines),
// then the invariants every result keeps.
inline void Receive(app::Vexo& vexo, int port, std::string_view text) {
  app::ReceiveLine(vexo, port, text, port == 1 ? "Hrd:" : "CH2:");
  decode::Decoder& dec = vexo.decoder();
  stations::Database& db = vexo.db();
  Check(!dec.packet_tag().empty());  // every line ends with a verdict
  // A result to merge always names a row that exists.
  Check(!dec.update_flag() || db.current_row() <= db.station_count());
}

inline void Feed(app::Vexo& vexo, const uint8_t* data, size_t size) {
  // A fresh start for every input, so that a crash reproduces from its input alone.
  vexo.settings() = core::Settings();
  vexo.state() = core::State();
  vexo.scheduler() = transmit::Scheduler();
  vexo.message_store() = messages::Store();
  vexo.own_position() = gps::OwnPosition();
  stations::Database& db = vexo.db();
  db.ClearLists();
  db.set_current_row(-1);
  db.set_current_status_row(-1);
  db.set_alarm_row(-1);
  db.set_hooked_station(-1);
  db.set_pending_row(-1);
  vexo.decoder().Reset();
  if (auto* headless = dynamic_cast<platform::HeadlessFrontEnd*>(&vexo.platform().front_end()))
    headless->recorder().clear();  // the tones of earlier inputs
  core::Settings& s = vexo.settings();
  core::State& st = vexo.state();
  s.own_call = "OWN      ";
  vexo.db().position_line(0).Assign("OWN       @221200z3900.00N/07600.00W_");
  st.utc_stamp = "221200z";
  st.local_stamp = "221200 ";
  if (size < 2) return;
  const uint8_t a = data[0], b = data[1];
  s.other_filter = a & 1;
  s.spm_device = a & 2;
  s.arnav = a & 4;
  s.df_type = (a & 8) ? core::DfUnit::kDfJr : core::DfUnit::kNone;
  s.tnc_type = (a & 16) ? core::TncType::kAea : core::TncType::kOther;
  st.display_mode = (a & 32)   ? core::DisplayMode::kView
                    : (b & 64) ? core::DisplayMode::kTlm
                               : core::DisplayMode::kMap;
  s.space_mode = a & 64;
  s.hf_gate = a & 128;
  st.direct_only = b & 1;
  st.special_mode = b & 2;
  st.game_mode = b & 4;
  st.meteor_scatter = b & 8;
  s.junk_filter = b & 16;
  st.autospace = b & 32;
  s.altnet_destination = (b & 128) ? "AB" : "";
  if (b & 128) s.digi_path = " VIA AB1CD/WIDE";

  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  int port = 1;
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    Receive(vexo, port, line);
    port = 3 - port;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace decode_fuzz
