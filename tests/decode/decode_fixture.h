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
  void Rx(std::string_view line, int port = 1) {
    app::ReceiveLine(vexo, port, line, port == 1 ? "Hrd:" : "CH2:");
    merged_row = dec.update_flag() && db.current_row() >= 0 ? db.current_row() : -1;
  }
  std::string Tag() const { return std::string(dec.packet_tag()); }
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

  testing_support::VexoFixture f;
  app::Vexo& vexo;
  decode::Decoder& dec;
  stations::Database& db;
  core::Settings& s;
  core::State& st;
  int merged_row = -1;
};

}  // namespace decode_test
