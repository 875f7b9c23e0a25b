#include "lists/commands.h"

#include "stations/database.h"
#include "lists/env.h"
#include "lists/pages.h"

namespace lists {

void ShowPage(Env& env, Page page) { DrawPage(env, page); }

bool PageKey(Env& env, const platform::Key& key) {
  Page page;
  if (!ListPageShown(env, page)) return false;
  return ListPageKey(env, page, key);
}

void HourTickIfDue(Env& env) {
  Database& db = env.db();
  if (db.HourChanged()) db.HourTick();
}

}  // namespace lists
