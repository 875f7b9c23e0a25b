// The compressed mobile format: latitude and three message bits in the six destination
// characters, longitude, speed, course and symbol in the first bytes of the information field.
// The converter rewrites such a frame into the canonical position layout, so that the ordinary
// position path decodes it.
#pragma once

#include <string_view>

#include "decode/text.h"

namespace decode {

struct MicEResult {
  int message_code = 0;     // 0..7, from the first three destination characters
  FixedText<32> telemetry;  // "T#MIC,..." when the frame carries telemetry, else empty
};

// The ten-character status text of a message code 0..7.
std::string_view MicEStatusText(int code);

// Converts one frame. `dest` is the six characters after the header's ">" (missing ones read as
// blanks), `info` the information field from its variant byte on, `tag` the packet tag that
// names the variant, `utc_stamp` the seven-character UTC stamp. `out` receives the new
// information field: "/", the stamp, the position text (latitude, table, longitude, symbol,
// course/speed), "/", the tag, "/M", the code, "/", the status text, "/" and the comment when
// there is one, and 24 blanks. The tag, the code and the status text thus always stand at the
// same places (information-field positions 35..64), whatever the comment.
MicEResult MicEConvert(std::string_view dest, std::string_view info, std::string_view tag,
                       std::string_view utc_stamp, LineText& out);

}  // namespace decode
