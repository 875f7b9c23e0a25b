// The gateway between a radio port and the network feed, as the program runs it: the receive
// step hands it every line, it asks the gateway's rules what to pass on, and sends that to the
// server through the feed or on the air through TNC 1; the trace names every gated line and
// every refusal with its rule, and the status corner shows the counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

class Vexo;

// Start-up, with the lines of the feed's settings file: the gateway's switches, its path on
// the air, its window and hop limit.
void ReadGatewaySettings(Vexo& vexo, const std::vector<std::string>& feed_file);

// One line channel `channel` delivered, once it has been decoded and applied: a radio line goes
// to the server when the rules allow, a message from the server for a station nearby goes on
// the air.
void GateReceived(Vexo& vexo, int channel, std::string_view line);

// SETUP-NETgate: switch the gateway (both ways, to the network only, off) and keep the choice in
// the feed's settings file.
void GatewayMenu(Vexo& vexo);

}  // namespace app
