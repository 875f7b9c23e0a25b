#include "app/wiring.h"

#include "app/vexo.h"
#include "core/latlong.h"
#include "decode/decoder.h"
#include "features/commands.h"
#include "features/features.h"
#include "files/commands.h"
#include "files/persistence.h"
#include "gps/own_position.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "stations/commands.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"
#include "tnc/tnc_commands.h"
#include "transmit/scheduler.h"

namespace app {

void StationsWiring::DrawUnit(int row, stations::DrawCall call) {
  symbols::DrawUnit(vexo_, row, call);
}
bool StationsWiring::AutoTrack(float latitude, float longitude) {
  return vexo_.map_view().AutoTrack(latitude, longitude);
}
// The track memory is full, and the print selection's lines: the files room keeps both.
void StationsWiring::SaveTrackMemory() { files::SaveTrackMemory(vexo_); }
void StationsWiring::PrintLine(std::string_view line) { files::PrintLine(vexo_, line); }
void StationsWiring::SetPacketTag(std::string_view tag) { vexo_.decoder().set_packet_tag(tag); }
void StationsWiring::SetLinkCursor(int row) { vexo_.scheduler().link_cursor = row; }

void MapsWiring::DrawAllStations() { symbols::DrawAllStations(vexo_); }
bool MapsWiring::DrawStation(int row) { return symbols::DrawStation(vexo_, row); }
void MapsWiring::DrawSymbol(char table, char code, int x, int y, int colour) {
  symbols::DrawSymbolAt(vexo_, table, code, x, y, colour);
}
void MapsWiring::AfterMapRedraw() { files::DrawNewUserHint(vexo_); }
void MapsWiring::SetSsidSymbols(std::string_view table) {
  if (table.size() >= 15) vexo_.decoder().set_ssid_symbols(table);
}

bool SymbolsWiring::ReplayDots() { return vexo_.persistence().replay_dots; }

void FilesWiring::PeriodicPass() { vexo_.PeriodicPass(); }
void FilesWiring::CommandShell() { vexo_.CommandShell(); }

// The Morse sender is the features room's; the decoder's announcements go to the same one.
int DecodeWiring::WeatherShownRow() { return vexo_.features().weather_shown_row; }

void DecodeWiring::EnterConnectedMode(std::string_view line) { tnc::TncTerminal(vexo_, "T", line); }
void DecodeWiring::SendCw(std::string_view text) { features::SendCw(vexo_, text); }
bool DecodeWiring::OwnFixHeldBack() { return vexo_.own_position().pending_gps_time != 0; }
void DecodeWiring::ClearFixPending() { vexo_.own_position().fix_pending = false; }
void DecodeWiring::SpaceDigipeated(float now, float due) {
  vexo_.scheduler().SpaceDigipeated(now, due);
}
void DecodeWiring::SetPositionDue(float time) { vexo_.scheduler().position_due_time = time; }
void DecodeWiring::SpaceDigiHeard(float time) { vexo_.scheduler().space_digi_heard_time = time; }
void DecodeWiring::DropPendingAcknowledgement() { vexo_.message_store().pending_ack.clear(); }

void PortNoticeWiring::Notice(std::string_view line) {
  platform::TellTerminal("vexo: " + std::string(line));
  vexo_.Trace(line);
}

void PortNoticeWiring::StatusNotice(std::string_view line) {
  vexo_.Trace(line);
  // "port 1 net:host:14580: # logresp ...": the corner is narrow, so it shows what was said.
  std::string_view said = line;
  size_t colon = said.find(": ");
  if (colon != std::string_view::npos) said.remove_prefix(colon + 2);
  std::string shown;
  for (char c : said)
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) shown += c;
  vexo_.frame().Show(core::Region::kStatusCorner, shown.substr(0, 20), 11);
}

// Quit leaves the whole station in the standard backup.
void TncWiring::SaveBackupOnQuit() { files::SaveBackupOnQuit(vexo_); }

// The transmit timer is the scheduler's; a path change and initialisation keep to it.
float TncWiring::LastTransmitTime() { return vexo_.scheduler().last_transmit_time; }
void TncWiring::SetLastTransmitTime(float time) { vexo_.scheduler().last_transmit_time = time; }
// The own station's position is row 0 of the P-LIST; its template holds zeros until a
// position is known.
bool TncWiring::OwnPosition(float& latitude, float& longitude) {
  const std::string_view line = vexo_.db().position_line(0).view();
  const core::LatLong p = core::PositionOfLine(line);
  if (p.latitude == 0 && p.longitude == 0) return false;
  latitude = p.latitude;
  longitude = p.longitude;
  return true;
}

void FilesWiring::InitTncs() { tnc::InitTncs(vexo_); }
void FilesWiring::RedrawScreen() {
  using core::DisplayMode;
  using stations::Page;
  switch (vexo_.state().display_mode) {
    case DisplayMode::kMap:
      maps::DrawMap(vexo_);
      break;
    case DisplayMode::kPosits:
      stations::ShowPage(vexo_, Page::kPosits);
      break;
    case DisplayMode::kLsl:
      stations::ShowPage(vexo_, Page::kLsl);
      break;
    case DisplayMode::kLsh:
      stations::ShowPage(vexo_, Page::kLsh);
      break;
    case DisplayMode::kLsd:
      stations::ShowPage(vexo_, Page::kLsd);
      break;
    case DisplayMode::kAll:
      stations::ShowPage(vexo_, Page::kAll);
      break;
    default:
      break;
  }
}

}  // namespace app
