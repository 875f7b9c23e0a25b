// Entry points of the station plotting that the key tables and menus call.
#pragma once

namespace core {
class Vexo;
}

namespace symbols {

// After the CONTROLS menu: draw every station again on the map shown.
void DrawAllStations(core::Vexo& vexo);

}  // namespace symbols
