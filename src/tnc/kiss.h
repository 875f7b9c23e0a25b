// KISS frames from a satellite ground station's TNC, turned into the text form that a TNC prints
// in monitor mode ("SOURCE>DEST:info"). The framing itself and the address field are the
// platform's (platform/kiss.h, platform/ax25.h), shared with the KISS adapter of the TNC port.
#pragma once

#include <string>
#include <string_view>

#include "platform/kiss.h"

namespace tnc {

using platform::kFend;
using platform::kFesc;
using platform::KissDeframer;
using platform::kTfend;
using platform::kTfesc;

// A frame (KISS command byte, destination, source, ...) as a monitor line: source + ">" +
// destination + ":" + the bytes after the protocol identifier that follows the UI control byte
// 03h (searched from the 14th byte on). A frame without that control byte, too short to hold
// both addresses, not a data frame (KISS command other than 0 on any port) or with an address
// that is not a call sign (letters and digits, then blank padding) gives "notUI". Digipeater
// addresses are not kept.
std::string FrameToMonitorLine(std::string_view frame);

}  // namespace tnc
