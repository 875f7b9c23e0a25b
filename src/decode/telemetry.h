// Telemetry reports ("T#" sequence, five analog values, eight bits) as kept in the ALL list,
// the channel definitions that name and scale them (PARM, UNIT, EQNS, BITS), and the text of
// the TELEMETRY page.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/row.h"
#include "decode/text.h"

namespace decode {

constexpr int kTelemetryChannels = 13;  // 5 analog, 8 on/off

struct TelemetryDefs {
  std::array<FixedText<24>, kTelemetryChannels> parm;  // channel names
  std::array<FixedText<24>, kTelemetryChannels> unit;  // units or bit labels
  std::array<float, 15> eqns{};                        // a, b, c per analog channel
  FixedText<80> bits;                                  // 8 digits, ",", project title
};

// The definitions in force until a station sends its own.
TelemetryDefs DefaultTelemetryDefs();

// Applies one definition when `keyword` is "PARM", "UNIT", "EQNS" or "BITS"; the value may end
// in blanks and a message id ("{" and a number), which are not part of it. Returns whether the
// keyword was one of them.
bool ApplyTelemetryDefinition(TelemetryDefs& defs, std::string_view keyword,
                              std::string_view value);

// Display width of each channel's column.
int TelemetryWidth(int channel);

// The page's text rows (index = screen row 1..23; row 0 unused). `all_rows` is the ALL list,
// oldest first; the newest reports (at most 16) are listed from row 7 on.
using TelemetryPageRows = std::array<core::Line80, 24>;
void BuildTelemetryPage(const TelemetryDefs& defs, std::span<const std::string_view> all_rows,
                        TelemetryPageRows& rows);

// True when an ALL-list row holds a telemetry report ("T#" at column 18).
inline bool IsTelemetryRow(std::string_view row) {
  return row.size() >= 19 && row[17] == 'T' && row[18] == '#';
}

}  // namespace decode
