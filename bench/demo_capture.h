// The lines of the delivered demo capture (data/demo/CAPTURE.TXT), as a TNC prints them: each
// "+SECONDS " prefix removed, the comment lines left out. Empty when the capture is missing.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace bench_support {

inline std::vector<std::string> DemoCaptureLines() {
  std::vector<std::string> lines;
  std::ifstream in(std::string(VEXO_SOURCE_DATA_DIR) + "/demo/CAPTURE.TXT", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '+') continue;  // comments
    size_t blank = line.find(' ');
    if (blank != std::string::npos) lines.push_back(line.substr(blank + 1));
  }
  return lines;
}

}  // namespace bench_support
