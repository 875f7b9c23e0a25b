#include "app/gate.h"

#include "app/vexo.h"
#include "core/basic.h"
#include "core/frame.h"
#include "gateway/gateway.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "tnc/command.h"
#include "tnc/paths.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"

namespace app {

namespace {

// The counts in the status corner are shown at most this often for lines to the server, as the
// damaged-frame count is.
constexpr double kCountsShownEvery_s = 60;

// The channel of the network feed, or 0 when neither port is one.
int FeedChannel(Vexo& vexo) {
  for (int n = 1; n <= 2; ++n)
    if (vexo.platform().port(n).kind() == platform::PortKind::kNetFeed) return n;
  return 0;
}

std::string_view OwnCall(Vexo& vexo) { return core::Trim(vexo.settings().own_call); }

// The server takes gated lines: a feed logged in with a passcode that sends.
gateway::Outlet ServerOutlet(Vexo& vexo, int feed) {
  return feed != 0 && platform::PasscodeSends(vexo.platform().port_map().net.passcode)
             ? gateway::Outlet::kOpen
             : gateway::Outlet::kClosed;
}

// The air takes gated frames: a TNC on the first port that is a radio heard now, transmitting
// switched on (the station's own reports wait too while it is off), and the server open as
// well (a receive-only login gates nothing).
gateway::Outlet RadioOutlet(Vexo& vexo, int feed) {
  platform::Channel& radio = vexo.platform().port(1);
  const bool open = feed == 2 && tnc::TncPresent(vexo) && !radio.replays() && vexo.settings().xmt &&
                    ServerOutlet(vexo, feed) == gateway::Outlet::kOpen;
  return open ? gateway::Outlet::kOpen : gateway::Outlet::kClosed;
}

// The counts in the status corner: after a frame put on the air always (its sending notice took
// the corner), after a line to the server at most once a minute.
enum class Shown { kAlways, kNowAndThen };
void ShowCounts(Vexo& vexo, Shown when) {
  gateway::Gateway& gate = vexo.gateway();
  const double now = vexo.platform().Monotonic();
  if (when == Shown::kNowAndThen && gate.counts_shown &&
      now - gate.counts_shown_s < kCountsShownEvery_s)
    return;
  gate.counts_shown = true;
  gate.counts_shown_s = now;
  const std::string counts = "Gated " + std::to_string(gate.gated_to_net) + " net " +
                             std::to_string(gate.gated_to_radio) + " air";
  vexo.frame().Show(core::Region::kStatusCorner, counts.substr(0, 20), 11);
}

void TraceRefusal(Vexo& vexo, std::string_view way, gateway::Rule rule, std::string_view line) {
  if (vexo.Tracing())
    vexo.Trace("gate refused " + std::string(way) + " (" + std::string(gateway::ToString(rule)) +
               "): " + std::string(line));
}

// The third-party frame on the air over the gateway's own path; the path of the station's own
// reports is programmed again before the next of them.
void PutOnAir(Vexo& vexo, std::string_view info) {
  tnc::PathState& paths = vexo.tnc_paths();
  const std::string own_candidate = paths.candidate;
  const std::string& path = vexo.gateway().settings().radio_path;
  paths.candidate = path.empty() ? std::string() : " VIA " + path;
  tnc::ChoosePath(vexo, tnc::RandomChoice::kOff);
  transmit::Send(vexo, 1, info, transmit::Reach::kRadioOnly);
  paths.candidate = own_candidate;
}

void FromFeed(Vexo& vexo, int feed, std::string_view line) {
  gateway::Gateway& gate = vexo.gateway();
  const gateway::Verdict v =
      gate.FromFeed(line, OwnCall(vexo), vexo.platform().Monotonic(), RadioOutlet(vexo, feed));
  if (v.rule == gateway::Rule::kOff || v.rule == gateway::Rule::kNotMessage) return;
  if (v.rule != gateway::Rule::kGated) {
    TraceRefusal(vexo, "to air", v.rule, line);
    return;
  }
  // The frame leaves the gateway's buffer before anything else is decoded.
  const std::string info(v.text);
  if (vexo.Tracing())
    vexo.Trace(std::string(v.courtesy ? "gate to air (position): " : "gate to air: ") + info);
  PutOnAir(vexo, info);
  ++gate.gated_to_radio;
  ShowCounts(vexo, Shown::kAlways);
}

void FromRadio(Vexo& vexo, const platform::Channel& port, std::string_view line) {
  gateway::Gateway& gate = vexo.gateway();
  // Which port is the feed matters only to a gateway that is on.
  const int feed = gate.settings().on ? FeedChannel(vexo) : 0;
  const gateway::Source source =
      port.replays() ? gateway::Source::kRecording : gateway::Source::kHeardNow;
  const gateway::Verdict v = gate.FromRadio(line, OwnCall(vexo), vexo.platform().Monotonic(),
                                            source, ServerOutlet(vexo, feed));
  if (v.rule == gateway::Rule::kOff) return;
  if (v.rule != gateway::Rule::kGated) {
    TraceRefusal(vexo, "to net", v.rule, line);
    return;
  }
  if (!vexo.platform().port(feed).Relay(v.text)) {
    if (vexo.Tracing()) vexo.Trace("gate to net lost, the server is away: " + std::string(line));
    return;
  }
  if (vexo.Tracing()) vexo.Trace("gate to net: " + std::string(v.text));
  ++gate.gated_to_net;
  ShowCounts(vexo, Shown::kNowAndThen);
}

}  // namespace

void ReadGatewaySettings(Vexo& vexo, const std::vector<std::string>& feed_file) {
  gateway::ReadSettings(feed_file, vexo.gateway().settings());
}

void GateReceived(Vexo& vexo, int channel, std::string_view line) {
  platform::Channel& port = vexo.platform().port(channel);
  if (port.is_none()) return;
  if (port.kind() == platform::PortKind::kNetFeed) {
    FromFeed(vexo, channel, line);
    return;
  }
  // A GPS on the second port speaks no frames.
  if (channel == 2 && vexo.settings().gps_device) return;
  FromRadio(vexo, port, line);
}

void GatewayMenu(Vexo& vexo) {
  gateway::Settings& s = vexo.gateway().settings();
  const std::string key = vexo.frame().Menu("NETGATE:  Both-ways,  Network-only,  Off");
  const char choice = key.size() == 1 ? key[0] : ' ';
  switch (choice) {
    case 'B':
      s.on = s.to_radio = true;
      break;
    case 'N':
      s.on = true;
      s.to_radio = false;
      break;
    case 'O':
      s.on = s.to_radio = false;
      break;
    default:
      return;
  }
  platform::StationFiles& files = vexo.platform().files();
  std::vector<std::string> lines;
  if (files.Exists(platform::kNetFeedFile)) {
    if (auto read = files.ReadLines(platform::kNetFeedFile)) lines = std::move(*read);
  }
  files.WriteLines(platform::kNetFeedFile, gateway::WriteSwitches(lines, s));
  std::string said = !s.on        ? " Gateway off"
                     : s.to_radio ? " Gateway on: heard frames to the network, messages back"
                                  : " Gateway on: heard frames to the network";
  if (s.on && !platform::PasscodeSends(vexo.platform().port_map().net.passcode))
    said += " (needs a passcode)";
  vexo.frame().Show(core::Region::kBottom, said, 14);
}

}  // namespace app
