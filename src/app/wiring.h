// The wiring: what each subsystem declares it needs from the ones above it, answered from the
// program's subsystems. Needs of subsystems still to come answer nothing here, and this is the
// one place they do so.
#pragma once

#include "decode/needs.h"
#include "files/needs.h"
#include "maps/needs.h"
#include "platform/errors.h"
#include "stations/needs.h"
#include "symbols/needs.h"
#include "tnc/needs.h"

namespace app {

class Vexo;

class StationsWiring : public stations::Needs {
 public:
  explicit StationsWiring(Vexo& vexo) : vexo_(vexo) {}
  void DrawUnit(int row, stations::DrawCall call) override;
  bool AutoTrack(float latitude, float longitude) override;
  bool MapHeldOnSecondPage() override { return false; }
  void PrintLine(std::string_view line) override;
  void SaveTrackMemory() override;
  void MergedPositionOutput(int) override {}
  int MessageLinesShown() override { return 0; }
  bool ForgetStaleBeamHeading() override { return false; }
  void ClearPositionPending() override {}
  void SetPacketTag(std::string_view tag) override;
  void SetLinkCursor(int row) override;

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
  void DfPlotsMenu() override {}
  void StartPhgPlot() override {}
  void TrafficPlot() override {}

 private:
  Vexo& vexo_;
};

class SymbolsWiring : public symbols::Needs {
 public:
  explicit SymbolsWiring(Vexo& vexo) : vexo_(vexo) {}
  float OwnHeading() override { return 0; }
  float OwnAltitudeFeet() override { return 0; }
  bool ReplayDots() override;
  symbols::PhgPlot PhgPlotMode() override { return symbols::PhgPlot::kOff; }
  void PhgCircles(int, float, float) override {}
  bool WeatherLabel(int, float, float, int) override { return false; }
  bool AgeDimmingSuspended() override { return false; }

 private:
  Vexo& vexo_;
};

// The message store keeps no lines yet: a backup then holds none and restores none.
class FilesWiring : public files::Needs {
 public:
  explicit FilesWiring(Vexo& vexo) : vexo_(vexo) {}
  int OutgoingCount() override { return 0; }
  std::string OutgoingLine(int) override { return {}; }
  int IncomingCount() override { return 0; }
  std::string IncomingLine(int) override { return {}; }
  void ClearMessages() override {}
  void AddOutgoing(std::string_view, float, float) override {}
  void AddIncoming(std::string_view) override {}
  bool NmeaStationLine(std::string_view, core::Line80&) override { return false; }
  void PlotModesOff() override {}
  void PeriodicPass() override;
  void CommandShell() override;
  void InitTncs() override;
  void AskStatusText() override {}
  void MeteorScatterSetUp() override {}
  void GpsMenuChoice(char) override {}
  void RedrawScreen() override;

 private:
  Vexo& vexo_;
};

class DecodeWiring : public decode::Needs {
 public:
  explicit DecodeWiring(Vexo& vexo) : vexo_(vexo) {}
  void EnterConnectedMode(std::string_view line) override;
  void ParseNmea(decode::LineText&, int, std::string_view, core::Line80&) override {}
  void ParseArnav(decode::LineText&, int, decode::LineText&) override {}
  void DfUnitReport(float, int, float, std::string_view, core::Line80&) override {}
  void SendCw(std::string_view text) override;
  int WeatherShownRow() override;
  void ShowRowWeather(int) override {}
  int OutgoingCount() override { return 0; }
  std::string_view OutgoingLine(int) override { return {}; }
  bool OwnFixHeldBack() override;
  void ClearFixPending() override;
  void SpaceDigipeated(float now, float due) override;
  void SetPositionDue(float time) override;
  void SpaceDigiHeard(float time) override;
  void DropPendingAcknowledgement() override;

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
  void SaveBackupOnQuit() override;

 private:
  Vexo& vexo_;
};

// What the ports tell of their outages: one line on the terminal, and one in the trace file when
// the command line asked for one.
class PortNoticeWiring : public platform::NoticeSink {
 public:
  explicit PortNoticeWiring(Vexo& vexo) : vexo_(vexo) {}
  void Notice(std::string_view line) override;
  // Shown in the status corner (the part after the port's name) and traced.
  void StatusNotice(std::string_view line) override;

 private:
  Vexo& vexo_;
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
        ports(vexo) {}
  TncWiring tnc;
  StationsWiring stations;
  MapsWiring maps;
  SymbolsWiring symbols;
  DecodeWiring decode;
  FilesWiring files;
  PortNoticeWiring ports;
};

}  // namespace app
