// What the list pages and station commands need from the program shell above them: its merge,
// which folds an edited report into its row and shows, prints and puts it out as every merged
// report is. The program shell answers it.
#pragma once

#include <string_view>

namespace lists {

class Needs {
 public:
  virtual ~Needs() = default;

  // Merge position line `line` into P-LIST row `row` and show it.
  virtual void MergeReport(int row, std::string_view line) = 0;
};

}  // namespace lists
