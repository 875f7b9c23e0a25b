// Feeds one fuzz input to a station as its receive loop would. The first two bytes choose the
// settings and modes that steer the decoder and the screen the merges draw on (the map, a list
// page, the VIEW or telemetry page); the rest is what arrived:
//
//   Feed      lines, cut as the receiver cuts them (at carriage returns, leading control
//             characters removed), decoded one after the other on port 1 or 2;
//   FeedPort  bytes on a channel, taken by the receiver (its line ends and 1 s limit, or the
//             KISS deframer and converter on the second port) and decoded by the receive loop.
//
// The results are merged, and the page or map shown is drawn again at the end with every row.
// The fuzz targets and the regression test both use it, so that every kept input runs in the
// ordinary tests too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/receive.h"
#include "app/vexo.h"
#include "core/error_handler.h"
#include "decode/decoder.h"
#include "gps/own_position.h"
#include "lists/pages.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "platform/headless.h"
#include "stations/database.h"
#include "tnc/kiss.h"
#include "tnc/receiver.h"
#include "transmit/scheduler.h"

namespace decode_fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// The invariants every received line keeps.
inline void CheckReceived(app::Vexo& vexo) {
  stations::Database& db = vexo.db();
  // A result to merge always names a row that exists.
  Check(!vexo.decoder().update_flag() || db.current_row() <= db.station_count());
}

// One line through the receive loop's own step (decoding, the merges, the follow-on lines).
inline void Receive(app::Vexo& vexo, int port, std::string_view text) {
  app::ReceiveLine(vexo, port, text, port == 1 ? "Hrd:" : "CH2:");
  Check(!vexo.decoder().packet_tag().empty());  // every line ends with a verdict
  CheckReceived(vexo);
}

// Once per station, before the first input: the map list (for drawing the map) and the two
// channels the receiver reads, as loop channels that receive what the driver feeds them.
inline void Prepare(app::Vexo& vexo) {
  maps::LoadMapList(vexo);
  vexo.platform().OpenPort(1, "loop", "9600");
  vexo.platform().OpenPort(2, "loop", "9600");
}

// A fresh start for every input, so that a crash reproduces from its input alone, then the
// settings and modes of the mode bytes `a` and `b`.
inline void Start(app::Vexo& vexo, uint8_t a, uint8_t b) {
  vexo.settings() = core::Settings();
  vexo.state() = core::State();
  // The display, the error breadcrumbs and the proximity radar start afresh too.
  vexo.display() = core::Display();
  core::ErrorHandler& errors = vexo.errors();
  errors.key.clear();
  errors.current_file_name.clear();
  errors.error_state = {};
  errors.last_error = errors.error_count = 0;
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
  db.set_radar_factor(0);
  vexo.decoder().Reset();
  vexo.map_view().SetView(39, -76, 64);  // around the own station, wherever tracking went
  if (auto* headless = dynamic_cast<platform::HeadlessFrontEnd*>(&vexo.platform().front_end()))
    headless->recorder().clear();  // the tones of earlier inputs
  core::Settings& s = vexo.settings();
  core::State& st = vexo.state();
  s.own_call = "OWN      ";
  db.position_line(0).Assign("OWN       @221200z3900.00N/07600.00W_");
  st.utc_stamp = "221200z";
  st.local_stamp = "221200 ";

  s.other_filter = a & 1;
  s.spm_device = a & 2;
  s.arnav = a & 4;
  s.df_type = (a & 8) ? core::DfUnit::kDfJr : core::DfUnit::kNone;
  s.tnc_type = (a & 16) ? core::TncType::kAea : core::TncType::kOther;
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
  // What the screen shows: the map (merges draw the stations on it), a list page (merges print
  // their rows on it), or the VIEW or telemetry page.
  if (a & 32) {
    if (b & 64)
      lists::DrawPage(vexo, (a & 1) ? lists::Page::kLsl : lists::Page::kPosits);
    else
      st.display_mode = core::DisplayMode::kView;
  } else {
    st.display_mode = (b & 64) ? core::DisplayMode::kTlm : core::DisplayMode::kMap;
  }
}

// The page or map on screen drawn again, with every row the input left.
inline void Finish(app::Vexo& vexo) {
  lists::Page page;
  if (lists::ListPageShown(vexo, page))
    lists::DrawPage(vexo, page);
  else if (vexo.state().display_mode == core::DisplayMode::kMap)
    maps::DrawMap(vexo);
}

inline void Feed(app::Vexo& vexo, const uint8_t* data, size_t size) {
  if (size < 2) return;
  Start(vexo, data[0], data[1]);
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  int port = 1;
  while (!rest.empty()) {
    size_t end = rest.find('\r');
    Receive(vexo, port, tnc::StripLeadingControls(rest.substr(0, end)));
    port = 3 - port;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  Finish(vexo);
}

// How the receiver takes a channel's bytes: text lines (either port), or KISS frames (the
// second port in PACSAT mode).
enum class Framing { kText, kKiss };

// After the mode bytes, one byte for the channel: bit 0 the port for text (1 or 2), the other
// bits the size of the pieces the bytes arrive in (0: all at once). The receive loop takes
// what has arrived after every piece, as the main loop does when bytes wait, so lines and
// frames are cut across reads and a line without its end is delivered after the 1 s limit.
inline void FeedPort(app::Vexo& vexo, const uint8_t* data, size_t size, Framing framing) {
  if (size < 3) return;
  Start(vexo, data[0], data[1]);
  const bool kiss = framing == Framing::kKiss;
  const int channel = (kiss || (data[2] & 1)) ? 2 : 1;
  const size_t piece = data[2] >> 1;
  vexo.settings().pacsat_mode = kiss;
  platform::Platform& machine = vexo.platform();
  // The deframer keeps a frame's opening FEND between inputs; one here makes the first input of
  // a run start as every other does.
  if (kiss) machine.FeedPort(channel, std::string_view(&tnc::kFend, 1));

  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  while (!rest.empty()) {
    const size_t n = piece == 0 ? rest.size() : std::min(piece, rest.size());
    machine.FeedPort(channel, rest.substr(0, n));
    rest.remove_prefix(n);
    app::Receive(vexo, channel);
    CheckReceived(vexo);
  }
  // Close the line or frame still open, so that the next input starts with nothing held.
  machine.FeedPort(channel, kiss ? std::string_view(&tnc::kFend, 1) : std::string_view("\r"));
  app::Receive(vexo, channel);
  CheckReceived(vexo);
  Finish(vexo);
}

}  // namespace decode_fuzz
