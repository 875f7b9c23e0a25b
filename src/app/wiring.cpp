#include "app/wiring.h"

#include "app/vexo.h"
#include "decode/decoder.h"
#include "features/commands.h"
#include "maps/map_view.h"
#include "symbols/plot_commands.h"

namespace app {

void StationsWiring::DrawUnit(int row, stations::DrawCall call) {
  symbols::DrawUnit(vexo_, row, call);
}
bool StationsWiring::AutoTrack(float latitude, float longitude) {
  return vexo_.map_view().AutoTrack(latitude, longitude);
}
void StationsWiring::SetPacketTag(std::string_view tag) { vexo_.decoder().set_packet_tag(tag); }

void MapsWiring::DrawAllStations() { symbols::DrawAllStations(vexo_); }
bool MapsWiring::DrawStation(int row) { return symbols::DrawStation(vexo_, row); }
void MapsWiring::DrawSymbol(char table, char code, int x, int y, int colour) {
  symbols::DrawSymbolAt(vexo_, table, code, x, y, colour);
}
void MapsWiring::SetSsidSymbols(std::string_view table) {
  if (table.size() >= 15) vexo_.decoder().set_ssid_symbols(table);
}

// The Morse sender is the features room's; the decoder's announcements go to the same one.
void DecodeWiring::SendCw(std::string_view text) { features::SendCw(vexo_, text); }

}  // namespace app
