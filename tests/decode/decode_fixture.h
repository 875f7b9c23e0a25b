// A station on the headless platform with a known own call and clock stamps, and a receive
// step that decodes one line and merges its result as the receive loop does.
#pragma once

#include <string>
#include <string_view>

#include "app/receive.h"
#include "app/vexo.h"
#include "decode/decoder.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace decode_test {

class DecodeFixture : public ::testing::Test {
 protected:
  DecodeFixture()
      : vexo(*f.vexo), dec(vexo.decoder()), db(vexo.db()), s(vexo.settings()), st(vexo.state()) {
    s.own_call = "OWN      ";
    db.position_line(0).Assign("OWN       @221200z3900.00N/07600.00W-");
    st.utc_stamp = "221200z";
    st.local_stamp = "221200 ";
  }

  // One line through the receive loop's own step; the decoded line is merged when asked for.
  // What the packet of the line itself said, once applied, is kept.
  void Rx(std::string_view line, int port = 1) {
    app::ReceiveLine(vexo, port, line, port == 1 ? "Hrd:" : "CH2:", &last);
    merged_row = last.update ? last.row : -1;
  }
  // The packet's verdict, whether it asked for a merge, and its decoded line.
  std::string Tag() const { return last.tag; }
  bool Updated() const { return last.update; }
  std::string Decoded() const { return dec.decoded_line().str(); }
  // The stored row of a call (9 characters padded), or "" when there is none.
  std::string Row(std::string call) {
    call.resize(9, ' ');
    int r = db.FindStation(call);
    return r < 0 ? std::string() : db.position_line(r).str();
  }
  std::string Status(std::string call) {
    call.resize(9, ' ');
    int r = db.FindStatus(call);
    return r < 0 ? std::string() : db.status_line(r).str();
  }
  // Tones of a frequency the speaker played so far (each alert kind has its own).
  int Tones(double hz) {
    int n = 0;
    for (const auto& t : f.front_end->recorder().tones()) n += t.frequency_hz == hz;
    return n;
  }

  // The line's own packet (round 0) as the receive step applied it.
  struct LastPacket : app::ReceiveWatcher {
    void Applied(const decode::Packet& p, int round) override {
      if (round != 0) return;
      tag = p.tag;
      update = p.update && p.row >= 0;
      row = p.row;
    }
    std::string tag;
    bool update = false;
    int row = -1;
  } last;

  testing_support::VexoFixture f;
  app::Vexo& vexo;
  decode::Decoder& dec;
  stations::Database& db;
  core::Settings& s;
  core::State& st;
  int merged_row = -1;
};

}  // namespace decode_test
