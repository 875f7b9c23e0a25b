// The digipeater paths: what TNC 1 holds in its UNPROTO setting, the candidate for the next
// transmission, and the pure rules behind reading the path back, saving a named path and the
// warnings about paths that harm a shared channel.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "core/settings.h"
#include "tnc/env.h"

namespace tnc {

// The longest digipeater path the station takes: what fits a named path after its name.
constexpr int kMaxPathChars = core::kNamedPathWidth - 2;

struct PathState {
  std::string tnc_path;   // the path text last programmed into TNC 1 (empty at start)
  std::string candidate;  // the path chosen for the next transmission
};

// The path in a reply to "UN ": from the blank before "VIA" to the end when "VIA" starts at
// position 13 to 21 of the reply, else empty. `too_long` is set (and the path left empty) when
// the path would not fit kMaxPathChars.
std::string PathFromReply(std::string_view reply, bool& too_long);

// Where a new named path goes: the entry with its name, else the last free one, else 12.
int NamedPathSlot(const std::array<std::string, core::kNamedPaths + 1>& paths,
                  std::string_view entry);
// The first entry 1..12 with that two-letter name, or 0.
int FindNamedPath(const std::array<std::string, core::kNamedPaths + 1>& paths,
                  std::string_view name);
// The path of a named entry: from its third character, trailing blanks removed; a list that is
// only "NONE" means no digipeaters.
std::string NamedPathText(std::string_view entry);
// Entry 0's share: what alternates 1..3 leave of 100 %.
float MainPathShare(const core::Settings& settings);

enum class PathWarning { kNone, kHfEcho, kHfGate, kVhfGate, kWideWideWide };
PathWarning WarningFor(std::string_view path, bool hf_mode, bool dual_port);

// Read TNC 1's UNPROTO setting back into the digipeater path.
void ReadPathBack(Env& env);
// Select named path: make it the candidate and program it; false when no entry has the name.
bool SelectNamedPath(Env& env, std::string_view name);
// Before a report is sent (not while dozing): the red box with the warning its path earns.
PathWarning ShowPathWarnings(Env& env);
// The DIGipath page: the twelve entries and the alternates' shares.
void ListPaths(Env& env);

}  // namespace tnc
