// Why a P-LIST row is drawn as a report is merged: the plotting and the shell's merge say which
// of the two drawings a call is.
#pragma once

namespace stations {

enum class DrawCall {
  kNewReport = 1,    // the new report itself
  kOldPosition = 2,  // the station's old position, just before its new report is merged
};

}  // namespace stations
