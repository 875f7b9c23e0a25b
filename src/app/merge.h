// A position report folded into its row with everything the station shows and writes for it.
// The station tables decide (stations::Database::TestMerge and StoreMerge return what changed);
// this step prints, draws, follows and puts out from that, in the order the station always
// did.
#pragma once

#include <string_view>

namespace app {

class Vexo;

// Merge `line` into P-LIST row `row` and show it: the held-back GPS fix is no longer pending,
// the print line, on the map the old place and then the new report (a tracked station that
// left the auto-track frame recentres the map between them), a full track memory saved before
// the moved row enters it, the link scan's place after a report from the second port, the row
// on the POSITS page or the message line, and the NMEA output. Nothing for a row that does not
// exist; only the pending mark for a garbled line.
void MergeReport(Vexo& vexo, int row, std::string_view line);

}  // namespace app
