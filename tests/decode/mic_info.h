// A compressed mobile information field for the decoder's tests, built from its values.
#pragma once

#include <string>

namespace decode_test {

// The variant character, then longitude degrees, minutes, hundredths, the speed/course bytes as
// values (character code minus 28), the symbol pair and whatever follows.
inline std::string MicInfo(char variant, int deg, int min, int hun, int s, int u, int t, char sym,
                           char table, std::string rest = "") {
  std::string info(1, variant);
  for (int v : {deg, min, hun, s, u, t}) info.push_back(char(v + 28));
  info.push_back(sym);
  info.push_back(table);
  return info + rest;
}

}  // namespace decode_test
