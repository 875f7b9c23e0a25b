// The Morse keyer: a text turned into the speaker's tones from one table of characters and their
// codes. The tones are one sequence, so that an announcement is queued whole or not at all.
#pragma once

#include <string_view>
#include <vector>

#include "platform/speaker.h"

namespace features {

// Every character followed by its code: "*" a dot, "-" a dash, a blank a word pause. The next
// character that is none of these ends a code.
inline constexpr std::string_view kMorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
    "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
    ".*-*-*-,--**--=-***-A/-**-*?**--**"
    "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";

inline constexpr double kMorseToneHz = 800;
// A silence at the start of a text has no tone before it to rest after; it is a tone above
// hearing, which every speaker keeps silent.
inline constexpr double kSilentHz = 20000;
// The slowest speed the keyer sends at; a lower setting is raised to it.
inline constexpr float kSlowestWpm = 5;

// The tones of `text` at `speed_wpm` (raised to the slowest speed): a dot sounds one unit of
// 15 / speed clock ticks, a dash three, a word pause is silent for three; every element rests
// one unit, every character three more. Characters without a code are skipped without a pause;
// letters are sent in upper case.
std::vector<platform::Tone> MorseTones(std::string_view text, float speed_wpm);

}  // namespace features
