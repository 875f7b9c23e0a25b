#include "app/wiring.h"

#include "app/vexo.h"
#include "decode/decoder.h"
#include "features/commands.h"
#include "features/features.h"
#include "gps/own_position.h"
#include "maps/map_view.h"
#include "messages/store.h"
#include "symbols/plot_commands.h"
#include "transmit/scheduler.h"

namespace app {

void StationsWiring::DrawUnit(int row, stations::DrawCall call) {
  symbols::DrawUnit(vexo_, row, call);
}
bool StationsWiring::AutoTrack(float latitude, float longitude) {
  return vexo_.map_view().AutoTrack(latitude, longitude);
}
void StationsWiring::SetPacketTag(std::string_view tag) { vexo_.decoder().set_packet_tag(tag); }
void StationsWiring::SetLinkCursor(int row) { vexo_.scheduler().link_cursor = row; }

void MapsWiring::DrawAllStations() { symbols::DrawAllStations(vexo_); }
bool MapsWiring::DrawStation(int row) { return symbols::DrawStation(vexo_, row); }
void MapsWiring::DrawSymbol(char table, char code, int x, int y, int colour) {
  symbols::DrawSymbolAt(vexo_, table, code, x, y, colour);
}
void MapsWiring::SetSsidSymbols(std::string_view table) {
  if (table.size() >= 15) vexo_.decoder().set_ssid_symbols(table);
}

bool SymbolsWiring::WeatherLabel(int row, float x, float y, int colour) {
  return features::WeatherLabel(vexo_, row, x, y, colour);
}

// The Morse sender and the weather notices are the features room's.
int DecodeWiring::WeatherShownRow() { return vexo_.features().weather_shown_row; }
void DecodeWiring::ShowRowWeather(int row) { features::ShowRowWeather(vexo_, row); }
void DecodeWiring::SendCw(std::string_view text) { features::SendCw(vexo_, text); }
void DecodeWiring::AnnounceNewTraffic() { features::AnnounceNewTraffic(vexo_); }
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

}  // namespace app
