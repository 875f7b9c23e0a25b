// Where the delivered data (SYSTEM, README, MAPLISTS, MAPS, POS, demo) is found.
#pragma once

#include <string>

namespace platform {

// share/vexo beside an installed program, else the source tree's data/ when running from the
// build tree, else the configured install location.
std::string FindDataDir();

// Make a directory (and its parents); false when it cannot be made.
bool MakeDirectories(const std::string& path);

// True when a directory exists at the path.
bool IsDirectory(const std::string& path);

}  // namespace platform
