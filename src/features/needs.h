// What the station features need from the program shell: a direction-finding entry or fade
// point folded into its row is merged as every report is (shown, printed, put out), and that
// merge belongs to the shell. The program shell answers it.
#pragma once

#include <string_view>

namespace features {

class Needs {
 public:
  virtual ~Needs() = default;

  // The program shell's merge: a position line folded into row `row` (MergePosition) and
  // shown, printed and put out as every merged report is.
  virtual void MergeReport(int row, std::string_view line) = 0;
};

}  // namespace features
