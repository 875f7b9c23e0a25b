// Settings and state with coded values. A setting's enumerators carry the numbers the
// configuration file stores for them, so a value read from or written to the file needs only a
// cast; the display mode is named by its ToString. Nothing compares bare numbers or strings.
#pragma once

#include <string_view>

namespace core {

// The kind of TNC on the TNC port; the AEA kind and the PICO kind need their own handling.
enum class TncType : int {
  kAea = -1,
  kOther = 0,  // TNC-2 compatible
  kPico = 9,
};
std::string_view ToString(TncType type);

// The direction-finding receiver attached to the DF port.
enum class DfUnit : int {
  kNone = 0,
  kDfsp = 55,
  kDfJr = 66,
};
std::string_view ToString(DfUnit unit);

// The station's part in master/slave working: the master saves the periodic backup, the slave
// transmits no answers.
enum class MasterSlave : int {
  kSlave = -1,
  kNeither = 0,
  kMaster = 1,
};
std::string_view ToString(MasterSlave role);

// What the screen shows now: the map, one of the list pages, a help page or something else.
// ToString gives the short name each is known by.
enum class DisplayMode {
  kOther,     // none of the pages below (start-up, text screens, map files)
  kMap,       // the map
  kPosits,    // the positions page
  kLsl,       // the latest-status page
  kLsh,       // the heard-per-hour page
  kLsd,       // the heard-direct page
  kAll,       // the chronological page of new status, messages and bulletins
  kMsgs,      // the messages page
  kBltns,     // the bulletins page
  kMail,      // the traffic page of messages between other stations
  kView,      // the VIEW page of raw packets
  kTlm,       // the telemetry page
  kSats,      // the satellite page
  kSyms,      // the symbol table
  kHelp,      // the main help
  kHelpNew,   // the new-user help
  kDigipath,  // the saved digipeater paths
  kDoz,       // dozing: the display is blanked
};
std::string_view ToString(DisplayMode mode);
// The list and message pages draw their header frame over the first two text rows: the notices
// of the top rows are shown there without the rectangles that would cross it.
bool PageHeaderShown(DisplayMode mode);

}  // namespace core
