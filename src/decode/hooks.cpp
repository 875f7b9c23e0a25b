/*
 * Placeholder bodies for the decoder's outward calls: the actions leave their arguments untouched,
 * and the queries answer -1 for no row, zero lines and an empty text.
 */
#include "decode/hooks.h"

namespace decode::hooks {

void EnterConnectedMode(core::Vexo&) {}
void ParseNmea(core::Vexo&, LineText&, int, std::string_view, core::Line80&) {}
void ParseArnav(core::Vexo&, LineText&, int, LineText&) {}
void DfUnitReport(core::Vexo&, float, int, float, std::string_view, core::Line80&) {}
void SendCw(core::Vexo&, std::string_view) {}
int WeatherShownRow(core::Vexo&) { return -1; }
void ShowRowWeather(core::Vexo&, int) {}
int OutgoingCount(core::Vexo&) { return 0; }
std::string_view OutgoingLine(core::Vexo&, int) { return {}; }

}  // namespace decode::hooks
