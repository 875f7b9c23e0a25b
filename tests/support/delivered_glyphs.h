// The delivered glyph table (SYSTEM/CHARS.SYS of the source tree's data), a line a glyph, for
// the tests that draw symbols with the glyphs a station starts with.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> DeliveredGlyphs() {
  std::vector<std::string> glyphs;
  std::ifstream in(std::string(VEXO_SOURCE_DATA_DIR) + "/SYSTEM/CHARS.SYS");
  std::string line;
  while (std::getline(in, line)) glyphs.push_back(line);
  return glyphs;
}

}  // namespace test_support
