// A station for the files tests: a fresh program object with an own call, tables filled by
// hand, and the message store's lines set and read back.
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
#include "messages/store.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace files_test {

// A periodic pass and a command shell that do nothing.
struct QuietNeeds : files::Needs {
  void PeriodicPass() override {}
  void CommandShell() override {}
  void GatewayMenu() override {}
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
  QuietNeeds needs;
  files::Env& env = *vexo;
  stations::Database& db = vexo->db();
  messages::Store& store = vexo->message_store();

  FilesTest() {
    env.WireTables(*vexo, *vexo, needs);
    vexo->RefreshClockStrings();
    SetOwnCall("N0OWN");
  }

  // The message store's lines: set (replacing what it held) and read back.
  void SetMessages(const std::vector<std::string>& outgoing,
                   const std::vector<std::string>& incoming) {
    while (store.incoming_count() > 0) store.KillOldest();
    while (store.outgoing_count() > 0) store.DeleteOutgoing(store.outgoing_count());
    for (const std::string& line : outgoing) {
      ASSERT_TRUE(store.OpenOutgoing());
      store.outgoing(store.outgoing_count()).text.assign(line);
    }
    for (const std::string& line : incoming) ASSERT_TRUE(store.AddIncoming(line));
  }
  std::vector<std::string> Outgoing() const {
    std::vector<std::string> out;
    for (int i = 1; i <= store.outgoing_count(); ++i)
      out.emplace_back(store.outgoing(i).text.view());
    return out;
  }
  std::vector<std::string> Incoming() const {
    std::vector<std::string> out;
    for (int i = 1; i <= store.incoming_count(); ++i) out.emplace_back(store.incoming(i));
    return out;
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
  std::string Prompt() { return vexo->screen().GridRow(vexo->display().text_rows - 2); }
};

}  // namespace files_test
