// The main loop: one pass services the periodic work when it is due, the held-back own fix,
// both serial ports and at most one key, then gives the time back to the system. Every timer
// compares absolute differences, so the clock falling back at midnight makes them due at once.
#include <cmath>
#include <cstdlib>

#include "app/receive.h"
#include "app/vexo.h"
#include "app/wiring.h"
#include "core/basic.h"
#include "core/clock_strings.h"
#include "core/frame.h"
#include "decode/commands.h"
#include "features/commands.h"
#include "features/features.h"
#include "files/commands.h"
#include "files/logs.h"
#include "files/persistence.h"
#include "gps/commands.h"
#include "gps/own_position.h"
#include "lists/commands.h"
#include "lists/pages.h"
#include "lists/station_commands.h"
#include "maps/commands.h"
#include "messages/delivery.h"
#include "messages/store.h"
#include "stations/database.h"
#include "symbols/symbols.h"
#include "tnc/receiver.h"
#include "tnc/tnc_commands.h"
#include "transmit/commands.h"
#include "transmit/scheduler.h"

namespace app {

namespace {

// Gaps of the loop's timers, in seconds.
constexpr float kPeriodicGap = 4.5f;
constexpr float kPendingFixDelay = 2.3f;
constexpr float kNetMinimizedBase = 400;
constexpr float kFixPendingTimeout = 9;
constexpr float kScreenSaverDelay = 300;
constexpr float kChannelLoadPeriod = 15;
constexpr float kFadeRestore = 9999;
constexpr float kBulletinReminderGap = 10;
// Bytes that must be waiting before a port is read: a few stray bytes wait for the rest of the
// line.
constexpr size_t kPortThreshold = 5;
// The idle wait at the end of a pass: short enough for the periodic timing, long enough to
// leave the processor alone.
constexpr double kIdleSeconds = 0.05;
// After a pass with nothing to do, the wait may last this long while no port needs looking at:
// keys and port descriptors end it at once, and the timers above are seconds apart.
constexpr double kQuietIdleSeconds = 0.5;

}  // namespace

void Vexo::MainLoopPass() {
  // 1. The periodic pass.
  if (core::Since(Now(), loop().periodic_due) > kPeriodicGap) PeriodicPass();

  // 2. An own fix held back by the GPS decoder.
  gps::OwnPosition& fix = own_position();
  if (fix.pending_gps_time != 0 && core::Since(Now(), fix.pending_gps_time) > kPendingFixDelay) {
    MergePendingFix(*this, PendingFix::kTimedOut);
  }

  // 3. The serial ports, each only when more than a few bytes wait or a line is due without
  // more: complete lines a pass left behind (a receive pass lasts kReceiveSliceSeconds at
  // most), or a fragment whose 1 s is up.
  bool busy = false;
  if (platform().port(1).BytesWaiting() > kPortThreshold || ReceiveHeld(*this, 1)) {
    Receive(*this, 1);
    busy = true;
  }
  if (platform().port(2).BytesWaiting() > kPortThreshold || ReceiveHeld(*this, 2)) {
    errors().current_file_name = "more2";
    Receive(*this, 2);
    busy = true;
  }

  // 4. No key yet on this pass (an error report shows the key being dispatched); then the
  // mouse, turned into a key by the map view.
  errors().key.clear();
  platform::Key key;
  if (loop().mouse_present) {
    key = maps::MouseKey(*this);
    if (key == "c") {
      key.clear();
      platform().front_end().SetPointer(320, display().vertical_centre);
    }
  }

  // 5. The keyboard; a key pushed back by a command comes first and leaves the keyboard for the
  // next pass.
  if (!state().pushed_key.empty()) {
    key = state().pushed_key;
    state().pushed_key.clear();
  } else if (key.empty()) {
    key = platform().InKey();
  }
  if (!key.empty()) {
    if (key.size() == 1) key = core::Upper(key);
    errors().key = key;
    state().last_command = key;
    Trace("key " + platform::KeyName(key));
    Dispatch(key);
    AfterKey();
    // A line entered or erased asks for the messages' send pass.
    SendWaitingMessages(*this);
    busy = true;
  }

  // 6. The rest of the time slice goes back to the system.
  if (busy) {
    platform().Idle(kIdleSeconds);
  } else {
    platform().IdleQuietly(kIdleSeconds, kQuietIdleSeconds);
  }
}

void Vexo::AfterKey() {
  core::State& st = state();
  core::Display& dsp = display();
  // 1.
  loop_.last_key_time = Now();
  // 2.
  if (dsp.doze) {
    platform().screen().PrintAt(1, 60, " SCREEN is DOZing...", 14);
    st.display_mode = core::DisplayMode::kDoz;
  }
  // 3. Hooks and overlays belong to the map.
  if (st.display_mode != core::DisplayMode::kMap) {
    db().set_hooked_station(-1);
    maps::ResetOverlays(*this);
  }
  // 4.
  if (st.display_mode == core::DisplayMode::kView) decode::RedrawViewColours(*this);
  // 5.
  if (st.game_mode) {
    frame().Show(
        core::Region::kUpperRight,
        "My Move #" + core::NumText(features().my_move) + "    His #" + core::NumText(st.his_move),
        14);
  }
  // 6. Reminders that must not be missed.
  messages::Store& store = message_store();
  if ((store.new_bulletin || st.net_minimized_time != 0) &&
      core::Since(Now(), store.bulletin_reminder_time) > kBulletinReminderGap) {
    frame().Show(core::Region::kTop, "NEW BULLETIN! CK B-PAGE", 13);
    if (st.net_minimized_time != 0)
      frame().Show(core::Region::kTop, "NET MINIMIZED!  Overide with C-X)", 14);
    frame().Alert(core::AlertKind::kReminder);
    store.bulletin_reminder_time = Now();
  }
  // 7.
  st.last_command.clear();
}

void Vexo::PeriodicPass() {
  core::State& st = state();
  // 1. Next due time, clock strings, a fresh random sequence.
  const float now = Now();
  loop_.periodic_due = now + Rnd();
  RefreshClockStrings();
  Randomize(uint32_t(now * 100.0f) + 1);
  ++loop_.periodic_passes;
  Trace("periodic " + st.utc_stamp);

  // 2. The net-minimise command wears off.
  if (st.net_minimized_time != 0 &&
      core::Since(now, st.net_minimized_time) > kNetMinimizedBase + float(db().current_row())) {
    st.net_minimized_time = 0;
    settings().xmt = true;
  }
  // 3. A held-back fix goes stale when nothing is heard.
  if (core::Since(now, receiver().last_receive_time) > kFixPendingTimeout)
    own_position().fix_pending = false;

  // 4. The periodic backup.
  if (!settings().backup_dir.empty() &&
      core::Since(now, persistence().backup_save_time) > settings().backup_period_s) {
    persistence().backup_save_time = now;
    errors().current_file_name = settings().backup_dir + "VEXO.DAT";
    if (settings().master_slave == core::MasterSlave::kMaster) files::SavePeriodicBackup(*this);
  }
  // 5. Link mode.
  transmit::Scheduler& sched = scheduler();
  if (settings().link_mode && core::Since(now, sched.link_time) > settings().link_period_s)
    transmit::LinkStep(*this);
  // 6. The hourly tick of the heard counts.
  lists::HourTickIfDue(*this);
  // 7. The alarm station.
  if (db().alarm_row() != -1) {
    frame().Alert(core::AlertKind::kAlarm);
    if (db().alarm_row() != alarm_shown_row_) {
      alarm_shown_row_ = db().alarm_row();
      lists::ShowAlarmStation(*this);
    }
  } else {
    alarm_shown_row_ = -1;
  }
  // 8. The screen saver.
  if (settings().screen_saver && !display().doze &&
      core::Since(now, loop_.last_key_time) > kScreenSaverDelay) {
    platform().screen().Cls();
    platform().screen().PrintAt(1, 1, "ScrnSaved...", 7);
  }
  // 9. Own reports and messages.
  transmit::TransmitTick(*this);
  // 10. The status corner and the digipeat check; a port that is down keeps the corner.
  transmit::StatusRefresh(*this);
  wiring_->ports.ShowOutage();
  // 11. The proximity radar circle.
  maps::ProximityRadar(*this);
  // 12.
  sched.object_pause_multiplier = settings().hf_mode ? 2 : 1;
  // 13. An acknowledgement sent once more.
  messages::ResendAcknowledgement(*this, *this);
  // 14. A pending log write; once a day, logs and histories past their days.
  files::PendingLogWrite(*this);
  files::PruneOldRecords(*this);
  // 15. The channel load.
  if (core::Since(now, sched.channel_load_time) >= kChannelLoadPeriod) {
    transmit::ChannelLoadSample(*this);
    sched.channel_load_time = now;
  }
  // 16. Fade comes back on by itself.
  if (!st.fade && core::Since(now, symbols().fade_off_time) > kFadeRestore) st.fade = true;
  // 17. Autospace: a frame from the space digipeater sets a quick status beat.
  transmit::AutospaceStep(*this);
  // 18. The meteor-scatter slot.
  transmit::MeteorScatterSlot(*this);
}

}  // namespace app
