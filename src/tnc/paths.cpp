// Keeping TNC 1's UNPROTO path in step with the station's choice: the path entered by the
// user, the twelve named paths and the alternates drawn at random for a share of reports.
#include "tnc/paths.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "tnc/command.h"
#include "tnc/needs.h"
#include "tnc/tnc_commands.h"

namespace tnc {

namespace {

constexpr float kPathChangeSpacing_s = 5;  // a path change waits this long after a transmission
constexpr float kMaxAlternateShare = 50;

core::Frame& FrameOf(Env& env) { return env.frame(); }

}  // namespace

// The search starts at character 7 and takes the first VIA it meets. "UNPROTO BEACON VIA RELAY"
// has it at 16, so the result is " VIA RELAY". Upper case serves the search only; the path keeps
// the reply's own letters.
std::string PathFromReply(std::string_view reply, bool& too_long) {
  too_long = false;
  const int via = core::Instr(7, core::Upper(reply), "VIA");
  if (via < 13 || via > 21) return {};
  // Starting one character before VIA keeps the leading blank, the same form NamedPathText
  // returns, so either text can be appended straight to the UNPROTO command.
  std::string path(core::RTrim(core::Mid(reply, via - 1)));
  if (int(path.size()) > kMaxPathChars) {
    too_long = true;
    return {};
  }
  return path;
}

// Names compare with case, on two characters. Index 0 of the array is skipped, which leaves 0 free
// to mean "not found".
int FindNamedPath(const std::array<std::string, core::kNamedPaths + 1>& paths,
                  std::string_view name) {
  const std::string_view key = core::Left(name, 2);
  // Without this an empty name would match an empty entry.
  if (key.empty()) return 0;
  for (int i = 1; i <= core::kNamedPaths; ++i)
    if (core::Left(paths[size_t(i)], 2) == key) return i;
  return 0;
}

// Saving under a known name replaces that entry. Otherwise the search for a "*" entry runs from 12
// down, so with 5 and 9 free the new path goes to 9. With none free, entry 12 is overwritten.
int NamedPathSlot(const std::array<std::string, core::kNamedPaths + 1>& paths,
                  std::string_view entry) {
  if (int same = FindNamedPath(paths, entry)) return same;
  for (int i = core::kNamedPaths; i >= 1; --i)
    if (paths[size_t(i)] == "*") return i;
  return core::kNamedPaths;
}

// "AB VIA RELAY" gives " VIA RELAY", its leading blank kept; a free entry "*" gives an empty path.
std::string NamedPathText(std::string_view entry) {
  std::string path(core::RTrim(core::Mid(entry, 3)));
  // "NO VIA NONE": a path without digipeaters, not a digipeater called NONE.
  if (core::Upper(core::Trim(path)) == "VIA NONE") path.clear();
  return path;
}

// Alternates of 20, 10 and 0 leave 70. ChoosePath draws on entries 1 and up only, so this figure
// serves the path page and the stored entry 0.
float MainPathShare(const core::Settings& s) {
  float rest = 100;
  for (int i = 1; i < core::kAlternatePaths; ++i) rest -= s.alternate_paths[size_t(i)].percentage;
  return rest;
}

// Positions count from 1 and include the " VIA " in front, so a first digipeater starts at 6. In "
// VIA RELAY,GATE,WIDE" GATE is at 12 and earns a warning, while " VIA GATE,WIDE" does not. With
// dual ports the limit is 23, so " VIA RELAY,WIDE,GATE,WIDE", with GATE at 17, passes. One warning
// at most is returned, the first that applies.
PathWarning WarningFor(std::string_view path, bool hf_mode, bool dual_port) {
  const int gate = core::Instr(path, "GATE,");
  if (hf_mode) {
    if (core::Instr(path, "ECHO") > 0) return PathWarning::kHfEcho;
    if (gate >= 10) return PathWarning::kHfGate;
    return PathWarning::kNone;
  }
  if (gate >= (dual_port ? 23 : 10)) return PathWarning::kVhfGate;
  if (core::Instr(path, "WIDE,WIDE,WIDE") > 0) return PathWarning::kWideWideWide;
  return PathWarning::kNone;
}

void ReadPathBack(Env& env) {
  if (!TncPresent(env)) return;
  // Output already waiting would otherwise be read as the answer to the query below.
  DrainTnc(env);
  Command(env, Tnc::k1, "UN ");
  std::string reply = ReadReply(env);
  // Fewer than 8 characters cannot hold a path, since VIA counts from position 13 on; the next
  // reply is taken in its place.
  if (reply.size() < 8) reply = ReadReply(env);
  // A TNC that has not answered (yet) says nothing about its path: the one the station knows
  // stays, rather than being taken for an empty one.
  if (reply.empty()) return;
  bool too_long = false;
  std::string path = PathFromReply(reply, too_long);
  if (too_long) {
    // A garbled or overlong answer: keep the path the station knows rather than a cut one.
    FrameOf(env).Show(core::Region::kTop, "TNC path answer too long - path kept", 12);
    return;
  }
  // A reply that arrived but has no VIA in range stores an empty path here, meaning no
  // digipeaters.
  env.settings().digi_path = path;
}

// The TNC has to be in command mode for the UNPROTO query and the change, so Ctrl-C comes first
// and "conv" only after the second read-back. That read-back makes the settings follow what the
// TNC reports rather than what was typed. An empty answer normally changes nothing but still runs
// through these closing steps.
void ChangePath(Env& env) {
  core::Frame& frame = FrameOf(env);
  if (!TncPresent(env)) {
    frame.Show(core::Region::kTop, "No TNC attached: no path to change", 12);
    return;
  }
  CtrlC(env, Tnc::k1);
  frame.DrawControlPanel();
  ReadPathBack(env);
  frame.Show(core::Region::kSwitch, " Current digipeater path is" + env.settings().digi_path, 14);
  const std::string answer(core::Trim(frame.Ask("Enter a new path, or NONE")));
  const std::string unproto = UnprotoCommand(CurrentUnprotoRules(env, Tnc::k1));
  // In meteor scatter the path is sent without digipeaters whatever the user typed, even after an
  // empty answer.
  if (answer == "NONE" || env.state().meteor_scatter) {
    Command(env, Tnc::k1, unproto);
  } else if (!answer.empty()) {
    Command(env, Tnc::k1, unproto + " VIA " + answer);
  }
  env.Pause(0.2);
  // The TNC gets 3 ms more for each character typed, so 20 characters add 0.06 s.
  env.Pause(0.003 * double(answer.size()));
  ReadPathBack(env);
  env.Pause(0.02);
  Command(env, Tnc::k1, "conv");
  frame.DrawControlPanel();
  DrainTnc(env);
}

// With kOn the candidate is rebuilt from the station's path and the draws; with kOff the caller
// must have set it beforehand. The TNC is touched only when the candidate differs from the text
// last programmed.
void ChoosePath(Env& env, RandomChoice random) {
  core::Settings& s = env.settings();
  PathState& paths = env.paths();
  if (random == RandomChoice::kOn) {
    paths.candidate = s.digi_path;
    // Each alternate is drawn on its own; a later success replaces an earlier one, and only the
    // one chosen in the end is programmed.
    for (int i = 1; i < core::kAlternatePaths; ++i) {
      const core::AlternatePath& alt = s.alternate_paths[size_t(i)];
      // Drawn before the name is checked, so an unused alternate still takes one random number.
      const float r = env.Rnd();
      // A share of 25 needs a draw above 0.75; a share of 0 needs one above 1.
      if (alt.name.empty() || r <= 1 - alt.percentage / 100) continue;
      if (int entry = FindNamedPath(s.named_paths, alt.name))
        paths.candidate = NamedPathText(s.named_paths[size_t(entry)]);
    }
  }
  if (paths.candidate != paths.tnc_path && TncPresent(env)) {
    core::Frame& frame = FrameOf(env);
    const double waited_since = env.platform().Monotonic();
    // The second condition ends the wait after 5 s of monotonic time, even if the clock or the
    // stored transmit time jumps. After a transmission 2 s ago the wait is about 3 s.
    while (core::Since(env.Now(), env.needs().LastTransmitTime()) < kPathChangeSpacing_s &&
           env.platform().Monotonic() - waited_since < kPathChangeSpacing_s) {
      frame.Show(core::Region::kStatusCorner, "Pause, changing DIGI ", 9);
      env.platform().Sleep(0.1);
    }
    frame.Show(core::Region::kStatusCorner, "", 0);
    CtrlC(env, Tnc::k1);
    env.Pause(0.1);
    Command(env, Tnc::k1, UnprotoCommand(CurrentUnprotoRules(env, Tnc::k1)) + paths.candidate);
    env.Pause(0.005 * double(paths.candidate.size()));
    Command(env, Tnc::k1, "conv");
    // Set only after the command went out; without a TNC it stays as it was, so a later call tries
    // again.
    paths.tnc_path = paths.candidate;
    env.Pause(0.1);
    DrainTnc(env);
  }
  if (!env.display().doze) FrameOf(env).DrawSwitchLine();
}

bool SelectNamedPath(Env& env, std::string_view name) {
  const core::Settings& s = env.settings();
  const int entry = FindNamedPath(s.named_paths, name);
  if (entry == 0) return false;
  env.paths().candidate = NamedPathText(s.named_paths[size_t(entry)]);
  // kOff matters: kOn would overwrite the candidate just set with the station's path.
  ChoosePath(env, RandomChoice::kOff);
  return true;
}

void ListPaths(Env& env) {
  core::Frame& frame = FrameOf(env);
  const core::Settings& s = env.settings();
  platform::Screen& screen = env.screen();
  frame.ClearScreen();
  env.state().display_mode = core::DisplayMode::kDigipath;
  screen.PrintAt(2, 3, " DIGIPEATER PATHS SAVED ", 14);
  screen.PrintAt(2, 58, " AltPATH Usage (%) ", 14);
  for (int i = 1; i <= core::kNamedPaths; ++i) {
    const std::string& entry = s.named_paths[size_t(i)];
    const int row = 3 + i;
    // Cut at 55 characters, the entry ends in column 57, clear of the shares column.
    screen.PrintAt(row, 3, core::Left(entry, 55), 15);
    std::string shares;
    for (int a = 0; a < core::kAlternatePaths; ++a) {
      const core::AlternatePath& alt = s.alternate_paths[size_t(a)];
      if (alt.name.empty() || core::Left(entry, 2) != core::Left(alt.name, 2)) continue;
      // Several alternates may name the same path; their shares are then printed one after the
      // other.
      shares += core::NumText(a == 0 ? MainPathShare(s) : alt.percentage);
    }
    screen.PrintAt(row, 60, shares, 11);
  }
}

// Single letters are tried as commands first, in upper case only; any other answer is looked up as
// a path name.
void PathMenu(Env& env) {
  core::Frame& frame = FrameOf(env);
  core::Settings& s = env.settings();
  std::string menu = "Enter/List/Save/Del/Alt,";
  for (int i = 1; i <= core::kNamedPaths; ++i) {
    menu += " " + std::string(core::Left(s.named_paths[size_t(i)], 2));
    if (i < core::kNamedPaths) menu += ",";
  }
  const std::string answer(core::Trim(frame.Ask(menu)));
  if (answer.empty() || answer == "E") return;
  if (answer == "L") {
    ListPaths(env);
  } else if (answer == "S") {
    ListPaths(env);
    frame.Show(core::Region::kSwitch,
               " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)",
               14);
    const std::string entry(core::Trim(frame.Ask("Path NAME, VIA and DIGIs")));
    if (int(entry.size()) > core::kNamedPathWidth) {
      frame.Show(core::Region::kTop, "Path longer than 64 characters: not saved", 12);
    } else if (entry.size() > 4) {
      s.named_paths[size_t(NamedPathSlot(s.named_paths, entry))] = entry;
      ListPaths(env);
    }
  } else if (answer == "D") {
    ListPaths(env);
    const std::string name(core::Trim(frame.Ask(" Delete which TWO letter path name?")));
    const std::string_view key = core::Left(name, 2);
    if (!key.empty()) {
      // Runs through all entries rather than stopping at the first match, so duplicates go too.
      // "*" is the mark NamedPathSlot looks for as free.
      for (int i = 1; i <= core::kNamedPaths; ++i)
        if (core::Left(s.named_paths[size_t(i)], 2) == key) s.named_paths[size_t(i)] = "*";
    }
    ListPaths(env);
  } else if (answer == "A") {
    ListPaths(env);
    for (int i = 1; i < core::kAlternatePaths; ++i) {
      core::AlternatePath& alt = s.alternate_paths[size_t(i)];
      const std::string name(core::Left(
          core::Trim(frame.Ask("Enter up to 3 two character Alt paths (Hit ENTER when done)")), 2));
      if (name.empty()) {
        // An empty name ends the entry and clears this alternate and those after it, so old ones
        // do not stay in the draw.
        for (int j = i; j < core::kAlternatePaths; ++j) s.alternate_paths[size_t(j)] = {};
        break;
      }
      alt.name = name;
      float share = 0;
      std::string typed;
      frame.Prompt(typed, share, "Enter PERCENTAGE for " + name + " Path");
      // A typed 80 is stored as 50, a negative share as 0.
      alt.percentage = std::clamp(share, 0.0f, kMaxAlternateShare);
    }
    // Computed after the loop because it depends on the final shares of the other entries.
    s.alternate_paths[0].percentage = MainPathShare(s);
    ListPaths(env);
  } else if (SelectNamedPath(env, answer)) {
    // ListPaths prints the main share beside the entry that bears this name.
    s.alternate_paths[0].name = std::string(core::Left(answer, 2));
    s.digi_path = env.paths().tnc_path;
  } else {
    frame.Show(core::Region::kBottom,
               "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.", 12);
  }
}

PathWarning ShowPathWarnings(Env& env) {
  if (env.display().doze) return PathWarning::kNone;
  const core::Settings& s = env.settings();
  const PathWarning warning = WarningFor(s.digi_path, s.hf_mode, s.dual_port_kind != 0);
  // Unused lines stay null and are skipped when printing, as with the two-line HF GATE text.
  const char* lines[3] = {nullptr, nullptr, nullptr};
  switch (warning) {
    case PathWarning::kNone:
      return warning;
    case PathWarning::kHfEcho:
      lines[0] = " You have ECHO in your HF path!  Every packet from ";
      lines[1] = " your station  will be  REPEATED by  ALL  stations ";
      lines[2] = " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ";
      break;
    case PathWarning::kHfGate:
      lines[0] = " Do you really need to digipeat on HF?.  This cuts ";
      lines[1] = " this very  precious  channel  capacity  in  HALF! ";
      break;
    case PathWarning::kVhfGate:
      lines[0] = " You have GATE in your VHF path!  This is bad!  HF ";
      lines[1] = " is 4 times slower and there are 200 TIMES more of ";
      lines[2] = " YOU. This will totally kill the HF net nationwide ";
      break;
    case PathWarning::kWideWideWide:
      lines[0] = " Please do not do W,W,W  unless it is very urgent! ";
      lines[1] = " You could be reducing chanel capacity by a factor ";
      lines[2] = " of 27 TIMES! If there are 3 or more W digis here. ";
      break;
  }
  const int h = env.display().char_height;
  // Text rows 7 to 9 cover 6 to 9 character heights, so the box leaves half a row above and below.
  env.screen().FillBox(120, int(5.5 * h), 540, int(9.5 * h), 12);
  for (int i = 0; i < 3; ++i)
    if (lines[i]) env.screen().PrintAt(7 + i, 17, lines[i], 15);
  FrameOf(env).Alert(core::AlertKind::kNotice);
  return warning;
}

}  // namespace tnc
