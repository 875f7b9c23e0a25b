// What the users of the station tables below the program shell (direction finding, the
// message store, the ALL list's print line) need from it: the shell's merge of a report and
// the print output. The program shell answers each need.
#pragma once

#include <string>
#include <string_view>

#include "core/row.h"

namespace stations {

// Why a P-LIST row is drawn as a report is merged.
enum class DrawCall {
  kNewReport = 1,    // the new report itself
  kOldPosition = 2,  // the station's old position, just before its new report is merged
};

class Needs {
 public:
  virtual ~Needs() = default;

  // The program shell's merge: a position line folded into row `row` (MergePosition) and
  // shown, printed and put out as every merged report is.
  virtual void MergeReport(int row, std::string_view line) = 0;
  // Logs and printing: send one line to the print/log output.
  virtual void PrintLine(std::string_view line) = 0;
};

}  // namespace stations
