// The one way commands reach the TNCs. A command is its text and a carriage return, paced by
// the pause rule of its channel: TNC 1 gets the text alone and Pause(0.05), which sends the
// carriage return; TNC 2 gets the text with its carriage return and a 0.06 s pause. Nothing
// else in the station writes to a TNC's channel.
//
// A station without a TNC on the TNC port (one that listens to a feed, or only shows maps)
// sends nothing: every command to TNC 1 is skipped then, and so is TNC 2 when the second port
// has no TNC.
#pragma once

#include <string>
#include <string_view>

#include "tnc/env.h"

namespace tnc {

enum class Tnc { k1 = 1, k2 = 2 };

// A TNC is attached to the TNC port and its channel is a real one.
bool TncPresent(const Env& env);
// The second port carries a TNC: its channel is open and no GPS, weather station or DF unit
// is configured on it.
bool SecondTncPresent(const Env& env);

// The second port carries a network feed (net:HOST:PORT): its lines are heard as the second
// port's, and the station's own lines go to it only when its passcode allows sending.
bool NetFeedOnSecondPort(const Env& env);
// That feed is there and its passcode allows sending.
bool SecondPortFeedSends(const Env& env);

// The text with every character below the blank (and DEL) left out.
std::string PrintableText(std::string_view text);

// One command line. Characters below the blank (and DEL) are left out, so that no text can
// split a command or slip a control character to the TNC.
void Command(Env& env, Tnc tnc, std::string_view text);
// Ctrl-C: into command mode (no line end).
void CtrlC(Env& env, Tnc tnc);
// Bytes typed in a terminal, sent as they are (no line end added). On the second port they go
// to whatever device is there.
void Type(Env& env, Tnc tnc, std::string_view bytes);

// One reply line from TNC 1 of what it has answered so far (the exchange's pauses are its time;
// nothing more is waited for), control characters removed, trailing blanks trimmed. Monitor
// lines heard meanwhile are kept for the receive loop, never taken for a reply. Empty without a
// TNC.
std::string ReadReply(Env& env);
// With a TNC present: pause 0.02 s and drop the answers it has given, keeping every monitor
// line among them for the receive loop (an adapter's answers never meet its lines at all).
void DrainTnc(Env& env);
// The same at the end of an exchange, without the pause.
void DropAnswers(Env& env);

// Into command mode and check that the TNC says so: Ctrl-C, a reply read; after an empty reply
// an empty line and a second reply. Without a reply ending in "cmd:" the status corner says
// " TNC not responding " in red and false is returned; the caller goes on all the same.
bool EnterCommandMode(Env& env);

// The destination part of the UNPROTO command, chosen by the later rule winning: "UN VEXO",
// special mode "UN SPCL", an alternate-network destination, the grid locator (meteor scatter,
// space or grid mode; in meteor scatter with a message queued, six characters of it), game.
struct UnprotoRules {
  bool special = false;
  std::string altnet;          // the alternate-network destination ("" = none)
  bool grid = false;           // meteor scatter, space or grid mode
  std::string locator;         // the six-character grid locator of the own position
  std::string queued_message;  // meteor scatter: the first outgoing message line ("" = none)
  bool game = false;
};
std::string UnprotoCommand(const UnprotoRules& rules);
// The rules as the station stands now (TNC 2 only follows the alternate network).
UnprotoRules CurrentUnprotoRules(Env& env, Tnc tnc);
// The six-character Maidenhead locator of a position (longitude west-positive).
std::string GridLocator(float latitude, float longitude);

}  // namespace tnc
