// The decoder on its own: a headless platform on the simulated clock, the core, and only the
// rooms the decoder reads (the receiver, the station tables, the map view), their needs from the
// rooms above answered by stand-ins that do nothing. No program object: a test of this room
// links the decoder's library and the libraries below it only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "stations/database.h"
#include "stations/env.h"
#include "stations/draw_call.h"
#include "tnc/env.h"
#include "tnc/needs.h"
#include "tnc/paths.h"
#include "tnc/receiver.h"

namespace decode_room {

// The needs of the rooms below the decoder, answered with nothing (the decoder has none).
struct QuietPrinter : platform::Printer {
  bool PrintLine(const std::string&, std::string_view) override { return true; }
};
struct QuietMaps : maps::Needs {
  void DrawAllStations() override {}
  bool DrawStation(int) override { return false; }
  void ShowHooked(int) override {}
  void DrawSymbol(char, char, int, int, int) override {}
  void SetSsidSymbols(std::string_view) override {}
  void AfterMapRedraw() override {}
  void DfPlotsMenu() override {}
  void StartPhgPlot() override {}
  void TrafficPlot() override {}
};
struct QuietTnc : tnc::Needs {
  float LastTransmitTime() override { return 0; }
  void SetLastTransmitTime(float) override {}
  std::string FirstOutgoingLine() override { return {}; }
  std::vector<std::string> SaveBackupOnQuit() override { return {}; }
  void OfferSettingsSave() override {}
};
class DecoderRoom : public ::testing::Test {
 protected:
  DecoderRoom()
      : machine_(MakePlatform(dir_)),
        core_(*machine_, core::Options()),
        tnc_env_(core::Context(core_)),
        stations_env_(core::Context(core_)),
        maps_env_(core::Context(core_)),
        decode_env_(core::Context(core_)),
        receiver_(*machine_),
        db_(decode_env_.settings(), decode_env_.state(), machine_->clock(), printer_),
        map_view_(maps_env_),
        dec(decode_env_),
        db(db_),
        s(decode_env_.settings()),
        st(decode_env_.state()) {
    tnc_env_.Wire(receiver_, paths_, db_, map_view_, tnc_needs_);
    stations_env_.Wire(db_);
    maps_env_.Wire(map_view_, db_, maps_needs_);
    decode_env_.Wire(dec, stations_env_, map_view_, receiver_);
    s.own_call = "OWN      ";
    db.position_line(0).Assign("OWN       @221200z3900.00N/07600.00W-");
    st.utc_stamp = "221200z";
    st.local_stamp = "221200 ";
  }
  ~DecoderRoom() override {
    if (dir_.rfind("/tmp/vexo-room-", 0) == 0) {
      const std::string cmd = "rm -rf '" + dir_ + "'";
      [[maybe_unused]] int rc = std::system(cmd.c_str());
    }
  }

  // One line through the decoder alone, as the receive step hands it over.
  const decode::Packet& Decode(std::string_view line) {
    dec.ClearLineFlags();
    dec.set_packet_tag("Hrd:");
    db.set_last_port(1);
    return dec.DoRcvPkt(1, line, false);
  }

 private:
  static std::unique_ptr<platform::Platform> MakePlatform(std::string& dir) {
    char tmpl[] = "/tmp/vexo-room-XXXXXX";
    const char* p = mkdtemp(tmpl);
    dir = p ? p : "/tmp";
    return std::make_unique<platform::Platform>(
        std::make_unique<platform::HeadlessFrontEnd>(),
        std::make_unique<platform::SimClock>(
            platform::DateTime{.year = 2026, .month = 12, .day = 22, .hour = 12}),
        dir, VEXO_SOURCE_DATA_DIR);
  }

  std::string dir_;
  std::unique_ptr<platform::Platform> machine_;
  core::Core core_;
  tnc::Env tnc_env_;
  stations::Env stations_env_;
  maps::Env maps_env_;
  decode::Env decode_env_;
  QuietTnc tnc_needs_;
  QuietPrinter printer_;
  QuietMaps maps_needs_;
  tnc::PathState paths_;
  tnc::Receiver receiver_;
  stations::Database db_;
  maps::MapView map_view_;

 protected:
  decode::Decoder dec;
  stations::Database& db;
  core::Settings& s;
  core::State& st;
};

}  // namespace decode_room
