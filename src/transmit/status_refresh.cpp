// The status refresh: the small displays at the top of the screen that tell when the station
// speaks next, the clock, the list-page header time, the mode the station is in, and the check
// that a packet sent over a gateway path was heard digipeated.
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "decode/decoder.h"
#include "tnc/command.h"
#include "tnc/paths.h"
#include "transmit/commands.h"
#include "transmit/needs.h"
#include "transmit/scheduler.h"

namespace transmit {

namespace {

constexpr int kXmtOnColour = 12, kXmtOffColour = 13;
// The digipeat check waits this long after a transmission, and an own frame heard this long
// before counts as heard digipeated.
constexpr float kDigipeatWait_s = 13, kDigipeatHeard_s = 23;
// Moving the last transmit time this far ahead makes the check run once per transmission.
constexpr float kCheckDone_s = 3600;

void Countdowns(Env& env, int colour) {
  Scheduler& sched = env.scheduler();
  platform::Screen& screen = env.screen();
  const float now = env.Now();
  // Both labels are six characters long, so the 15 blanks cover columns 66 to 80 and wipe old text
  // before the countdowns are printed there.
  screen.PrintAt(1, 60, (env.settings().xmt ? " ToGo:" : " OFF! ") + std::string(15, ' '), colour);
  std::string line = "S" + CountdownText(sched.status_due_time, now);
  line += " P" + CountdownText(sched.position_due_time, now);
  // Four blanks stand in for " O" and a two-character countdown, which keeps the message countdown
  // in its column.
  line += sched.objects_scheduled ? " O" + CountdownText(sched.earliest_object_due, now)
                                  : std::string(4, ' ');
  line += env.needs().OutgoingCount() > 0 && env.needs().MessagePending()
              ? " M" + CountdownText(env.needs().NextMessageDue(), now)
              : std::string(4, ' ');
  screen.PrintAt(1, 66, line, colour);
}

void DigipeatCheck(Env& env) {
  Scheduler& sched = env.scheduler();
  const float now = env.Now();
  // A plain difference: the check moved the time an hour ahead to say it is done.
  if (!(now - sched.last_transmit_time > kDigipeatWait_s)) return;
  const std::string& path = env.tnc().paths().tnc_path;
  if (!tnc::TncPresent(env.tnc()) || !env.settings().xmt || path.size() <= 7 ||
      core::Mid(path, 6, 4) != "GATE")
    return;
  sched.last_transmit_time = now + kCheckDone_s;
  const float heard = env.decode().decoder().own_frame_heard_time();
  if (core::Since(now, heard) > kDigipeatHeard_s && !env.state().meteor_scatter) {
    const int rows = env.display().text_rows, h = env.display().char_height;
    env.screen().PrintAt(rows, 1, " VEXO did not see a DIGIpeat of your last packet...  ", 12);
    env.screen().Box(1, h * (rows - 1), 408, h * rows - 1, 12);
  }
}

ModeInputs CurrentModes(Env& env) {
  const core::Settings& s = env.settings();
  const core::State& st = env.state();
  ModeInputs in;
  in.print_selection = s.print_selection;
  in.link = s.link_mode;
  in.pacsat = s.pacsat_mode;
  in.special = st.special_mode;
  in.slave = s.master_slave == core::MasterSlave::kSlave;
  in.master = s.master_slave == core::MasterSlave::kMaster;
  in.nmea_log = env.needs().NmeaLogOpen();
  in.space = s.space_mode;
  in.space_lock = env.scheduler().space_lock_time != 0;
  in.autospace = st.autospace;
  in.grid = s.grid_in_to;
  in.unproto_command = tnc::UnprotoCommand(tnc::CurrentUnprotoRules(env.tnc(), tnc::Tnc::k1));
  // Trimmed, so a destination of blanks alone counts as empty and leaves the label as it is.
  in.altnet = std::string(core::Trim(s.altnet_destination));
  in.meteor_scatter = st.meteor_scatter;
  in.transmit_sector = env.scheduler().transmit_sector;
  in.duty_cycle = env.scheduler().xmt_duty_cycle;
  const long second = core::IntFloor(std::fmod(double(env.Now()), 60.0));
  in.clock_seconds = core::ZeroPad(second, 2);
  return in;
}

}  // namespace

ModeSummary ModeSummaryOf(const ModeInputs& in) {
  ModeSummary m{" Mode is set to  ", ""};
  if (in.print_selection != 0) {
    m.prefix = "PRINT";
    constexpr struct {
      int bit;
      const char* name;
    } kPrinted[] = {{core::print::kBulletins, " Blns"}, {core::print::kMessages, ",Msgs"},
                    {core::print::kObjects, ",Obj"},    {core::print::kStatus, ",Sta"},
                    {core::print::kTraffic, ",Trf"},    {core::print::kWeather, ",Wx"},
                    {core::print::kPositions, ",Pos"}};
    for (const auto& p : kPrinted)
      if (in.print_selection & p.bit) m.text += p.name;
  }
  if (in.link) m.text = "LINK    ";
  if (in.pacsat) m.text = "PACSAT  ";
  if (in.special) m.text = "SPECIAL ";
  if (in.slave) m.text = "SLAVE   ";
  if (in.master) m.text = "MASTER  ";
  if (in.nmea_log) m.text = "NMEA LOG";
  if (in.space) m.text = "SPACE   ";
  if (in.space && in.space_lock) m.text = "SUCCESS ";
  if (in.autospace && !in.space_lock) m.text = "AUTO!   ";
  if (in.grid) m.text = "GS=" + std::string(core::Right(in.unproto_command, 6));
  if (!in.altnet.empty()) m.text = in.altnet;
  if (in.meteor_scatter) {
    m.prefix = "MScat Sectr" + core::NumText(in.transmit_sector) + core::NumText(in.duty_cycle) +
               "% Secs ";
    m.text = in.clock_seconds;
  }
  return m;
}

void StatusRefresh(Env& env) {
  core::State& st = env.state();
  core::Display& dsp = env.display();
  if (dsp.doze) return;
  Scheduler& sched = env.scheduler();
  const bool tnc_present = tnc::TncPresent(env.tnc());
  const int colour = env.settings().xmt ? kXmtOnColour : kXmtOffColour;
  // 1.
  if (tnc_present) {
    Countdowns(env, colour);
    if (sched.one_shot_repeat > 0) {
      Send(env, 1, sched.one_shot_packet);
      --sched.one_shot_repeat;
    }
  }
  // 2.
  platform::Screen& screen = env.screen();
  screen.PrintAt(
      1, 52,
      "At " + std::string(core::Mid(st.local_stamp, 3, 4)) + (env.settings().clock_utc ? "z" : " "),
      15);
  // Without a TNC the corner has nothing of its own to show: it is cleared, so that no part of
  // a notice printed across it (the map's drawing notice) stays beside the clock.
  if (tnc_present)
    screen.Box(404, 0, 639, dsp.char_height, colour);
  else
    env.frame().Show(core::Region::kStatusCorner, "", 0);
  // 3.
  if (st.display_mode == core::DisplayMode::kPosits) screen.PrintAt(4, 12, st.utc_stamp, 14);
  if (st.display_mode == core::DisplayMode::kLsl) screen.PrintAt(4, 19, st.utc_stamp, 14);
  // 4.
  if (env.settings().street_atlas) env.frame().Show(core::Region::kTop, "", 0);
  if (env.needs().TimeLockRequested())
    env.frame().Show(core::Region::kTop, "WAITING FOR NEXT GPS TIME...", 10);
  // 5.
  DigipeatCheck(env);
  // 6. On the map; a list page's header holds that corner of the screen.
  const ModeSummary mode = ModeSummaryOf(CurrentModes(env));
  if (!mode.text.empty() && !core::PageHeaderShown(st.display_mode))
    env.frame().Show(core::Region::kUpperRight, mode.prefix + mode.text, 14);
}

}  // namespace transmit
