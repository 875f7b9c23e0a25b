// The list pages: POSITS, LSL, LSH, LSD and ALL, their paging and row cursor, and the one-line
// refresh of a row that changed while its page shows.
#pragma once

#include <string>
#include <string_view>

#include "lists/commands.h"
#include "lists/env.h"
#include "platform/keys.h"
#include "stations/database.h"

namespace lists {

// Which kind of row changed: a position line or a status line.
enum class RowKind { kPos, kBcn };

// Draw a list page: frame, title, headers and the rows of its current window. Leaves the row
// cursor above the first list row.
void DrawPage(Env& env, Page page);

// The list page on screen, if any (from the display mode).
bool ListPageShown(Env& env, Page& page);

// Page keys: "I" (or PgUp) the previous window, "Q" (or PgDn) the next, "G" (or Home) the
// row under the cursor; Up and Down move the row cursor. False when the key is not one of them.
bool ListPageKey(Env& env, Page page, const platform::Key& key);

// Put the row cursor on a screen row of the list (the row RowUnderCursor then reads).
void PlaceListCursor(Env& env, Page page, int screen_row);

// The window rule: a top outside 0..n becomes 0; the bottom is at most 16 rows further.
void PlaceWindow(PageWindow& window, int count);

// "Pg 1 of 2 " for a list of rows 0..count with the window at top; empty when one page holds
// them all.
std::string PageIndicator(int top, int count);

// Three columns per hour of a heard-counts row, the current hour first: the count's last two
// digits, or " ." for none, and a blank.
std::string FormatCounts(const HeardCounts& counts);

// Redisplay a changed row: on its page when that page shows the row, else on the message line
// (unless the VIEW page or the other list's page, LSL or POSITS, is up). Nothing while screen
// output is suppressed.
void RefreshRow(Env& env, const Line& line, RowKind kind);

}  // namespace lists
