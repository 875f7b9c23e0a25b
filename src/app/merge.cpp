#include "app/merge.h"

#include "app/vexo.h"
#include "core/basic.h"
#include "decode/decoder.h"
#include "files/commands.h"
#include "gps/commands.h"
#include "gps/own_position.h"
#include "lists/pages.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "symbols/plot_commands.h"
#include "transmit/scheduler.h"

namespace app {
namespace {

// No page keeps the map drawn behind it yet; when one does, merged stations are drawn into the
// second graphics page while it shows.
bool MapHeldOnSecondPage(Vexo&) { return false; }

// The old place and the new report, drawn before the row changes (the new one from the scratch
// row, where the report waits); a tracked station that left the auto-track frame recentres the
// map between them.
[[gnu::noinline]] void DrawMerge(Vexo& vexo, const stations::MergeResult& r, bool map_held) {
  platform::Screen& screen = vexo.screen();
  const int shown_page = screen.visual_page(), active_page = screen.active_page();
  if (map_held) screen.SetPages(1, shown_page);
  symbols::DrawUnit(vexo, r.row, stations::DrawCall::kOldPosition);
  if (r.tracked) vexo.map_view().AutoTrack(r.latitude, r.longitude);
  symbols::DrawUnit(vexo, stations::kScratchRow, stations::DrawCall::kNewReport);
  if (map_held) screen.SetPages(active_page, shown_page);
}

}  // namespace

void MergeReport(Vexo& vexo, int row, std::string_view line) {
  stations::Database& db = vexo.db();
  if (row < 0 || row > db.station_count()) return;
  vexo.own_position().fix_pending = false;
  // The decoder's numbers count when this is the line it decoded (the text says so).
  stations::MergeResult r = db.TestMerge(row, line, &vexo.decoder().decoded_place());
  if (!r.accepted) return;
  const stations::Line& report = db.position_line(stations::kScratchRow);
  if (r.print) files::PrintLine(vexo, core::RTrim(report.view()));

  // With the tables' screen output held back (a batch run) nothing of the merge is shown.
  const bool shown = !db.screen_output_suppressed();
  const core::DisplayMode mode = vexo.state().display_mode;
  const bool map_shown = mode == core::DisplayMode::kMap;
  const bool map_held = !map_shown && MapHeldOnSecondPage(vexo);
  if ((map_shown || map_held) && shown) DrawMerge(vexo, r, map_held);

  if (r.moved && db.track_memory_full()) files::SaveTrackMemory(vexo);
  db.StoreMerge(r);
  // After a report from the second port the link scan goes on from the row before it.
  if (r.stored && db.last_port() == 2) vexo.scheduler().link_cursor = row - 1 < 0 ? 0 : row - 1;
  // The POSITS page shows the new row in place; with the map on screen (or held behind a list
  // page) the message line shows it.
  if (shown && (mode == core::DisplayMode::kPosits || map_shown || map_held)) {
    lists::RefreshRow(vexo, db.position_line(row), lists::RowKind::kPos);
  }
  if (vexo.settings().out_new_gga) gps::OutputRow(vexo, row);
}

}  // namespace app
