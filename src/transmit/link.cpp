// Link mode: one P-LIST row every link period crosses to the other network as an object. Rows
// heard on the second port go out on TNC 1, all others to TNC 2; in PACSAT mode the rows heard
// from the satellite go first.
#include "core/basic.h"
#include "core/frame.h"
#include "stations/database.h"
#include "tnc/command.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace transmit {

namespace {

constexpr char kHeardOnSecondPort = '2';

char BandHeard(const Env& env, int row) {
  return env.db().position_line(row).At(stations::position::kFlag.column);
}

}  // namespace

void LinkStep(Env& env) {
  Scheduler& sched = env.scheduler();
  // A network feed on the second port is no second radio network: nothing heard on either
  // side crosses to the other under the own call.
  if (tnc::NetFeedOnSecondPort(env.tnc())) {
    sched.link_time = env.Now();
    return;
  }
  const int count = env.db().station_count();
  // 1. The own row (row 0) never crosses: the cursor runs over rows 1..count.
  int cursor = sched.link_cursor + 1;
  if (cursor < 1 || cursor > count) cursor = 1;
  sched.link_cursor = cursor;
  if (count > 0) {
    // 3.
    if (env.settings().pacsat_mode) {
      for (int row = cursor; row <= count; ++row) {
        if (BandHeard(env, row) == kHeardOnSecondPort) {
          sched.link_cursor = cursor = row;
          break;
        }
      }
    }
    if (BandHeard(env, cursor) == kHeardOnSecondPort) {
      // 4. The object schedule of the row stays as it is.
      if (env.settings().up) TransmitObject(env, cursor);
    } else {
      // 5. Straight to the other network, unannounced.
      tnc::Command(env.tnc(), tnc::Tnc::k2, ObjectText(env, cursor));
    }
  }
  // 6.
  sched.link_time = env.Now();
}

void ModesLink(Env& env) {
  core::Settings& s = env.settings();
  s.link_mode = !s.link_mode;
  if (!s.link_mode) {
    s.pacsat_mode = false;
    return;
  }
  std::string answer;
  float period = s.link_period_s;
  env.frame().Prompt(answer, period, "Enter LINK period");
  // A period of no time would crosslink on every pass.
  if (!answer.empty() && period > 0) s.link_period_s = period;
}

void ModesPacsat(Env& env) {
  core::Settings& s = env.settings();
  s.pacsat_mode = !s.pacsat_mode;
  s.link_mode = s.pacsat_mode;
}

}  // namespace transmit
