/*
 * Sends text to the TNCs once their port is known to be usable, reads what TNC 1 answers, and
 * builds the destination of the UNPROTO command. Writes go straight to the port's channel, but
 * replies are taken from the receiver, which also holds the monitor lines. For the destination,
 * CurrentUnprotoRules gathers the station's state and UnprotoCommand turns it into text without
 * touching the station.
 */
#include "tnc/command.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "core/frame.h"
#include "core/latlong.h"
#include "stations/database.h"
#include "tnc/needs.h"
#include "tnc/receiver.h"

namespace tnc {

namespace {

// The values of Tnc double as port numbers, so renumbering them would redirect the writes.
platform::Channel& ChannelOf(Env& env, Tnc tnc) { return env.platform().port(int(tnc)); }

bool Reachable(const Env& env, Tnc tnc) {
  return tnc == Tnc::k1 ? TncPresent(env) : SecondTncPresent(env);
}

std::string Printable(std::string_view text) { return PrintableText(text); }

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that bytes from 128 up pass the test; where char is signed they would be
    // negative and be dropped.
    auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u != 127) out += c;
  }
  return out;
}

bool TncPresent(const Env& env) {
  return env.settings().tnc_present && !env.platform().port(1).is_none();
}

bool SecondTncPresent(const Env& env) {
  const core::Settings& s = env.settings();
  if (s.gps_device || s.wx_device != 0 || s.df_device) return false;
  return !env.platform().port(2).is_none();
}

bool NetFeedOnSecondPort(const Env& env) {
  return env.platform().port(2).kind() == platform::PortKind::kNetFeed;
}

bool SecondPortFeedSends(const Env& env) {
  return NetFeedOnSecondPort(env) &&
         platform::PasscodeSends(env.platform().port_map().net.passcode);
}

void Command(Env& env, Tnc tnc, std::string_view text) {
  if (!Reachable(env, tnc)) return;
  const std::string line = Printable(text);
  if (tnc == Tnc::k1) {
    ChannelOf(env, tnc).Write(line);
    env.Pause(0.05);  // sends the carriage return
  } else {
    // The carriage return is added after the filtering, which would have removed it.
    ChannelOf(env, tnc).Write(line + "\r");
    env.Pause(0.06);
  }
}

void CtrlC(Env& env, Tnc tnc) {
  // Written directly, since Command would filter this byte out. There is no pause here; the caller
  // allows the time.
  if (Reachable(env, tnc)) ChannelOf(env, tnc).Write("\x03");
}

void Type(Env& env, Tnc tnc, std::string_view bytes) {
  // The device terminal types to whatever device the second port has.
  const bool reachable = tnc == Tnc::k1 ? TncPresent(env) : !env.platform().port(2).is_none();
  if (reachable) ChannelOf(env, tnc).Write(bytes);
}

std::string ReadReply(Env& env) {
  if (!TncPresent(env)) return {};
  std::string reply = Printable(env.receiver().ReadReply());
  return std::string(core::RTrim(reply));
}

void DrainTnc(Env& env) {
  if (!env.settings().tnc_present) return;
  // Gives answers still on their way time to arrive, so that they are dropped as well.
  env.Pause(0.02);
  env.receiver().DropAnswers();
}

void DropAnswers(Env& env) {
  if (env.settings().tnc_present) env.receiver().DropAnswers();
}

bool EnterCommandMode(Env& env) {
  if (!TncPresent(env)) return false;
  CtrlC(env, Tnc::k1);
  env.Pause(0.04);
  std::string reply = ReadReply(env);
  // Only an empty reply earns a second try; other text without the prompt fails at once.
  if (reply.empty()) {
    env.Pause(0.05);  // an empty line
    reply = ReadReply(env);
  }
  // Works because ReadReply trims trailing blanks: the last four characters of "cmd: " would
  // otherwise be "md: ".
  if (core::Right(reply, 4) == "cmd:") return true;
  env.frame().Show(core::Region::kStatusCorner, " TNC not responding ", 12);
  return false;
}

std::string UnprotoCommand(const UnprotoRules& r) {
  std::string command = "UN VEXO";
  if (r.special) command = "UN SPCL";
  if (!r.altnet.empty()) command = "UN " + r.altnet;
  // A queued message wins over the locator; with neither, the choice made above stands.
  if (r.grid) {
    if (!r.queued_message.empty()) {
      command = "UN " + std::string(core::Mid(r.queued_message, 4, 6));
    } else if (!r.locator.empty()) {
      command = "UN " + r.locator;
    }
  }
  if (r.game) command = "UN GAME";
  return command;
}

namespace {

// The own station's position is row 0 of the P-LIST; its template holds zeros until a position
// is known (false then).
bool OwnPosition(Env& env, float& latitude, float& longitude) {
  const core::LatLong p = core::PositionOfLine(env.db().position_line(0).view());
  // Both must be zero, so a place on the equator or on the zero meridian alone still counts as
  // known.
  if (p.latitude == 0 && p.longitude == 0) return false;
  latitude = p.latitude;
  longitude = p.longitude;
  return true;
}

}  // namespace

UnprotoRules CurrentUnprotoRules(Env& env, Tnc tnc) {
  UnprotoRules r;
  const core::Settings& s = env.settings();
  const core::State& st = env.state();
  r.altnet = std::string(core::Trim(s.altnet_destination));
  // TNC 2 therefore gets "UN VEXO" or the alternate network, whatever modes are on.
  if (tnc == Tnc::k2) return r;
  r.special = st.special_mode;
  r.grid = st.meteor_scatter || s.space_mode || s.grid_in_to;
  if (r.grid) {
    float latitude = 0, longitude = 0;
    // Without a known position the locator stays empty, and UnprotoCommand passes over it.
    if (OwnPosition(env, latitude, longitude)) r.locator = GridLocator(latitude, longitude);
    if (st.meteor_scatter) r.queued_message = env.needs().FirstOutgoingLine();
  }
  r.game = st.game_mode;
  return r;
}

std::string GridLocator(float latitude, float longitude) {
  // Maidenhead counts eastward from 180 W and northward from the south pole.
  double x = std::fmod(-double(longitude) + 180.0, 360.0);
  // fmod keeps the sign: longitude 190 gives -10, which becomes 350.
  if (x < 0) x += 360.0;
  // Kept just under 180 because the pole itself would give 'S', one letter past the last field,
  // 'R'.
  double y = std::clamp(double(latitude) + 90.0, 0.0, 179.9999);
  auto digit = [](double v) { return int(std::floor(v)); };
  std::string g(6, ' ');
  g[0] = char('A' + digit(x / 20));
  g[1] = char('A' + digit(y / 10));
  g[2] = char('0' + digit(std::fmod(x, 20) / 2));
  g[3] = char('0' + digit(std::fmod(y, 10)));
  g[4] = char('a' + digit(std::fmod(x, 2) * 12));
  g[5] = char('a' + digit(std::fmod(y, 1) * 24));
  return g;
}

}  // namespace tnc
