// The common send routine every own information field goes through, and the XMT WHICH menu
// that sends on request, never faster than one command in 8 s.
#include <cmath>

#include "core/alerts.h"
#include "core/basic.h"
#include "core/frame.h"
#include "tnc/command.h"
#include "tnc/paths.h"
#include "transmit/commands.h"
#include "transmit/needs.h"
#include "transmit/scheduler.h"

namespace transmit {

namespace {

// Stream switches of a dual-port TNC, acted on inside a line.
constexpr std::string_view kVhfPort = "|A";
constexpr std::string_view kKamHfPort = "~a";
constexpr std::string_view kPkHfPort = "|0";
constexpr int kKamDualPort = 1;
constexpr int kXmtSpacing_s = 8;

std::string_view HfPort(int dual_port_kind) {
  return dual_port_kind == kKamDualPort ? kKamHfPort : kPkHfPort;
}

}  // namespace

void Send(Env& env, int kind, std::string_view text, Reach reach) {
  core::Display& dsp = env.display();
  const core::Settings& s = env.settings();
  tnc::Env& t = env.tnc();
  // A station without a TNC has nothing to send and nothing to announce, unless a network feed
  // on the second port takes its lines.
  const bool radio = tnc::TncPresent(t);
  const bool feed = reach == Reach::kRadioAndFeed && tnc::SecondPortFeedSends(t);
  if (!radio && !feed) return;
  // 1.-2.
  if (!dsp.doze) {
    env.frame().Show(core::Region::kStatusCorner, " Sending to TNC ", 14);
    env.frame().Alert(core::AlertKind::kSending);
    if (kind == 2) {
      env.Pause(0.2);
      tnc::ShowPathWarnings(t);
    }
  }
  // 3.
  const std::string line(core::RTrim(text));
  if (radio) tnc::Command(t, tnc::Tnc::k1, line);
  // The network feed beside the radio gets the own lines too, when it may send.
  if (feed) tnc::Command(t, tnc::Tnc::k2, line);
  env.Trace("send " + line);
  // 4. The same line on the other radio port of a dual-port TNC.
  if (radio && kind > 1 && s.both_ports && s.dual_port_kind != 0) {
    const std::string_view other = s.hf_mode ? kVhfPort : HfPort(s.dual_port_kind);
    const std::string_view first = s.hf_mode ? HfPort(s.dual_port_kind) : kVhfPort;
    tnc::Type(t, tnc::Tnc::k1, other);
    tnc::Command(t, tnc::Tnc::k1, line);
    tnc::Type(t, tnc::Tnc::k1, first);
  }
  // 5.
  env.scheduler().last_transmit_time = env.Now();
}

void XmtWhichMenu(Env& env) {
  Scheduler& sched = env.scheduler();
  const std::string key =
      env.frame().Menu("XMT WHICH:  All,  Bulletin,  LINK, Messages,  Posit,  Status,  Objects");
  // 2. Whole seconds since the last accepted command (either way round midnight).
  const long elapsed = core::IntFloor(std::fabs(double(env.Now()) - double(sched.last_xmt_time)));
  if (elapsed <= kXmtSpacing_s) {
    env.frame().Show(core::Region::kBottom,
                     " XMT aborted.  You are transmitting too rapidly.  (Wait" +
                         core::NumText(double(kXmtSpacing_s - elapsed)) + " secs)...",
                     14);
    return;
  }
  // 3. Everything below is forced.
  env.state().last_command = "X";
  const char choice = key.size() == 1 ? key[0] : ' ';
  switch (choice) {
    case 'A':
      if (!env.settings().space_mode) TransmitTick(env);
      break;
    case 'L':
      sched.link_time = 0;
      break;
    case 'S':
      StatusReport(env);
      break;
    case 'M':
    case 'B':
      env.needs().SendMessages(choice);
      break;
    case 'P':
      PositionReport(env);
      break;
    case 'O':
      ObjectScan(env);
      break;
    default:
      // No choice made: nothing went out, so the spacing does not start again.
      return;
  }
  // 4.
  sched.last_xmt_time = env.Now();
}

}  // namespace transmit
