// The configuration file: every lasting setting of the station in one text file of 51 lines in
// the station directory, "\CFIGtov2." followed by the extension of the run ("VXO" unless the
// command line or a save chooses another).
//
// Three kinds of lines: raw lines are a text read back whole; item lines hold comma-separated
// items, texts in double quotes and numbers in plain decimal form; line 8 is a number followed by
// a fixed text. The layout is the file's own and stays as older stations wrote it, with the items
// that only ride along (line 4's second text, line 13's middle number, the reserved zeros of
// line 19) read and written back unchanged.
//
// Reading is strict, line by line: a line that is missing, too long, holds control bytes, lacks
// an item or holds a number that is not one makes the whole file unusable, and the caller keeps
// the defaults and says which line failed. The file itself is never changed by reading.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "maps/geometry.h"

namespace files {

inline constexpr int kConfigLines = 51;
// The view presets stored in the file, in its order.
inline constexpr std::array<int, 4> kConfigPresets = {3, 5, 7, 9};

// Everything the file holds: the settings and what the station tables and the map view keep.
struct Configuration {
  core::Settings settings;
  std::string own_line;    // the own station line (P-LIST row 0), trailing blanks removed
  std::string own_status;  // the own status line (L-LIST row 0), trailing blanks removed
  maps::View view{0, 0, 8192};
  std::array<maps::View, 4> presets{};  // 3, 5, 7 and 9
};

// Where reading stopped: line 1..51 and what was wrong there; line 0 when all was well.
struct ConfigProblem {
  int line = 0;
  std::string what;
  explicit operator bool() const { return line != 0; }
};

// "\CFIGtov2." + extension: the DOS path of the file in the station directory.
std::string ConfigFilePath(std::string_view extension);
// True when a text may serve as an extension: one to three letters or digits.
bool IsConfigExtension(std::string_view extension);

// A number as the file writes it: the shortest decimal that reads back as the same single
// precision value, without exponent and without blanks ("5", "-0.25", "39.3").
std::string PlainNumber(float value);

// The 51 lines of a configuration.
std::vector<std::string> ConfigLines(const Configuration& config);
// Reads the lines into `config`, which holds the values in force before; on a problem `config`
// is left part-filled and must not be used. The corrections of reading are made here: a map
// list name that does not begin with "MAPLIST" becomes "MAPLIST.USA", and a datum offset of
// more than 10 minutes either way becomes 0.
ConfigProblem ReadConfigLines(const std::vector<std::string>& lines, Configuration& config);

class Env;
// Writes the configuration of extension `ext` without asking; false (said on screen) when it
// could not be written. The start-up view becomes the present view.
bool WriteConfiguration(Env& env, std::string_view ext);
// The configuration lines without what moves by itself (the stamps of the own lines, the
// view): equal fingerprints mean no setting changed.
std::string SettingsFingerprint(const std::vector<std::string>& lines);
// Whether the settings differ from those last loaded or saved.
bool SettingsChanged(Env& env);
// The settings in force now count as the saved ones (after a load, or defaults kept when the
// file could not be used, so that Quit does not push the user into writing over it).
void RememberLoadedSettings(Env& env);
// The ports a configuration file names, read without taking anything from it, so that start-up
// can check their names before it shows a page. `read` is false when there is no usable file.
struct ConfiguredPortNames {
  bool read = false;
  std::string tnc_port, second_port;
  bool tnc_present = false;
  bool second_used = false;  // link mode or a GPS on the second port: it is opened
};
ConfiguredPortNames PeekConfiguredPorts(Env& env);
// After the configuration is read or set up: the ports as configured, which a save writes even
// while the command line overrides them.
void RememberConfiguredPorts(Env& env);

}  // namespace files
