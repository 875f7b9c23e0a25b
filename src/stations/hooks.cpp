/*
 * Forwards the station database's calls to other subsystems: unit drawing goes to the symbols
 * code, auto-tracking to the map view and the packet tag to the decoder. The remaining calls do
 * nothing or answer false or zero.
 */
#include "stations/hooks.h"

#include "core/vexo.h"
#include "decode/decoder.h"
#include "maps/map_view.h"
#include "symbols/plot_commands.h"

namespace stations::hooks {

void DrawUnit(core::Vexo& vexo, int row, int call_kind) { symbols::DrawUnit(vexo, row, call_kind); }
bool AutoTrack(core::Vexo& vexo, float latitude, float longitude) {
  return vexo.map_view().AutoTrack(latitude, longitude);
}
void PrintLine(core::Vexo&, std::string_view) {}
void SaveTrackMemory(core::Vexo&) {}
void MergedPositionOutput(core::Vexo&, int) {}
bool MapHeldOnSecondPage(core::Vexo&) { return false; }
int MessageLinesShown(core::Vexo&) { return 0; }
bool ForgetStaleBeamHeading(core::Vexo&) { return false; }
void ClearPositionPending(core::Vexo&) {}
void SetPacketTag(core::Vexo& vexo, std::string_view tag) { vexo.decoder().set_packet_tag(tag); }

}  // namespace stations::hooks
