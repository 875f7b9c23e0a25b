#include "app/wiring.h"

#include "app/gate.h"
#include "app/merge.h"
#include "app/vexo.h"
#include "core/latlong.h"
#include "decode/decoder.h"
#include "decode/grid.h"
#include "features/commands.h"
#include "features/df.h"
#include "features/features.h"
#include "features/phg.h"
#include "files/commands.h"
#include "files/persistence.h"
#include "gps/commands.h"
#include "gps/own_position.h"
#include "gps/parser.h"
#include "lists/commands.h"
#include "lists/pages.h"
#include "lists/station_commands.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "messages/commands.h"
#include "messages/delivery.h"
#include "messages/store.h"
#include "stations/database.h"
#include "symbols/classify.h"
#include "symbols/picker.h"
#include "symbols/plot_commands.h"
#include "symbols/symbols.h"
#include "tnc/tnc_commands.h"
#include "transmit/scheduler.h"

namespace app {

void FeaturesWiring::MergeReport(int row, std::string_view line) {
  app::MergeReport(vexo_, row, line);
}
void ListsWiring::MergeReport(int row, std::string_view line) {
  app::MergeReport(vexo_, row, line);
}

void MapsWiring::TrafficPlot() { messages::PlotTraffic(vexo_); }

void MapsWiring::DrawAllStations() {
  symbols::DrawAllStations(vexo_);
  features::DfsPlotPass(vexo_);
}
bool MapsWiring::DrawStation(int row) { return symbols::DrawStation(vexo_, row); }
void MapsWiring::ShowHooked(int row) { lists::HookedInfo(vexo_, row); }
void MapsWiring::DrawSymbol(char table, char code, int x, int y, int colour) {
  symbols::DrawSymbolAt(vexo_, table, code, x, y, colour);
}
void MapsWiring::AfterMapRedraw() {
  files::DrawNewUserHint(vexo_);
  lists::ShowFilterNotice(vexo_);
}
void MapsWiring::SetSsidSymbols(std::string_view table) {
  if (table.size() >= 15) vexo_.decoder().set_ssid_symbols(table);
}

void FilesWiring::PeriodicPass() { vexo_.PeriodicPass(); }
void FilesWiring::CommandShell() { vexo_.CommandShell(); }

bool SymbolsWiring::WeatherLabel(int row, float x, float y, int colour) {
  return features::WeatherLabel(vexo_, row, x, y, colour);
}

// The Morse sender is the features room's.
void MessagesWiring::AnnounceNewTraffic() { features::AnnounceNewTraffic(vexo_); }

// The GPS room's fix state answers the plotting and the station tables.
float SymbolsWiring::OwnAltitudeFeet() { return vexo_.own_position().altitude_ft; }
void GpsWiring::NmeaLog(std::string_view call, std::string_view sentence) {
  files::NmeaLogAppend(vexo_, call, sentence);
}

void PortNoticeWiring::Notice(std::string_view line) {
  platform::TellTerminal("vexo: " + std::string(line));
  vexo_.Trace(line);
  // "port 1 lost: ..." or "port 1 down: ..."; "port 1 back: ..." or "port 1 up: ...".
  if (line.size() < 8 || !line.starts_with("port ") || (line[5] != '1' && line[5] != '2')) return;
  const int n = line[5] - '1';
  const std::string_view what = line.substr(7);
  const bool was_down = down_[n];
  if (what.starts_with("lost:") || what.starts_with("down:")) down_[n] = true;
  if (what.starts_with("back:") || what.starts_with("up:")) down_[n] = false;
  if (was_down && !down_[n]) vexo_.frame().Show(core::Region::kStatusCorner, "", 0);
  ShowOutage();
}

void PortNoticeWiring::ShowOutage() {
  if (down_[0])
    vexo_.frame().Show(core::Region::kStatusCorner, "TNC DOWN", 12);
  else if (down_[1])
    vexo_.frame().Show(core::Region::kStatusCorner, "TNC2 DOWN", 12);
}

// Direction finding and power/height/gain are the features room's; the own heading is shared
// state.
void MapsWiring::DfPlotsMenu() { features::DfPlotsMenu(vexo_); }
void MapsWiring::StartPhgPlot() { features::StartPhgPlot(vexo_); }
void SymbolsWiring::PhgCircles(int row, float x, float y) {
  features::PhgCircles(vexo_, row, x, y);
}

void PortNoticeWiring::StatusNotice(std::string_view line) {
  // The trace gets the full line first, before the port name and unprintable bytes are taken off
  // for the screen.
  vexo_.Trace(line);
  // "port 1 net:host:14580: # logresp ...": the corner is narrow, so it shows what was said.
  std::string_view said = line;
  // The search is for a colon followed by a blank, so the colons inside "net:host:14580" do not
  // match and the cut falls after the port's name. A line without that pair is shown from its
  // beginning.
  size_t colon = said.find(": ");
  if (colon != std::string_view::npos) said.remove_prefix(colon + 2);
  // Only the bytes 0x20 to 0x7e are kept. Control characters, 0x7f and anything from 0x80 up are
  // left out, so they do not use up any of the 20 places below.
  std::string shown;
  for (char c : said)
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) shown += c;
  // The cut comes after the filtering, so 26 printable characters lose their last 6. Shorter text,
  // even empty text, passes through substr unharmed.
  vexo_.frame().Show(core::Region::kStatusCorner, shown.substr(0, 20), 11);
}

// Quit leaves the whole station in the standard backup.
std::vector<std::string> TncWiring::SaveBackupOnQuit() {
  std::vector<std::string> lines;
  for (const files::SaveFailure& f : files::SaveBackupOnQuit(vexo_)) lines.push_back(f.Text());
  return lines;
}
// Settings changed in this run are not lost by quitting.
void TncWiring::OfferSettingsSave() { files::OfferSettingsSave(vexo_); }

// The transmit timer is the scheduler's; a path change and initialisation keep to it.
float TncWiring::LastTransmitTime() { return vexo_.scheduler().last_transmit_time; }
void TncWiring::SetLastTransmitTime(float time) { vexo_.scheduler().last_transmit_time = time; }
// The meteor-scatter UNPROTO names the first outgoing message line.
std::string TncWiring::FirstOutgoingLine() {
  const messages::Store& store = vexo_.message_store();
  return store.outgoing_count() > 0 ? store.outgoing(1).text.str() : std::string();
}

void FilesWiring::GatewayMenu() { app::GatewayMenu(vexo_); }
void GpsWiring::GpsModesMenu() { files::GpsModesMenu(vexo_); }

// The time lock is the GPS room's, the NMEA log the files room's, the manual weather entry the
// features room's.
// The message room delivers the own lines; the scheduler only says when.
void TransmitWiring::SendMessages(char key) { messages::SendMessages(vexo_, vexo_, key); }
void TransmitWiring::RearmMessages() { messages::RearmMessages(vexo_); }
int TransmitWiring::OutgoingCount() { return vexo_.message_store().outgoing_count(); }
// The same numbering from 1 applies here, again without a range check; the caller gets a copy that
// later changes to the store do not affect.
std::string TransmitWiring::OutgoingLine(int index) {
  return vexo_.message_store().outgoing(index).text.str();
}
bool TransmitWiring::MessagePending() { return vexo_.message_store().message_pending; }
float TransmitWiring::NextMessageDue() { return vexo_.message_store().next_message_due; }
bool TransmitWiring::TimeLockRequested() { return vexo_.own_position().time_lock_request; }
// The log's name doubles as its open flag: an empty name means that no log is being kept.
bool TransmitWiring::NmeaLogOpen() { return !vexo_.persistence().nmea_log_name.empty(); }
void TransmitWiring::ExpireManualWeather() { features::ExpireManualWeather(vexo_); }

}  // namespace app
