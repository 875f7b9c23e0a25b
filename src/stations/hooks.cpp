#include "stations/hooks.h"

namespace stations::hooks {

void DrawUnit(core::Vexo&, int, int) {}
bool AutoTrack(core::Vexo&, float, float) { return false; }
void PrintLine(core::Vexo&, std::string_view) {}
void SaveTrackMemory(core::Vexo&) {}
void OutputNmea(core::Vexo&, int) {}
bool ForgetStaleBeamHeading(core::Vexo&) { return false; }
void ClearPositionPending(core::Vexo&) {}
void SetPacketTag(core::Vexo&, std::string_view) {}
void ShowNotice(core::Vexo&, std::string_view) {}
char AskKey(core::Vexo&, std::string_view) { return 'N'; }
void SetCommandKey(core::Vexo&, std::string_view) {}

}  // namespace stations::hooks
