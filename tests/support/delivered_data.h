// The delivered data of the source tree that tests and benchmarks read as a station would start
// with it: the glyph table and the demo capture's lines.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace test_support {

// The glyph table (SYSTEM/CHARS.SYS), a line a glyph.
inline std::vector<std::string> DeliveredGlyphs() {
  std::vector<std::string> glyphs;
  std::ifstream in(std::string(VEXO_SOURCE_DATA_DIR) + "/SYSTEM/CHARS.SYS");
  std::string line;
  while (std::getline(in, line)) glyphs.push_back(line);
  return glyphs;
}

// The lines of the demo capture (demo/CAPTURE.TXT) as a TNC prints them: each "+SECONDS "
// prefix removed, the comment lines left out. Empty when the capture is missing.
inline std::vector<std::string> DemoCaptureLines() {
  std::vector<std::string> lines;
  std::ifstream in(std::string(VEXO_SOURCE_DATA_DIR) + "/demo/CAPTURE.TXT", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '+') continue;  // comments
    const size_t blank = line.find(' ');
    if (blank != std::string::npos) lines.push_back(line.substr(blank + 1));
  }
  return lines;
}

}  // namespace test_support
