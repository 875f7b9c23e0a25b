// Where the delivered data (SYSTEM, README, MAPLISTS, MAPS, POS, demo) is found, and the few
// facts about the machine that the program shows.
#pragma once

#include <string>

namespace platform {

// share/vexo beside an installed program, else the source tree's data/ when running from the
// build tree, else the configured install location.
std::string FindDataDir();

// Make a directory (and its parents); false when it cannot be made.
bool MakeDirectories(const std::string& path);

// The station directory named on the command line: made when only its last part is missing, so
// that a mistyped path does not leave a tree of new directories behind. "" when it is there or
// was made, else why not ("no directory /x/y to make z in").
std::string MakeStationDirectory(const std::string& path);

// True when a directory exists at the path.
bool IsDirectory(const std::string& path);

// A new, empty directory of its own under the system's temporary directory, its name beginning
// with `prefix`; empty when none can be made.
std::string MakeTemporaryDirectory(const std::string& prefix);
// Remove a directory and everything in it; false when something stays.
bool RemoveDirectoryTree(const std::string& path);

// Free memory in megabytes: free RAM, and free RAM with the buffers the system would give back
// (both 0 when the system does not say).
struct FreeMemory {
  long free_mb = 0;
  long with_buffers_mb = 0;
};
FreeMemory FreeMemoryFigures();

}  // namespace platform
