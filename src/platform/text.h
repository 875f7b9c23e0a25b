// Small text pieces the platform's files and serial channels share: upper case, the words of a
// command, and the UNPROTO value that the simulated TNC and the KISS adapter both keep.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text in upper case (ASCII letters only).
std::string Upper(std::string_view s);

// The blank- or comma-separated words of a text.
std::vector<std::string> Words(std::string_view text);

// An UNPROTO value: the destination and the digipeaters.
struct Unproto {
  std::string destination;
  std::vector<std::string> digis;
};
// "VEXO VIA RELAY,WIDE", "vexo v relay wide": the destination and the digipeaters, upper-cased.
Unproto ParseUnproto(std::string_view value);
// "VEXO VIA RELAY,WIDE" again (just the destination without digipeaters).
std::string UnprotoText(const Unproto& u);

}  // namespace platform
