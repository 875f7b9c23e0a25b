#include "lists/commands.h"

#include "stations/database.h"
#include "lists/env.h"
#include "lists/pages.h"
#include "features/df.h"
#include "maps/commands.h"

namespace lists {

void ShowPage(Env& env, Page page) { DrawPage(env, page); }

bool PageKey(Env& env, const platform::Key& key) {
  Page page;
  if (!ListPageShown(env, page)) return false;
  return ListPageKey(env, page, key);
}

void RedrawShown(Env& env) {
  using core::DisplayMode;
  switch (env.state().display_mode) {
    case DisplayMode::kMap:
      maps::DrawMap(env.maps());
      break;
    case DisplayMode::kPosits:
      ShowPage(env, Page::kPosits);
      break;
    case DisplayMode::kLsl:
      ShowPage(env, Page::kLsl);
      break;
    case DisplayMode::kLsh:
      ShowPage(env, Page::kLsh);
      break;
    case DisplayMode::kLsd:
      ShowPage(env, Page::kLsd);
      break;
    case DisplayMode::kAll:
      ShowPage(env, Page::kAll);
      break;
    default:
      break;
  }
}

void HourTickIfDue(Env& env) {
  Database& db = env.db();
  if (!db.HourChanged()) return;
  db.HourTick();
  if (features::ForgetStaleBeamHeading(env.features())) {
    db.position_line(0).Overwrite(position::kExtension.column,
                                  "Beam heading canceled after 3 hours");
  }
}

}  // namespace lists
