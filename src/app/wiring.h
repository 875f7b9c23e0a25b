// The wiring: what each subsystem declares it needs from the ones above it, answered from the
// program's subsystems. Needs of subsystems still to come answer nothing here, and this is the
// one place they do so.
#pragma once

#include "decode/needs.h"
#include "files/needs.h"
#include "gps/needs.h"
#include "gps/nmea.h"
#include "maps/needs.h"
#include "platform/errors.h"
#include "stations/needs.h"
#include "symbols/needs.h"
#include "tnc/needs.h"
#include "transmit/needs.h"

namespace app {

class Vexo;

class StationsWiring : public stations::Needs {
 public:
  explicit StationsWiring(Vexo& vexo) : vexo_(vexo) {}
  void MergeReport(int row, std::string_view line) override;
  void PrintLine(std::string_view line) override;
  int MessageLinesShown() override;
  bool ForgetStaleBeamHeading() override;
  stations::MapPlace MapPlaceNow() override;
  std::string MapCursorText() override;
  void SetMapView(float lat, float lon, float range) override;
  void SetMapCursor(float lat, float lon) override;
  void RedrawMap() override;
  bool MapPoint(float lat, float lon, int& x, int& y) override;
  void DrawGridSquares() override;
  std::string PickSymbol(std::string_view current) override;
  void DisplayFilter(bool& on, std::string& mode) override;
  void SetDisplayFilter(bool on, std::string_view mode) override;
  bool FilterSelects(char table, char code, std::string_view mode) override;
  void DrawSymbol(char table, char code, int x, int y, int colour) override;
  bool GridSquarePosition(std::string_view locator, std::string& position_text) override;
  void QueueOneShotPacket(std::string_view text, int repeat) override;
  void OwnPositionDueNow(float interval_s) override;
  void OwnStatusDueNow(float interval_s) override;
  // The entries of the direction-finding room; they change nothing until it fills them.
  void DfEntry(core::Line80& line) override;
  void PhgEntry(core::Line80& line) override;
  void PickedPositionOutput(int) override {}

 private:
  Vexo& vexo_;
};

class MapsWiring : public maps::Needs {
 public:
  explicit MapsWiring(Vexo& vexo) : vexo_(vexo) {}
  void DrawAllStations() override;
  bool DrawStation(int row) override;
  void DrawSymbol(char table, char code, int x, int y, int colour) override;
  void SetSsidSymbols(std::string_view table) override;
  void AfterMapRedraw() override;
  void DfPlotsMenu() override;
  void StartPhgPlot() override;
  void TrafficPlot() override;

 private:
  Vexo& vexo_;
};

class SymbolsWiring : public symbols::Needs {
 public:
  explicit SymbolsWiring(Vexo& vexo) : vexo_(vexo) {}
  float OwnHeading() override;
  float OwnAltitudeFeet() override;
  bool ReplayDots() override;
  symbols::PhgPlot PhgPlotMode() override;
  void PhgCircles(int row, float x, float y) override;
  bool WeatherLabel(int row, float x, float y, int colour) override;
  bool AgeDimmingSuspended() override { return false; }

 private:
  Vexo& vexo_;
};

// A backup keeps the message store's lines and brings them back.
class FilesWiring : public files::Needs {
 public:
  explicit FilesWiring(Vexo& vexo) : vexo_(vexo) {}
  int OutgoingCount() override;
  std::string OutgoingLine(int i) override;
  int IncomingCount() override;
  std::string IncomingLine(int i) override;
  void ClearMessages() override;
  void AddOutgoing(std::string_view line, float next_try_s, float retry_interval_s) override;
  void AddIncoming(std::string_view line) override;
  bool NmeaStationLine(std::string_view sentence, core::Line80& line) override;
  void PlotModesOff() override;
  void PeriodicPass() override;
  void CommandShell() override;
  void InitTncs() override;
  void AskStatusText() override {}
  void MeteorScatterSetUp() override {}
  void GpsMenu() override;
  void GatewayMenu() override;
  void RedrawScreen() override;

 private:
  Vexo& vexo_;
  gps::ReplayConverter nmea_replay_;  // the last position of the NMEA log being replayed
};

class DecodeWiring : public decode::Needs {
 public:
  explicit DecodeWiring(Vexo& vexo) : vexo_(vexo) {}
  void ParseArnav(decode::LineText& line, int colon, decode::LineText& follow_on) override;
  void SendCw(std::string_view text) override;
  void AnnounceNewTraffic() override;
  void DropPendingAcknowledgement() override;
  decode::Stored StoreIncoming(std::string_view packet, std::string_view row,
                               std::string_view sender, core::AirLayout layout) override;

 private:
  Vexo& vexo_;
};

class TncWiring : public tnc::Needs {
 public:
  explicit TncWiring(Vexo& vexo) : vexo_(vexo) {}
  float LastTransmitTime() override;
  void SetLastTransmitTime(float time) override;
  bool OwnPosition(float& latitude, float& longitude) override;
  void DrawGridLines() override {}
  std::string FirstOutgoingLine() override { return {}; }
  std::vector<std::string> SaveBackupOnQuit() override;
  void OfferSettingsSave() override;

 private:
  Vexo& vexo_;
};

// Message delivery is the message room's; GPS, the logs and the weather answer the rest.
class TransmitWiring : public transmit::Needs {
 public:
  explicit TransmitWiring(Vexo& vexo) : vexo_(vexo) {}
  void SendMessages(char key) override;
  void RearmMessages() override;
  int OutgoingCount() override;
  std::string OutgoingLine(int index) override;
  bool MessagePending() override;
  float NextMessageDue() override;
  bool TimeLockRequested() override;
  bool NmeaLogOpen() override;
  void ExpireManualWeather() override;

 private:
  Vexo& vexo_;
};

// The NMEA log and the GPS MODES menu are the files room's.
class GpsWiring : public gps::Needs {
 public:
  explicit GpsWiring(Vexo& vexo) : vexo_(vexo) {}
  void NmeaLog(std::string_view call, std::string_view sentence) override;
  void GpsModesMenu() override;

 private:
  Vexo& vexo_;
};

// What the ports tell of their outages: one line on the terminal, and one in the trace file when
// the command line asked for one.
class PortNoticeWiring : public platform::NoticeSink {
 public:
  explicit PortNoticeWiring(Vexo& vexo) : vexo_(vexo) {}
  // To the terminal and the trace; a port lost or back also changes what the status corner
  // says (ShowOutage).
  void Notice(std::string_view line) override;
  // Shown in the status corner (the part after the port's name) and traced.
  void StatusNotice(std::string_view line) override;
  // Each periodic pass, after the status refresh: a port that is down says so in the status
  // corner, in red, until it is back.
  void ShowOutage();

 private:
  Vexo& vexo_;
  bool down_[2] = {false, false};
};

// All the wiring of one program object.
struct Wiring {
  explicit Wiring(Vexo& vexo)
      : tnc(vexo),
        stations(vexo),
        maps(vexo),
        symbols(vexo),
        decode(vexo),
        files(vexo),
        transmit(vexo),
        gps(vexo),
        ports(vexo) {}
  TncWiring tnc;
  StationsWiring stations;
  MapsWiring maps;
  SymbolsWiring symbols;
  DecodeWiring decode;
  FilesWiring files;
  TransmitWiring transmit;
  GpsWiring gps;
  PortNoticeWiring ports;
};

}  // namespace app
