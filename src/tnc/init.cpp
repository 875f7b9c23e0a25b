// Bringing both TNCs into converse mode with their monitor output flowing, at start-up and
// whenever the band or the TNC kind changes.
#include <string>

#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"
#include "maps/map_view.h"
#include "tnc/command.h"
#include "tnc/needs.h"
#include "tnc/paths.h"
#include "tnc/tnc_commands.h"
#include "tnc/user_file.h"

namespace tnc {

namespace {

constexpr int kKam = 1;    // dual-port kind: Kantronics KAM
constexpr int kPk900 = 2;  // dual-port kind: AEA PK-900/PK-2232
constexpr double kCommandModeSettle_s = 1.2;

std::string_view InitFileName(const core::Settings& s) {
  return s.tnc_type == core::TncType::kAea ? "SYSTEM\\initAEA.tnc" : "SYSTEM\\initTAPR.tnc";
}

void ThreeCtrlC(Env& env, Tnc tnc) {
  for (int i = 0; i < 3; ++i) CtrlC(env, tnc);
  env.Pause(kCommandModeSettle_s);
}

// The radio port, speed and frame settings of the band in use.
void BandCommands(Env& env) {
  const core::Settings& s = env.settings();
  const bool aea = s.tnc_type == core::TncType::kAea;
  if (s.hf_mode) {
    if (s.dual_port_kind == kKam) {
      Command(env, Tnc::k1, "~a");
    } else if (s.dual_port_kind == kPk900) {
      Command(env, Tnc::k1, "|0");
    } else if (aea) {
      Command(env, Tnc::k1, "HBAUD 300");
      Command(env, Tnc::k1, "VHF off");
    }
    Command(env, Tnc::k1, "MAX 1");
    Command(env, Tnc::k1, "AX25 off");
  } else {
    if (s.dual_port_kind != 0) Command(env, Tnc::k1, "|A");
    if (s.dual_port_kind != kPk900 && aea) {
      Command(env, Tnc::k1, "HBAUD 1200");
      Command(env, Tnc::k1, "VHF on");
    }
  }
}

std::string AliasCommand(const core::Settings& s) {
  if (s.dual_port_kind != 0) return "MYA " + s.hf_alias + "/" + s.vhf_alias;
  return "MYA " + s.alias();
}

void InitTnc1(Env& env, const FileCommands& file) {
  core::Settings& s = env.settings();
  core::Frame& frame = env.frame();
  frame.Show(core::Region::kStatusCorner, "* Initializing TNC1 *", 14);
  const UnprotoRules rules = CurrentUnprotoRules(env, Tnc::k1);
  if (rules.grid && !rules.locator.empty() && rules.queued_message.empty()) {
    env.screen().PrintAt(4, 2, "GS " + rules.locator, 14);
    // The grid lines go over the map when it is on screen.
    if (env.state().display_mode == core::DisplayMode::kMap) env.map_view().GridLines();
  }
  ThreeCtrlC(env, Tnc::k1);
  for (const std::string& line : file.commands) Command(env, Tnc::k1, line);
  Command(env, Tnc::k1, UnprotoCommand(rules) + env.paths().tnc_path);
  Command(env, Tnc::k1, "MYCALL " + std::string(core::RTrim(s.own_call)));
  BandCommands(env);
  if (env.state().meteor_scatter) Command(env, Tnc::k1, "FULL ON");
  Command(env, Tnc::k1, AliasCommand(s));
  Command(env, Tnc::k1, "conv");
  frame.Show(core::Region::kStatusCorner, "", 0);
  env.needs().SetLastTransmitTime(env.Now() - 3.5f);
}

void InitTnc2(Env& env, const FileCommands& file) {
  core::Frame& frame = env.frame();
  frame.Show(core::Region::kStatusCorner, "* Initializing TNC2 *", 14);
  ThreeCtrlC(env, Tnc::k2);
  for (const std::string& line : file.commands) Command(env, Tnc::k2, line);
  Command(env, Tnc::k2, UnprotoCommand(CurrentUnprotoRules(env, Tnc::k2)) + env.paths().tnc_path);
  Command(env, Tnc::k2, "MYCALL " + std::string(core::RTrim(env.settings().own_call)));
  Command(env, Tnc::k2, "conv");
  frame.Show(core::Region::kStatusCorner, "", 0);
}

}  // namespace

void InitTncs(Env& env) {
  const bool tnc1 = TncPresent(env);
  const bool tnc2 = SecondTncPresent(env);
  if (!tnc1) {
    // A station that only listens to a feed or looks at maps starts all the same; it says why
    // none of its reports will go out.
    env.frame().Show(core::Region::kTop, "No TNC attached: nothing is sent", 12);
  }
  if (tnc1 || tnc2) {
    // A missing init file is reported and the TNC keeps its own settings; the rest of the
    // set-up still goes out.
    const FileCommands file = ReadCommandFile(env, InitFileName(env.settings()));
    if (tnc1) InitTnc1(env, file);
    if (tnc2) InitTnc2(env, file);
  }
  env.errors().current_file_name = "finish inittnc";
}

}  // namespace tnc
