// Entry points of this subsystem that the key tables, the main loop and start-up call.
#pragma once

#include "lists/env.h"
#include "platform/keys.h"

namespace lists {

enum class Page { kPosits, kLsl, kLsh, kLsd, kAll };
// Show one of the list pages (P, L, H, D, A).
void ShowPage(Env& env, Page page);
// PgUp, PgDn and Home while a list page shows; false when no list page is on screen. The
// page's own keys I, Q and G and the row cursor's Up and Down are taken here too.
bool PageKey(Env& env, const platform::Key& key);
// Draw again what the display mode shows (the map or a list page), after a menu changed
// settings under it.
void RedrawShown(Env& env);
// Periodic pass: the hourly tick of the heard counts when the hour changed.
void HourTickIfDue(Env& env);

}  // namespace lists
