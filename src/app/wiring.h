// The wiring: what each subsystem declares it needs from the ones above it, answered from the
// program's subsystems. A need whose work no room does yet answers nothing here, and this is
// the one place it does so.
#pragma once

#include "files/needs.h"
#include "gps/needs.h"
#include "gps/nmea.h"
#include "lists/needs.h"
#include "maps/needs.h"
#include "messages/needs.h"
#include "platform/errors.h"
#include "features/needs.h"
#include "stations/draw_call.h"
#include "symbols/needs.h"
#include "tnc/needs.h"
#include "transmit/needs.h"

namespace app {

// The classes below hold only references to Vexo, so this declaration is enough. Bodies that call
// into it belong in wiring.cpp, where the full class is known.
class Vexo;

// Direction-finding entries and fade points merge as the receive step does.
class FeaturesWiring : public features::Needs {
 public:
  explicit FeaturesWiring(Vexo& vexo) : vexo_(vexo) {}
  void MergeReport(int row, std::string_view line) override;

 private:
  Vexo& vexo_;
};

// The station commands merge edited reports as the receive step does.
class ListsWiring : public lists::Needs {
 public:
  explicit ListsWiring(Vexo& vexo) : vexo_(vexo) {}
  void MergeReport(int row, std::string_view line) override;

 private:
  Vexo& vexo_;
};

class MapsWiring : public maps::Needs {
 public:
  explicit MapsWiring(Vexo& vexo) : vexo_(vexo) {}
  void DrawAllStations() override;
  bool DrawStation(int row) override;
  void ShowHooked(int row) override;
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
  float OwnAltitudeFeet() override;
  void PhgCircles(int row, float x, float y) override;
  bool WeatherLabel(int row, float x, float y, int colour) override;
  bool AgeDimmingSuspended() override { return false; }

 private:
  Vexo& vexo_;
};

class FilesWiring : public files::Needs {
 public:
  explicit FilesWiring(Vexo& vexo) : vexo_(vexo) {}
  void PeriodicPass() override;
  void CommandShell() override;
  void GatewayMenu() override;

 private:
  Vexo& vexo_;
};

class MessagesWiring : public messages::Needs {
 public:
  explicit MessagesWiring(Vexo& vexo) : vexo_(vexo) {}
  void AnnounceNewTraffic() override;

 private:
  Vexo& vexo_;
};

class TncWiring : public tnc::Needs {
 public:
  explicit TncWiring(Vexo& vexo) : vexo_(vexo) {}
  float LastTransmitTime() override;
  void SetLastTransmitTime(float time) override;
  std::string FirstOutgoingLine() override;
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
  // True as long as a log name is set; the file itself is not examined.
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
        features(vexo),
        maps(vexo),
        symbols(vexo),
        messages(vexo),
        files(vexo),
        lists(vexo),
        transmit(vexo),
        gps(vexo),
        ports(vexo) {}
  TncWiring tnc;
  FeaturesWiring features;
  MapsWiring maps;
  SymbolsWiring symbols;
  MessagesWiring messages;
  FilesWiring files;
  ListsWiring lists;
  TransmitWiring transmit;
  GpsWiring gps;
  PortNoticeWiring ports;
};

}  // namespace app
