// The keys of a station started in an empty directory: Enter on the start's notes, then the
// new-user set-up answered with a call and the proposals (no position, the proposed ports and
// speeds, the set-up saved); then the script waits for the run.
#pragma once

#include <string>
#include <vector>

namespace bench_support {

inline std::vector<std::string> NewStationScript() {
  return {"keys \\r\\r\\r", "keys OWN\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r", "wait 1000000"};
}

}  // namespace bench_support
