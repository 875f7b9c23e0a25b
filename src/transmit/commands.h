// Entry points of this subsystem that the key tables, the main loop, start-up and the rooms
// above it (message delivery) call.
#pragma once

#include <string>
#include <string_view>

#include "transmit/env.h"
#include "transmit/schedule.h"

namespace transmit {

// Periodic pass (and XMT-All): the transmit tick with the status, position, object and message
// schedules. With the last command "X" every report goes at once (forced).
void TransmitTick(Env& env);
// The three own reports, each when due or forced (the last command "X").
void StatusReport(Env& env);
void PositionReport(Env& env);
void ObjectScan(Env& env);
// One own object (P-LIST row) on the air: path, symbol, the pause, the report. Its schedule is
// the caller's.
void TransmitObject(Env& env, int row);

// The one routine that puts an own information field on the air. Kind 1 is a plain line,
// kind 2 a report (path warnings, second radio port); kinds above 1 repeat on the second port.
// A network feed beside the radio gets the line too, unless it is for the radio only (a frame
// the gateway brought from the network, which must not go back to it).
enum class Reach { kRadioAndFeed, kRadioOnly };
void Send(Env& env, int kind, std::string_view text, Reach reach = Reach::kRadioAndFeed);
// The decay step on the station's path and maximum interval, from now. Message delivery uses
// it for its retries too.
void DecayInterval(const core::Context& ctx, float& interval, float factor, float multiplier,
                   Cap capped, float& due_time);

// X: the XMT WHICH menu.
void XmtWhichMenu(Env& env);
// Periodic pass, every 15 s: a channel-load sample (the scheduler's channel_load_time is the
// time of the previous sample; the loop sets it to now afterwards).
void ChannelLoadSample(Env& env);
// Periodic pass, with autospace on: a frame just heard from the space digipeater sets a quick
// status beat (every 4 s, the next within 15 s); a space lock older than 600 s ends.
void AutospaceStep(Env& env);
// SETUP-FORMATS-Mscatter: the XMT duty cycle (0..99 percent) and the transmit sector (1..4)
// the slot transmissions use; an empty answer keeps the value, one out of range is held to it.
void MeteorScatterSetUp(Env& env);
// Periodic pass, last step: the meteor-scatter slot transmission.
void MeteorScatterSlot(Env& env);
// Periodic pass, when link mode is on and the link period has passed since the scheduler's
// link_time: one crosslink step, which sets link_time.
void LinkStep(Env& env);
// SETUP-MODES L: link mode on (asking for the link period) or off (PACSAT mode with it).
void ModesLink(Env& env);
// SETUP-MODES P: PACSAT mode toggled, link mode following it.
void ModesPacsat(Env& env);

// Periodic pass, the PRINT selection and the return from the command shell: the status corner
// with its countdowns and clock, the list-page header time, the time-lock notice, the one-shot
// packet, the digipeat check and the mode summary.
void StatusRefresh(Env& env);

// The own report texts, from the own rows of the station tables.
std::string PositionText(const Env& env);
std::string StatusText(const Env& env);
std::string BracketStatusText(const Env& env);
// An object report of a row in the on-air layout of the settings: name, "*" ("_" for a killed
// own object) and the row from its time stamp on; a row without a time goes as an item.
std::string ObjectText(const Env& env, int row);

// The mode summary of the upper-right area: the prefix and the mode text (empty: the area is
// left alone).
struct ModeInputs {
  int print_selection = 0;
  bool link = false, pacsat = false, special = false, slave = false, master = false;
  bool nmea_log = false, space = false, space_lock = false, autospace = false, grid = false;
  std::string unproto_command;
  std::string altnet;
  bool meteor_scatter = false;
  int transmit_sector = 1, duty_cycle = 0;
  std::string clock_seconds;  // the last two characters of the PC clock time
};
struct ModeSummary {
  std::string prefix, text;
};
ModeSummary ModeSummaryOf(const ModeInputs& in);

}  // namespace transmit
