// A station for the files tests: a fresh program object with an own call, tables filled by
// hand, and a message store stand-in that records what a backup gives it and hands it lines.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/vexo.h"
#include "core/basic.h"
#include "files/env.h"
#include "files/needs.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace files_test {

// Messages as the store would hold them, and a periodic pass that does nothing.
struct RecordingNeeds : files::Needs {
  std::vector<std::string> outgoing, incoming;
  std::vector<std::string> added_outgoing, added_incoming;
  int cleared = 0;
  int OutgoingCount() override { return int(outgoing.size()); }
  std::string OutgoingLine(int i) override { return outgoing.at(size_t(i - 1)); }
  int IncomingCount() override { return int(incoming.size()); }
  std::string IncomingLine(int i) override { return incoming.at(size_t(i - 1)); }
  void ClearMessages() override { ++cleared; }
  void AddOutgoing(std::string_view line, float, float) override {
    added_outgoing.emplace_back(line);
  }
  void AddIncoming(std::string_view line) override { added_incoming.emplace_back(line); }
  bool NmeaStationLine(std::string_view, core::Line80&) override { return false; }
  void PlotModesOff() override {}
  void PeriodicPass() override {}
  void CommandShell() override {}
  void InitTncs() override {}
  void AskStatusText() override {}
  void MeteorScatterSetUp() override {}
  void GpsMenu() override {}
  void GatewayMenu() override {}
  void RedrawScreen() override {}
};

// A position line as the decoder builds it.
inline std::string PosLine(std::string_view call, std::string_view lat = "3400.00N",
                           std::string_view lon = "11800.00W", std::string_view comment = "",
                           char kind = '@') {
  return core::Pad(core::Pad(call, 9) + " " + kind + "221200z" + std::string(lat) + "/" +
                       std::string(lon) + ">000/000" + std::string(comment),
                   80);
}

struct FilesTest : ::testing::Test, testing_support::VexoFixture {
  RecordingNeeds needs;
  files::Env& env = *vexo;
  stations::Database& db = vexo->db();

  FilesTest() {
    env.WireTables(*vexo, needs);
    vexo->RefreshClockStrings();
    SetOwnCall("N0OWN");
  }

  void SetOwnCall(std::string_view call) {
    db.position_line(0).Assign(PosLine(call));
    db.status_line(0).Assign(core::Pad(call, 10) + "221200 >own status");
  }

  // n stations heard: status, digi, heard counts, positions; an ALL line each; traffic.
  void Fill(int n, std::string_view prefix = "ST") {
    for (int i = 1; i <= n; ++i) {
      std::string call = std::string(prefix) + std::to_string(i);
      int s = db.AddStatus(call);
      db.status_line(s).Assign(core::Pad(call, 10) + "221200 >status of " + call);
      db.digi_line(s).Assign("*" + call + ">VEXO,WIDE:");
      db.heard_counts(s).Assign(std::string(size_t(1 + i % 5), char(32 + i % 90)));
      int p = db.AddStation(call);
      db.position_line(p).Assign(PosLine(call, "3400.00N", "11800.00W", "row " + call));
      db.AppendAll(core::Pad(call, 10) + "221200 >all " + call);
    }
    db.hour_labels().Assign("LKJ");
    for (int t = 1; t <= core::kTrafficRowsUsed; ++t)
      db.traffic_line(t).Assign("TRF" + std::to_string(t) + ">X:msg");
    db.set_traffic_row(5);
  }

  // A file of the station directory, by its host path under the station ("BAKS/T.BK").
  void Write(const std::string& rel, const std::string& text) {
    size_t slash = rel.find('/');
    if (slash != std::string::npos)
      ::mkdir((dir.path() + "/" + rel.substr(0, slash)).c_str(), 0777);
    std::ofstream(dir.path() + "/" + rel, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(dir.path() + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& rel) {
    struct stat st;
    return ::stat((dir.path() + "/" + rel).c_str(), &st) == 0;
  }
  std::string Top() { return vexo->screen().GridRow(1); }
  std::string Prompt() { return vexo->screen().GridRow(vexo->state().text_rows - 2); }
};

}  // namespace files_test
