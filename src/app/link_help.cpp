// The link-mode pages, shown at every start and from the HELP menu.
#include <vector>

#include "app/help.h"
#include "app/vexo.h"
#include "core/frame.h"

namespace app {

namespace {

// Shows fixed help text page by page, each on a cleared screen, and waits at a prompt before going
// on. Each inner list is one page and each string one screen row, with an empty string for a blank
// row. The display loop takes pages and rows in table order without a fixed count, so pages are
// added or dropped by editing the table alone. The words describe keys, menu entries and switches
// handled elsewhere in the program, so a change there has to be repeated here.
const std::vector<std::vector<const char*>> kLinkPages = {
    {
        "                     LINK MODE  -  JOINING TWO RADIO NETWORKS",
        "",
        " VEXO can join two packet networks that cannot hear each other, such as an HF",
        " net and a local VHF net, or a satellite downlink and the ground network.",
        "",
        " LINK mode:  every position heard on one TNC is put on the P-LIST together with",
        " the number of the port it came from.  Once every LINK period VEXO takes the",
        " next P-LIST row in turn and sends it as an OBJECT on the OTHER port, so that",
        " each network sees the stations of the other on its maps.  Only positions",
        " cross: an object is the one report that lets VEXO speak for another station",
        " without changing its own call in the TNC.",
        "",
        " The schedule is fixed and never hurries: with 90 stations on the list and the",
        " default period of 20 seconds, a full refresh of both networks takes 30 minutes.",
        " Choose a longer period on a busy or slow channel.",
        "",
        " PACSAT mode:  the second port is the receive side of a satellite ground station",
        " that delivers KISS frames.  VEXO decodes them like any monitored line and sends",
        " the positions heard from the satellite to the ground network on TNC 1.",
    },
    {
        "                          SETTING UP A LINK STATION",
        "",
        " Main station TNC on COM1:, the linked TNC on COM2:.  All the normal packets of",
        " this station (status, position, objects, messages) go out on COM1: only; COM2:",
        " gets nothing but the crosslinked positions.",
        "",
        " On Linux COM1:..COM4: are /dev/ttyS0../dev/ttyS3.  A USB adapter or a network",
        " TNC is named directly:  vexo --port2 /dev/ttyUSB0   or   --port2 tcp:host:8001",
        " (--com2 /dev/ttyUSB0 makes COM2: mean that device for the configuration).",
        "",
        " You can see that link mode is on:",
        "   - the mode is shown in the upper-right area of the map screen;",
        "   - the switch line shows the link period, for example  | 020  ;",
        "   - Alt-S MODES offers LINK (on/off and the period) and PACSAT;",
        "   - the HELP menu (F1) has a LINK entry that shows these pages again;",
        "   - column 10 of each P-LIST row holds the port it was heard on, 1 or 2;",
        "   - XMT WHICH (key X) has LINK, which makes the next crosslink go at once.",
        "",
        " Turning LINK off also turns PACSAT off; turning PACSAT on turns LINK on.",
    },
    {
        "                          PACSAT GROUND STATION",
        "",
        " The data received by the satellite ground station is spliced into the second",
        " port; its transmit side is NOT connected.  The ground station delivers KISS",
        " frames, which VEXO turns into monitor lines and decodes with the tag PAC:.",
        "",
        " Positions heard from the satellite are preferred: each link step first looks",
        " for the next row heard on port 2 and sends it as an object on TNC 1, so the",
        " ground network sees the satellite users first.  Rows that were not heard from",
        " the satellite are still written to the second port, where they go nowhere.",
        "",
        " Your own station is never crosslinked, and rows heard on port 2 are sent on",
        " TNC 1 only while the UP switch is on (CONTROLS, Uplnks).",
        "",
        " This program REQUIRES two serial ports. ",
    },
};

}  // namespace

// Runs through all the pages with no way to leave early. The display mode is not touched and the
// last page stays on the screen, so the caller has to bring its own display back, as HelpMenu does
// with ReturnToDisplay.
void ShowLinkHelp(Vexo& vexo) {
  for (const auto& page : kLinkPages) {
    vexo.frame().ClearScreen();
    // Text starts on row 2, so the longest pages, with 19 strings, end on row 20. Nothing here
    // stops a longer page from running into the prompt row.
    int row = 2;
    for (const char* line : page) vexo.screen().PrintAt(row++, 1, line, 15);
    // The prompt row follows the height of the screen: with 25 text rows it is row 24, below the
    // longest page.
    const int ask_row = vexo.display().text_rows - 1;
    const std::string hit = "Hit ENTER to continue...";
    vexo.screen().PrintAt(ask_row, 28, hit, 14);
    // The input field starts one blank after the prompt: the 24 characters from column 28 end at
    // column 51, and 28 + 24 + 1 gives 53. The typed text is dropped, so the call serves purely as
    // a wait.
    vexo.platform().InputLine(ask_row, 28 + int(hit.size()) + 1, 14, 20);
  }
}

}  // namespace app
