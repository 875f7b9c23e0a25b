// The wiring: what each subsystem declares it needs from the ones above it, answered from the
// program's subsystems. Needs of subsystems still to come answer nothing here, and this is the
// one place they do so.
#pragma once

#include "decode/needs.h"
#include "maps/needs.h"
#include "platform/errors.h"
#include "stations/needs.h"
#include "symbols/needs.h"

namespace app {

class Vexo;

class StationsWiring : public stations::Needs {
 public:
  explicit StationsWiring(Vexo& vexo) : vexo_(vexo) {}
  void DrawUnit(int row, stations::DrawCall call) override;
  bool AutoTrack(float latitude, float longitude) override;
  bool MapHeldOnSecondPage() override { return false; }
  void PrintLine(std::string_view) override {}
  void SaveTrackMemory() override {}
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
  void AfterMapRedraw() override {}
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
  bool ReplayDots() override { return false; }
  symbols::PhgPlot PhgPlotMode() override { return symbols::PhgPlot::kOff; }
  void PhgCircles(int, float, float) override {}
  bool WeatherLabel(int row, float x, float y, int colour) override;
  bool AgeDimmingSuspended() override { return false; }

 private:
  Vexo& vexo_;
};

class DecodeWiring : public decode::Needs {
 public:
  explicit DecodeWiring(Vexo& vexo) : vexo_(vexo) {}
  void EnterConnectedMode() override {}
  void ParseNmea(decode::LineText&, int, std::string_view, core::Line80&) override {}
  void ParseArnav(decode::LineText&, int, decode::LineText&) override {}
  void DfUnitReport(float, int, float, std::string_view, core::Line80&) override {}
  void SendCw(std::string_view text) override;
  void AnnounceNewTraffic() override;
  int WeatherShownRow() override;
  void ShowRowWeather(int row) override;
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

// What the ports tell of their outages: one line on the terminal, and one in the trace file when
// the command line asked for one.
class PortNoticeWiring : public platform::NoticeSink {
 public:
  explicit PortNoticeWiring(Vexo& vexo) : vexo_(vexo) {}
  void Notice(std::string_view line) override;

 private:
  Vexo& vexo_;
};

// All the wiring of one program object.
struct Wiring {
  explicit Wiring(Vexo& vexo)
      : stations(vexo), maps(vexo), symbols(vexo), decode(vexo), ports(vexo) {}
  StationsWiring stations;
  MapsWiring maps;
  SymbolsWiring symbols;
  DecodeWiring decode;
  PortNoticeWiring ports;
};

}  // namespace app
