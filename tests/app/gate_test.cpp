// The gateway as the receive loop runs it: which port is the radio and which the server, the
// passcode and the switches that close it, the frame on the air over the gateway's path, and the
// counts in the status corner.
#include "app/gate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/vexo.h"
#include "core/frame.h"
#include "gateway/gateway.h"
#include "platform/serial.h"
#include "support/vexo_fixture.h"

namespace {

// A port that keeps what it is given: the radio's TNC (what is written) or the network feed
// (what is relayed to the server).
class FakePort : public platform::Channel {
 public:
  FakePort(platform::PortKind kind, bool replays) : kind_(kind), replays_(replays) {}
  size_t BytesWaiting() override { return 0; }
  std::string ReadAll() override { return {}; }
  void Write(std::string_view bytes) override { sent_.append(bytes); }
  bool Relay(std::string_view line) override {
    if (kind_ != platform::PortKind::kNetFeed) return false;
    relayed.emplace_back(line);
    return true;
  }
  platform::PortKind kind() const override { return kind_; }
  bool replays() const override { return replays_; }
  void Feed(std::string_view) override {}
  const std::string& sent() const override { return sent_; }
  const std::string& name() const override { return name_; }

  std::vector<std::string> relayed;

 private:
  platform::PortKind kind_;
  bool replays_;
  std::string sent_;
  std::string name_ = "fake";
};

class Gate : public ::testing::Test {
 protected:
  explicit Gate(bool radio_replays = false) {
    vexo.settings().own_call = "Q0TEST";
    vexo.settings().tnc_present = true;
    radio = static_cast<FakePort*>(&f.machine->AttachPort(
        1, std::make_unique<FakePort>(platform::PortKind::kText, radio_replays)));
    feed = static_cast<FakePort*>(
        &f.machine->AttachPort(2, std::make_unique<FakePort>(platform::PortKind::kNetFeed, false)));
    f.machine->port_map().net.passcode = "12345";
    app::ReadGatewaySettings(vexo, {"gate=on", "gate-to-radio=on"});
  }
  std::string StatusCorner() {
    const core::RegionLayout l =
        core::LayoutOf(core::Region::kStatusCorner, vexo.frame().positions());
    std::string text;
    for (int x = l.rect.x1 / 8 + 1; x <= l.rect.x2 / 8 + 1; ++x)
      text += char(f.machine->screen().GridChar(l.row, x));
    return text;
  }

  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  FakePort* radio = nullptr;
  FakePort* feed = nullptr;
};

TEST_F(Gate, RadioToServerAndAMessageBackOnTheAir) {
  app::GateReceived(vexo, 1, "Q3AB>VEXO,Q8DIG*:!4903.50N/07201.75W-on the air");
  ASSERT_EQ(feed->relayed.size(), 1u);
  EXPECT_EQ(feed->relayed[0], "Q3AB>VEXO,Q8DIG*,qAR,Q0TEST:!4903.50N/07201.75W-on the air");
  EXPECT_NE(StatusCorner().find("Gated 1 net 0 air"), std::string::npos) << StatusCorner();

  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :Hello{17");
  EXPECT_NE(radio->sent().find("UN VEXO VIA WIDE1-1"), std::string::npos);
  EXPECT_NE(radio->sent().find("}Q7NET>VEXO,TCPIP,Q0TEST*::Q3AB     :Hello{17"), std::string::npos);
  EXPECT_EQ(vexo.gateway().gated_to_radio, 1);
  // The frame from the network goes to the radio only, never back to the server.
  EXPECT_EQ(feed->sent().find("Q7NET"), std::string::npos) << feed->sent();
  EXPECT_NE(StatusCorner().find("Gated 1 net 1 air"), std::string::npos) << StatusCorner();
  // Nothing from the server goes back to it, and the own frame heard back is not gated.
  app::GateReceived(vexo, 1, "Q0TEST>VEXO,WIDE1-1:}Q7NET>VEXO,TCPIP,Q0TEST*::Q3AB     :Hello{17");
  EXPECT_EQ(feed->relayed.size(), 1u);
}

TEST_F(Gate, ReceiveOnlyOrSwitchedOffPassesNothing) {
  f.machine->port_map().net.passcode = "-1";
  app::GateReceived(vexo, 1, "Q3AB>VEXO:>heard");
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :Hello{17");
  f.machine->port_map().net.passcode = "12345";
  app::ReadGatewaySettings(vexo, {"gate=off"});
  app::GateReceived(vexo, 1, "Q3AB>VEXO:>heard");
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :Hello{18");
  EXPECT_TRUE(feed->relayed.empty());
  EXPECT_EQ(radio->sent().find("Q7NET"), std::string::npos);
  // Nor while transmitting is switched off.
  app::ReadGatewaySettings(vexo, {"gate=on"});
  vexo.settings().xmt = false;
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :Hello{19");
  EXPECT_EQ(radio->sent().find("Q7NET"), std::string::npos);
  vexo.settings().xmt = true;
  // Only messages go on the air: not a bulletin, not a position nobody is owed.
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*::BLN1     :News");
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*:!4903.50N/07201.75W-");
  EXPECT_EQ(radio->sent().find("Q7NET"), std::string::npos);
}

class GateOnARecording : public Gate {
 protected:
  GateOnARecording() : Gate(true) {}
};

TEST_F(GateOnARecording, NothingHeardFromARecordingIsGated) {
  app::GateReceived(vexo, 1, "Q3AB>VEXO:>recorded");
  app::GateReceived(vexo, 2, "Q7NET>VEXO,TCPIP*,qAC,T2SRV::Q3AB     :Hello{17");
  EXPECT_TRUE(feed->relayed.empty());
  EXPECT_EQ(radio->sent().find("Q7NET"), std::string::npos);
}

}  // namespace
