// The help pages: the link-mode pages shown at every start, and the text pager that shows the
// help files of SYSTEM\ and the notes of README\.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"

namespace app {

class Vexo;

// Where a help file named without a leading "\" is looked for.
enum class TextSource { kSystem, kReadme };

// The station file a pager name stands for: ".TXT" is added when there is no dot among the
// last four characters; a leading "\" means the name as typed (from the station directory).
std::string TextFilePath(std::string_view name, TextSource source);

// What the pager does once the last line is shown: stay there until Q or Esc (help being read),
// or end at once (a text shown before a prompt that follows it).
enum class AtEnd { kStay, kLeave };

// Show text files one after the other through the pager, from `first_row` down: 23 lines to a
// page, Enter, blank or PgDn for the next page, Down for one more line; Q, Esc or 75 s without a
// key end it, and the end of the last file as `at_end` says. False when it was left before the
// end.
bool ShowTextFiles(Vexo& vexo, const std::vector<std::string>& names, TextSource source,
                   int first_row = 1, AtEnd at_end = AtEnd::kStay);
// One file on a cleared screen.
bool ShowTextFile(Vexo& vexo, std::string_view name, TextSource source,
                  AtEnd at_end = AtEnd::kStay);
// After a help page: the map or list page it was opened from is shown again.
void ReturnToDisplay(Vexo& vexo, core::DisplayMode mode);

// The three pages on link mode, each closed by Enter.
void ShowLinkHelp(Vexo& vexo);

}  // namespace app
