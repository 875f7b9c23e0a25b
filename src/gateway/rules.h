// The gateway's rules between the radio and the network server, as small pure functions: which
// heard frames go to the server and in what form, which messages from the server go on the air,
// and the settings that switch it. They decide and return; the gateway's tables (gateway.h) and
// the program shell act on what they say.
//
// A monitor line is the TNC's text form of a frame: "SRC>DEST,DIGI1,DIGI2*:info", the "*" after
// the last digipeater that repeated it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decode/text.h"

namespace gateway {

// A line for the server or for the air, built without allocating.
using GateText = decode::FixedText<600>;
// The longest line a server takes (without its line end), and the longest information field of
// a third-party frame that goes on the air: what a TNC's line buffer takes whole in converse
// mode.
constexpr size_t kLongestServerLine = 510;
constexpr size_t kLongestAirInfo = 256;

// What a rule decided about one line: gated, or the rule that refused it.
enum class Rule {
  kGated,
  kOff,             // the gateway (or this direction of it) is switched off
  kReplay,          // heard from a recording, not now
  kOwnFrame,        // the station's own frame heard back
  kDamaged,         // no readable header, an empty information field or control characters
  kPathBarred,      // TCPIP, TCPXX, NOGATE or RFONLY in the path
  kFromNetwork,     // a third-party frame whose inner header holds TCPIP or TCPXX
  kQuery,           // a general query ("?")
  kNotMessage,      // from the server: neither a message nor an owed position
  kBulletin,        // from the server: a bulletin or announcement
  kOwnAddressee,    // from the server: a message for this station itself
  kAddresseeAway,   // not heard on the radio within the window and the hop limit
  kAddresseeOnNet,  // heard on the server itself within the window
  kSenderOnRadio,   // the sender was heard on the radio in the last minute
  kSenderPath,      // the sender's path holds TCPXX, NOGATE, RFONLY or qAX
  kRepeatedId,      // the same message went on the air in the last 60 s
  kRateLimit,       // 6 frames a minute or 20 in five minutes are on the air already
  kTooLong,         // longer than the other side takes whole
};
// How the trace names the rule ("path holds TCPIP, TCPXX, NOGATE or RFONLY", ...).
std::string_view ToString(Rule rule);

// The parts of a monitor line (views into it). `path` is what follows the destination up to the
// colon, without its leading comma; empty for a frame heard directly.
struct MonitorLine {
  std::string_view source;
  std::string_view destination;
  std::string_view path;
  std::string_view info;
};
// Split `line`; false when its header is not one a frame can carry: a source, destination and
// up to eight digipeaters (plus the server's q construct and its call), each one to nine
// letters, digits or "-" (a digipeater with its "*"), a ">" and a ":".
bool SplitMonitorLine(std::string_view line, MonitorLine& out);

// True when an entry of `path` is `call` (upper case as written), its "*" ignored.
bool PathHolds(std::string_view path, std::string_view call);
// Two calls alike but for the case of their letters.
bool SameCall(std::string_view a, std::string_view b);
// A character of a call as SameCall compares it: ASCII letters in upper case.
inline char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }
// The digipeaters a frame came through, from its path: every entry up to the last "*" counts
// one, or the n - N hops it has used when it is a "WIDEn-N" style entry (letters, a digit n,
// "-N" or nothing). Entries after the last "*" are not counted: a sender may start a path with
// WIDE2-1 itself. A path without "*" was heard directly (0).
int HopsHeard(std::string_view path);
// True when a line from the server shows its source on the network itself: TCPIP or TCPXX in
// the path, or a q construct other than those of a frame gated from a radio (qAR, qAr, qAO, qAo).
bool OnNetwork(std::string_view path);

// Radio to network: the server line for a frame heard on the radio, into `out`, or the rule
// that keeps it off the server. The information field is passed as heard, cut at a CR or LF;
// ",qAR," and `own_call` (the gateway's call) are appended to the path, which is otherwise left as
// it is. A third-party frame whose inner header holds neither TCPIP nor TCPXX is gated as the inner
// station's frame (the outer header and the "}" stripped, and the inner frame judged again). A
// line longer than kLongestServerLine is refused (kTooLong), never cut.
Rule RadioToNet(std::string_view line, std::string_view own_call, GateText& out);

// A message from the server (views into its line): the addressee with its padding blanks
// removed, the text after its colon, and the message id (after the last "{", without a reply-ack
// part "}..."), empty when it has none.
struct FeedMessage {
  MonitorLine frame;
  std::string_view addressee;
  std::string_view text;
  std::string_view id;
};
// True when `frame` carries a message (":ADDRESSEE:text", the addressee nine characters).
bool ReadMessage(const MonitorLine& frame, FeedMessage& out);
// A bulletin or announcement addressee (BLNx, NWS..., an "ALL" style group).
bool BulletinAddressee(std::string_view addressee);
// True for an information field that reports the station's own position (not an object or item).
bool PositionInfo(std::string_view info);
// The rules of a message's sender and path that do not depend on what was heard:
// kSenderPath, or kGated.
Rule SenderPathRule(const MonitorLine& frame);
// The information field that carries a server line on the air: "}SRC>DEST,TCPIP,GATEWAY*:info",
// no q construct and no path of the server. False (and `out` not to be used) when it would be
// longer than kLongestAirInfo.
bool ThirdPartyInfo(const MonitorLine& frame, std::string_view gateway_call, GateText& out);

// The gateway's settings, from the feed's settings file.
struct Settings {
  bool on = false;        // gate=on: the gateway, heard frames to the server
  bool to_radio = false;  // gate-to-radio=on: with it, messages from the server on the air
  // The digipeater path of gated frames on the air ("" for none).
  std::string radio_path = "WIDE1-1";
  // An addressee must have been heard on the radio within this many minutes and digipeaters.
  float heard_minutes = 180;
  int hop_limit = 2;
};
// Read the gateway's keys from the lines of the feed's settings file (the same "key=value" form
// the login's keys use): gate, gate-to-radio (on/off, yes/no, 1/0), gate-path, gate-minutes
// (1..1440), gate-hops (0..7). Other keys and values out of their range are left alone.
void ReadSettings(const std::vector<std::string>& lines, Settings& settings);
// The lines of the settings file with the gate and gate-to-radio keys set to `settings`: each
// key's line replaced where it stands, added at the end when the file had none, every other
// line kept as it was (the passcode among them).
std::vector<std::string> WriteSwitches(const std::vector<std::string>& lines,
                                       const Settings& settings);

}  // namespace gateway
