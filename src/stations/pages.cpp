/*
 * Defines the row refresh with an empty body, so calling it changes nothing.
 */
#include "stations/pages.h"

#include "core/vexo.h"

namespace stations {

void RefreshRow(core::Vexo&, const Line&, RowKind) {}

}  // namespace stations
