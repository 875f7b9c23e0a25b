/*
 * Routes page drawing, page keys and redraws by what the screen shows: ListPageShown both tells
 * whether a list page is up and names it. The hourly pass works on the station tables alone.
 */
#include "lists/commands.h"

#include "features/df.h"
#include "lists/env.h"
#include "lists/pages.h"
#include "maps/commands.h"
#include "stations/database.h"

namespace lists {

void ShowPage(Env& env, Page page) { DrawPage(env, page); }

bool PageKey(Env& env, const platform::Key& key) {
  Page page;
  if (!ListPageShown(env, page)) return false;
  return ListPageKey(env, page, key);
}

void RedrawShown(Env& env) {
  if (env.state().display_mode == core::DisplayMode::kMap) {
    maps::DrawMap(env.maps());
    return;
  }
  Page page;
  if (ListPageShown(env, page)) ShowPage(env, page);
}

void HourTickIfDue(Env& env) {
  Database& db = env.db();
  // The beam heading is checked here too, so it lapses at a change of hour.
  if (!db.HourChanged()) return;
  db.HourTick();
  if (features::ForgetStaleBeamHeading(env.features())) {
    db.position_line(0).Overwrite(position::kExtension.column,
                                  "Beam heading canceled after 3 hours");
  }
}

}  // namespace lists
