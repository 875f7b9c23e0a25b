// The list pages: POSITS, LSL, LSH, LSD and ALL, their paging and row cursor, and the one-line
// refresh of a row that changed while its page shows.
#pragma once

#include <string_view>

#include "stations/database.h"

namespace core {
class Vexo;
}

namespace stations {

// Which kind of row changed: a position line or a status line.
enum class RowKind { kPos, kBcn };

// Redisplay a changed row: on its page when that page shows the row, else on the message line
// (unless the VIEW page is up). Nothing while screen output is suppressed.
void RefreshRow(core::Vexo& vexo, const Line& line, RowKind kind);

}  // namespace stations
