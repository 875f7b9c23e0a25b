/*
 * Thin entry points that pass page drawing, page keys and the hourly tick on.
 */
#include "stations/commands.h"

#include "stations/database.h"
#include "stations/env.h"
#include "stations/pages.h"

namespace stations {

void ShowPage(Env& env, Page page) { DrawPage(env, page); }

bool PageKey(Env& env, const platform::Key& key) {
  Page page;
  if (!ListPageShown(env, page)) return false;
  return ListPageKey(env, page, key);
}

void HourTickIfDue(Env& env) {
  Database& db = env.db();
  // HourTick stores the hour that HourChanged compares, so repeated calls within an hour do
  // nothing.
  if (db.HourChanged()) db.HourTick();
}

}  // namespace stations
