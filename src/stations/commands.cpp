#include "stations/commands.h"

#include "core/vexo.h"
#include "stations/database.h"
#include "stations/pages.h"

namespace stations {

void ShowPage(core::Vexo& vexo, Page page) { DrawPage(vexo, page); }

bool PageKey(core::Vexo& vexo, const platform::Key& key) {
  Page page;
  if (!ListPageShown(vexo, page)) return false;
  return ListPageKey(vexo, page, key);
}

void HourTickIfDue(core::Vexo& vexo) {
  Database& db = vexo.db();
  if (db.HourChanged()) db.HourTick();
}

}  // namespace stations
