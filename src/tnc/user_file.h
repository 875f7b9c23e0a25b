// The TNC command files a user edits (the init files and the restore file): every line that
// does not start with "*" is a command. What such a file may hold is bounded here, so that a
// damaged file cannot send binary bytes to the TNC or keep the station busy for long.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tnc/env.h"

namespace tnc {

// A command line longer than this is not sent (a TNC-2 takes at most 128 characters a line).
constexpr size_t kMaxFileCommandChars = 128;
// At most this many commands are sent from one file.
constexpr size_t kMaxFileCommands = 200;

struct FileCommands {
  bool found = false;
  std::vector<std::string> commands;  // the lines to send, in order
  int skipped = 0;                    // lines left out: binary bytes, too long, past the limit
};

// The commands of one file's lines: comment lines ("*") and empty lines are passed over; a line
// with bytes below the blank (other than a tab, which becomes a blank) or DEL, or longer than
// kMaxFileCommandChars, is skipped and counted.
FileCommands CommandsOfLines(const std::vector<std::string>& lines);

// Read a station file ("SYSTEM\initTAPR.tnc"). A missing file is reported through the error
// handler ("-NotFound") unless `quiet`, and gives no commands.
FileCommands ReadCommandFile(Env& env, std::string_view dos_path, bool quiet = false);

}  // namespace tnc
