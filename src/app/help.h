// The help pages: the link-mode pages shown at every start, and the text pager that shows the
// help files of SYSTEM\ and the notes of README\.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

class Vexo;

// Where a help file named without a leading "\" is looked for.
enum class TextSource { kSystem, kReadme };

// The station file a pager name stands for: ".TXT" is added when there is no dot among the
// last four characters; a leading "\" means the name as typed (from the station directory).
std::string TextFilePath(std::string_view name, TextSource source);

// Show text files one after the other through the pager, from `first_row` down: 23 lines to a
// page, Enter, blank or PgDn for the next page, Down for one more line; Q, the end of the last
// file or 75 s without a key end it. False when it was left before the end.
bool ShowTextFiles(Vexo& vexo, const std::vector<std::string>& names, TextSource source,
                   int first_row = 1);
// One file on a cleared screen.
bool ShowTextFile(Vexo& vexo, std::string_view name, TextSource source);

// The three pages on link mode, each closed by Enter.
void ShowLinkHelp(Vexo& vexo);

}  // namespace app
