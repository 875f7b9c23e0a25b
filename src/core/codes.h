// Settings and state with coded values. Each enumerator carries the number the configuration
// file stores for it, so a value read from or written to the file needs only a cast, and the
// code never compares bare numbers.
#pragma once

#include <string_view>

namespace core {

// The kind of TNC on the TNC port; the AEA kind and the PICO kind need their own handling.
enum class TncType : int {
  kAea = -1,
  kOther = 0,  // TNC-2 compatible
  kPico = 9,
};
std::string_view ToString(TncType type);

// The direction-finding receiver attached to the DF port.
enum class DfUnit : int {
  kNone = 0,
  kDfsp = 55,
  kDfJr = 66,
};
std::string_view ToString(DfUnit unit);

// The station's part in master/slave working: the master saves the periodic backup, the slave
// transmits no answers.
enum class MasterSlave : int {
  kSlave = -1,
  kNeither = 0,
  kMaster = 1,
};
std::string_view ToString(MasterSlave role);

}  // namespace core
