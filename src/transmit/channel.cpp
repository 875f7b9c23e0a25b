// What the station learns of the shared channel and the timed bursts of meteor scatter and
// autospace: the channel-load figure every 15 s, the quick status beat a space digipeater
// sets, and the slot transmissions of a station working meteor scatter.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/alerts.h"
#include "core/basic.h"
#include "core/frame.h"
#include "tnc/command.h"
#include "tnc/receiver.h"
#include "transmit/commands.h"
#include "transmit/needs.h"
#include "transmit/scheduler.h"

namespace transmit {

namespace {

constexpr float kLoadWindow_s = 600;  // an older sample says nothing of the channel now
constexpr long kLoadShown = 30;       // a load below this is not worth a notice
constexpr int kLoadColumn = 56, kLoadWidth = 24, kLoadBoxLeft = 440;
constexpr int kMessageTextColumn = 14;

}  // namespace

void ChannelLoadSample(Env& env) {
  Scheduler& sched = env.scheduler();
  tnc::Receiver& rx = env.tnc().receiver();
  const float elapsed = env.Now() - sched.channel_load_time;
  if (elapsed < kLoadWindow_s) {
    const ChannelLoad load = ChannelLoadOf(rx.packet_counter, elapsed);
    if (load.percent > kLoadShown && !env.display().doze) {
      const std::string text = " Channel Load is at" + core::NumText(double(load.percent)) + "%   ";
      const core::FramePositions& p = env.frame().positions();
      env.screen().PrintAt(p.rows, kLoadColumn, core::Left(text, kLoadWidth), load.colour);
      env.screen().Box(kLoadBoxLeft, p.r1, 639, p.bottom, load.colour);
    }
  }
  sched.channel_load_time = env.Now();
  rx.packet_counter = 0;
}

void AutospaceStep(Env& env) {
  Scheduler& sched = env.scheduler();
  const float now = env.Now();
  if (sched.space_lock_time == 0 && env.state().autospace && now > 10 &&
      core::Since(now, sched.space_digi_heard_time) < 9) {
    sched.space_digi_heard_time = 0;
    env.settings().status_interval_s = 4;
    sched.status_due_time = now + 15 * env.Rnd();
  } else if (now > 600 && sched.space_lock_time != 0 &&
             core::Since(now, sched.space_lock_time) > 600) {
    sched.space_lock_time = 0;
  }
}

void MeteorScatterSetUp(Env& env) {
  Scheduler& sched = env.scheduler();
  std::string answer;
  float value = float(sched.xmt_duty_cycle);
  env.frame().Prompt(answer, value, "Meteor scatter XMT duty cycle in percent (0 to 99)");
  sched.xmt_duty_cycle = std::clamp(int(value), 0, 99);
  answer.clear();
  value = float(sched.transmit_sector);
  env.frame().Prompt(answer, value, "Transmit sector 1-NE, 2-SE, 3-SW, 4-NW");
  sched.transmit_sector = std::clamp(int(value), 1, 4);
}

void MeteorScatterSlot(Env& env) {
  if (!env.state().meteor_scatter || !env.settings().xmt) return;
  Scheduler& sched = env.scheduler();
  if (MeteorSlot(env.Now()) != sched.transmit_sector) return;
  if (core::IntFloor(double(env.Rnd() * MeteorChanceDivisor(sched.xmt_duty_cycle))) != 0) return;
  if (!env.display().doze) env.screen().PrintAt(2, 54, " TRANSMITTING MSCATTER", 14);
  env.frame().Alert(core::AlertKind::kBeep);
  std::string text = BracketStatusText(env);
  if (env.needs().OutgoingCount() == 1) {
    const std::string line = env.needs().OutgoingLine(1);
    const std::string_view rest = core::Mid(line, kMessageTextColumn);
    text = std::string(core::Left(rest, int(rest.size()) - 2));
  }
  const int count = MeteorBurstCount(sched.xmt_duty_cycle);
  for (int i = 0; i < count; ++i) tnc::Command(env.tnc(), tnc::Tnc::k1, text);
  env.Trace("meteor burst " + core::NumText(count) + " " + text);
  // A burst is a transmission like any other: path changes keep their distance from it.
  sched.last_transmit_time = env.Now();
}

}  // namespace transmit
