#include "stations/commands.h"

#include "core/vexo.h"

namespace stations {

void ShowPage(core::Vexo&, Page) {}
bool PageKey(core::Vexo&, const platform::Key&) { return false; }
void HourTickIfDue(core::Vexo&) {}

}  // namespace stations
