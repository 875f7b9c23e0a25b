// Serial channels to the TNCs and devices.
//
// A channel is opened by a port name and a speed text. The port names:
//
//   "COM1:".."COM4:"  the devices behind the station's four ports (any case, colon optional),
//                     mapped to device paths by PortMap; the defaults are /dev/ttyS0../dev/ttyS3
//                     and the command line sets them (--com1 PATH .. --com4 PATH)
//   /dev/ttyUSB0      any absolute device path, used as it stands (a symlink such as
//                     /dev/serial/by-id/... keeps its meaning when the adapter is replugged)
//   tcp:HOST:PORT     a TNC or serial server over TCP (HOST a name, an IPv4 address or an IPv6
//                     address in brackets: tcp:[::1]:8001)
//   loop              a channel without a device: it receives only what is fed to it and keeps
//                     what is written (session scripts and tests)
//   demo:FILE         a recorded feed of monitor lines played with its timing (below)
//   sim:tnc2          a simulated TNC that answers commands and monitors what it sends (below);
//   sim:aea           with the AEA's ways
//   gpsd:HOST:PORT    a GPS receiver through a running gpsd (default localhost:2947; the port
//                     may be left out): the channel asks for the raw NMEA sentences and gives
//                     only those, one per line; it reconnects as tcp: does
//   kiss:DEVICE       a KISS TNC on a serial device (DEVICE a COM name or a device path; the
//                     speed text applies), reached through the KISS adapter (below)
//   kiss-tcp:HOST:PORT a KISS TNC over TCP, such as a soundcard TNC's KISS port (PORT 8001 when
//                     left out)
//   net:HOST:PORT     a network server that relays monitor lines as text (below)
//   NONE              no port (also the empty name)
//
// Devices are opened 8N1, raw, without hardware or software flow control and without waiting
// for the modem lines (CLOCAL). The speed text is one of the usual rates 300..115200; any other
// text opens at 4800.
//
// Every channel has a receive buffer of 2048 bytes. A device or TCP channel takes in no more
// than the buffer has room for and leaves the rest with the operating system until the program
// has read the buffer, so a burst longer than the buffer loses nothing. Bytes fed to a channel
// (loop, NONE) while its buffer is full are dropped and the overflow is reported as error 69
// once, when it happens; the next overflow after the buffer was read is reported again. The line
// a full buffer cuts is dropped whole and counted (cuts(), cut_lines()), never kept in part.
//
// Channels never block. A device or TCP channel that fails (read or write error, hang-up, end
// of file, a peer that closes, refuses or is not there yet, a device path that cannot be
// opened) reports error 57 once per outage, closes, and tries again after 1 s, then 2, 4, ...
// up to 30 s between attempts, timed by the clock given at opening. A connection that delivered
// bytes (or stood for 30 s) starts the waits again from 1 s, so a TNC or server that is back at
// once is taken again within a second; one that accepts and closes without a word keeps the
// doubling waits. The attempts are made whenever the program asks for bytes or writes, so a station
// keeps running while its TNC is away and picks it up again when it comes back. The channel itself
// repeats what failed, so an error handler only shows the report and carries on; nobody needs to
// open the port again. Bytes written while a channel is down are dropped; bytes written while a TCP
// connection is being made wait for it (up to 4096), so the TNC set-up sent right after opening
// arrives.
//
// Each outage also gives one line to the notice sink given at opening, naming the device or
// address and the system's reason ("lost: tcp:10.0.0.5:8001: Connection refused"; "down: ..."
// while the port never stood), and one when the port is back ("back: tcp:10.0.0.5:8001"; "up:
// ..." the first time).
//
// Error 68 (device unavailable) is raised at opening for a name that cannot be a port at all:
// no known form ("COM5:", "ttyUSB0", "tcp:HOST" without a port 1..65535, "demo:" without a
// file) or a COM port mapped to an empty path. The channel is then a "NONE" channel with
// unavailable() true, and the error handler's rule for 68 applies (the program stops). A device
// path that does not exist yet is not that: it reports 57 and is tried again (an adapter may be
// plugged in later).
//
// Demo feed ("demo:FILE"): FILE is a station file (a DOS path such as "DEMO\LA.CAP", found in
// the station directory and then the delivered data) or a host path. The capture is a text
// file with one monitor line per text line, as the TNC prints it:
//
//   # a comment line (also blank lines are skipped)
//   +2.5 N0CALL-9>VEXO,WIDE2-1:!3404.12N/11814.50W>mobile
//   N0CALL>VEXO:>on the air
//   +30
//
// A leading "+SECONDS " gives the gap before that line; a line without it follows the one
// before after 1 s, and a "+SECONDS" line without text is only a pause. Each line arrives followed
// by a carriage return. After the last line the capture starts again (the first line's gap is the
// pause between rounds; a round takes at least 1 s). The timing follows the clock, so a simulated
// clock plays it at simulated speed. Lines that are due while the receive buffer is full wait (a
// recording does not overflow), and a feed that has fallen more than 60 s behind (a long prompt)
// carries on from its next line without replaying the backlog. A capture that cannot be found
// reports error 53 (64 for a name that may not be used) and the channel stays silent.
//
// Simulated TNC ("sim:KIND[,OPTION...][+demo:FILE]"): KIND is tnc2 or aea (any case). It answers
// as a TNC does: Ctrl-C, an empty line and every command give the "cmd:" prompt; settings are
// kept and read back ("UN" answers "UNPROTO VEXO VIA RELAY,WIDE" once that is set); unknown
// commands get "?EH"; "CONV" or "K" enters converse mode, where each line is a frame that the
// TNC prints back as a monitor line from its own call ("N0CALL>VEXO,RELAY,WIDE:text").
// Options: "noecho" leaves that own monitor line out; "log=FILE" (the last option, FILE may hold
// commas) writes what the TNC was sent to a host file as it arrives, one line per command
// (Ctrl-C as "^C"). "+demo:FILE" adds a demo feed (above) as the traffic heard. Replies arrive
// at once; sent() is the whole exchange from the station's side.
//
// KISS adapter ("kiss:", "kiss-tcp:"): it stands where a text-mode TNC stands. Towards the
// program it answers in command mode as the simulated TNC does ("cmd:", MYCALL and UNPROTO kept
// and read back, ECHO), but keeps those answers apart from the lines heard (ReadAnswers), and takes
// every other command (BT, B E, MYA, HBAUD, ...) without sending it anywhere, since a KISS TNC has
// no command mode. In converse mode each line becomes one UI frame from MYCALL to the UNPROTO
// destination over its digipeaters, sent as a KISS data frame on the TNC's port 0, and is monitored
// back as heard. The radio-port sequences of dual-port TNCs
// ("|A", "~a", "|0") at either end of a line are removed. Every KISS data frame received becomes
// a monitor line ("SRC-n>DEST,DIGI1*,DIGI2:info", the "*" after the last digipeater that has
// repeated it; the information cut at its first line end, so that it cannot make a second line);
// anything that is not a UI frame with a sound address field gives "notUI". Damaged frames
// (bad escapes, runaways, bad addresses, more than 1024 characters) are counted and told to the
// notice sink's StatusNotice with their count, at most once a minute. The device or TCP connection
// below follows the outage and back-off rule above.
//
// Network feed ("net:HOST:PORT"): a server that sends text monitor lines. On every connection the
// feed logs in first with "user CALL pass PASSCODE vers VEXO VERSION" and " filter FILTER" when
// one is set (PortMap::net); the passcode is sent only there, never recorded in sent() and never
// told. Server lines beginning "#" are the server's notices: they go to the notice sink's
// StatusNotice, not to the program (the passcode, should a server repeat it, made unreadable).
// Towards the program the feed answers in command mode as the KISS adapter does; in converse mode
// each line is sent as "CALL>DEST,TCPIP*:line" (CALL the MYCALL, DEST the UNPROTO destination) and
// monitored back, but with the passcode -1 (receive only, also a passcode that is no number)
// nothing but the login is ever sent (Relay, a gated line as it stands, keeps the same rule). A
// server that does not answer the login within 30 s, or falls silent for 120 s afterwards, is
// dropped and called again; a line longer than 512 bytes is dropped with error 69. A connection
// counts as a good one (the next wait starts at 1 s) only once it has stood for 30 s, so a server
// that closes after every line is called at the doubling waits.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Clock;
class ErrorSink;
class NoticeSink;
class StationFiles;

constexpr size_t kReceiveBufferBytes = 2048;

// What stands behind a channel, for the few rules that differ (a KISS TNC and a network feed do
// not beacon by themselves).
enum class PortKind { kText, kKiss, kNetFeed };

// What a channel has done since it was opened, for the station's status page on the web.
struct ChannelStats {
  unsigned reconnects = 0;        // connections made again after one had stood
  unsigned long damaged = 0;      // frames received damaged
  unsigned long frames_sent = 0;  // lines written (in converse mode, each a frame)
  double down_s = 0;              // how long the device has been away (0 while up)
};

// A notice that can come with every line (a flood of garbage gives thousands a second) is told
// at most `burst` times a minute: those at once, then, a minute on, with how many came
// meanwhile.
class NoticeRateLimit {
 public:
  static constexpr double kGapSeconds = 60;
  explicit NoticeRateLimit(unsigned burst = 1) : burst_(burst) {}
  // One more at clock time `now_s`: how many to tell now, this one included (0: stay quiet).
  unsigned long Note(double now_s);

 private:
  unsigned burst_;
  bool told_ = false;
  double window_s_ = 0;     // when the present minute began
  unsigned in_window_ = 0;  // told in it
  unsigned long untold_ = 0;
};

class Channel {
 public:
  virtual ~Channel() = default;
  // Bytes waiting in the receive buffer (after taking in what the device has delivered).
  virtual size_t BytesWaiting() = 0;
  // Every waiting byte, emptying the buffer; but what a lost connection left comes out alone,
  // before the bytes of the next one (see connection()).
  virtual std::string ReadAll() = 0;
  virtual void Write(std::string_view bytes) = 0;
  // What a TNC adapter (kiss:, kiss-tcp:, net:) said in answer to the station's commands: its
  // "cmd:" prompts, replies and echo, kept apart from the lines heard, so that no answer is taken
  // for a heard line and no heard line is lost to reading a reply. Empties the store. Always
  // empty for a text-mode TNC, whose answers come among its lines.
  virtual std::string ReadAnswers() { return {}; }
  // True when the channel keeps its answers apart (ReadAnswers).
  virtual bool AnswersApart() const { return false; }
  // Bytes for the device that are not kept in sent() (a login with its passcode).
  virtual void WritePrivate(std::string_view bytes) { Write(bytes); }
  // A monitor line for a network server as it stands (a frame gated from a radio), sent with
  // its line end and not monitored back. False, and nothing sent, for a channel that is no
  // network feed, a receive-only login or a server that is away.
  virtual bool Relay(std::string_view line) { return false; }
  // True for a channel that plays a recording (demo:, a simulated TNC with a demo feed): what
  // it gives was heard at some other time.
  virtual bool replays() const { return false; }
  // Give up the connection as failed (the outage rule applies, with `why` as the reason) and
  // call again after the back-off. Nothing for channels without a device.
  virtual void Drop(std::string_view why) {}
  virtual PortKind kind() const { return PortKind::kText; }
  virtual void SetDtr(bool on) {}
  virtual void SetRts(bool on) {}
  // The last state set for the modem lines (both on after opening).
  virtual bool dtr() const { return true; }
  virtual bool rts() const { return true; }
  // File descriptor to wait on for input, or -1 when there is none (a channel without a device,
  // or a device channel waiting for its next attempt).
  virtual int fd() const { return -1; }
  // How long the channel surely stays silent unless its descriptor says otherwise, so that a
  // wait need not come back to look: without end for a channel with a descriptor or without
  // a device, 0 (look again soon) for one that must be polled.
  virtual double QuietSeconds() const {
    return fd() >= 0 || is_none() ? std::numeric_limits<double>::infinity() : 0;
  }
  // Bytes that arrive as if the device had sent them (session scripts and tests); the receive
  // buffer's limit applies.
  virtual void Feed(std::string_view bytes) = 0;
  // Everything written to the channel since it was opened, also what was dropped while the
  // device was down. Only the last 1 MiB is kept, so a station running for months does not grow.
  virtual const std::string& sent() const = 0;
  // The number of the connection that the bytes ReadAll gives next came over. It changes when a
  // device or TCP connection that stood is lost, so that a reader can drop a line the old
  // connection left unfinished instead of gluing it to the first line of the next one. Bytes
  // that arrived before the loss come out of one ReadAll of their own, under the old number.
  // Always 0 for channels without a device.
  virtual unsigned connection() const { return 0; }
  // How many times a full receive buffer cut a line that was being received: the bytes of that
  // line still in the buffer were dropped, and the rest of it is dropped as it arrives, up to
  // its line end (CR or LF). A reader that holds the start of such a line drops it when this
  // changes, so that no part of a cut line is ever taken as a line or glued to the next one.
  virtual unsigned cuts() const { return 0; }
  // Lines lost whole to a full buffer since the channel was opened.
  virtual unsigned long cut_lines() const { return 0; }
  // The port name it was opened with.
  virtual const std::string& name() const = 0;
  virtual bool is_none() const { return false; }
  // True when the name could not be a port (error 68 was raised at opening).
  virtual bool unavailable() const { return false; }
  // True while the device is open or the connection stands (always for loop, demo and NONE).
  virtual bool up() const { return true; }
  // What went wrong last, for the user ("/dev/ttyUSB0: No such file or directory"); empty when
  // nothing has.
  virtual const std::string& problem() const;
  virtual ChannelStats stats() const { return {}; }
};

// What a network feed logs in with.
struct NetLogin {
  std::string call = "NOCALL";
  std::string passcode = "-1";  // "-1": receive only
  std::string filter;           // "" = none
};

// The station's settings file of the network feed: one "key=value" a line, "pass" and "filter";
// blank lines, lines beginning "#" or ";" and unknown keys are skipped, blanks around keys and
// values are ignored.
constexpr std::string_view kNetFeedFile = "NETFEED.CFG";
void ReadNetFeedSettings(const std::vector<std::string>& lines, NetLogin& login);
// The login line for `login` ("user CALL pass PASSCODE vers VEXO VERSION[ filter FILTER]"),
// with CR LF. Characters below the blank are left out of every field, so that nothing in them
// can end the line early.
std::string LoginLine(const NetLogin& login);
// True when the passcode allows sending: one to five digits, not -1.
bool PasscodeSends(std::string_view passcode);
// A server's line with every echo of the passcode made unreadable: its digits in order, with
// anything but letters and digits (blanks, separators, control characters) between them, each
// character of the echo a "*". The text is otherwise as it came.
std::string MaskPasscode(std::string_view text, std::string_view passcode);

// Where "COM1:".."COM4:" lead (defaults /dev/ttyS0../dev/ttyS3), and what a network feed logs
// in with.
struct PortMap {
  std::string com[4] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
  NetLogin net;
};

// Open a channel by name and speed text. Never returns null: a port that cannot be opened
// reports its error to `errors` and gives a channel that retries in the background (devices,
// tcp:) or a "NONE" channel (names of no known form, after error 68). `files`, when given,
// finds the station file of a demo feed; without it a DOS path is looked up in the current
// directory and then in the delivered data. `notices`, when given, receives the lines of the
// outages of a device or TCP channel.
std::unique_ptr<Channel> OpenChannel(const std::string& name, const std::string& speed,
                                     const PortMap& map, Clock& clock, ErrorSink& errors,
                                     const StationFiles* files = nullptr,
                                     NoticeSink* notices = nullptr);

// True for "NONE" (any case) and the empty name.
bool IsNoPort(std::string_view name);

// Why a port name is of no form a channel can be opened by ("" when it is one): what was given
// and what the kinds of port are. Nothing is opened; a device that is missing is a port that is
// down, not a wrong name.
std::string PortNameProblem(std::string_view name, const PortMap& map);
// The kinds of port names, for the user.
inline constexpr std::string_view kPortKinds =
    "COM1: to COM4:, a device path such as /dev/ttyUSB0, tcp:HOST:PORT, kiss:DEVICE, "
    "kiss-tcp:HOST[:PORT], net:HOST:PORT, gpsd:HOST[:PORT], sim:tnc2, sim:aea, demo:FILE, "
    "loop or NONE";

// The device path behind a COM name or a device path; empty for any other name (including a
// COM port mapped to nothing).
std::string DevicePath(std::string_view name, const PortMap& map);

// The rate a speed text opens a device at: 300, 600, 1200, 2400, 4800, 9600, 19200, 38400,
// 57600 or 115200; 4800 for any other text. Blanks around the digits are ignored.
int BaudFromText(std::string_view speed);

// ---- Building blocks shared by the channel kinds ----

// Seconds for the channels' own timing: the simulated time of a simulated clock, else a steady
// clock that no change of the system time or of the program's offset can move.
double ChannelSeconds(const Clock& clock);

// The receive buffer with its overflow rule, and the record of what was sent.
class BufferedChannel : public Channel {
 public:
  BufferedChannel(std::string name, ErrorSink& errors);
  size_t BytesWaiting() override;
  std::string ReadAll() override;
  void Write(std::string_view bytes) override;
  void WritePrivate(std::string_view bytes) override { Send(bytes); }
  void Feed(std::string_view bytes) override { Take(bytes); }
  void SetDtr(bool on) override;
  void SetRts(bool on) override;
  bool dtr() const override { return dtr_; }
  bool rts() const override { return rts_; }
  const std::string& sent() const override { return sent_; }
  const std::string& name() const override { return name_; }
  const std::string& problem() const override { return problem_; }
  unsigned connection() const override {
    return earlier_bytes_ > 0 ? connection_ - 1 : connection_;
  }
  ChannelStats stats() const override { return {.frames_sent = lines_written_}; }
  unsigned cuts() const override { return cuts_; }
  unsigned long cut_lines() const override { return cut_lines_; }

 protected:
  // Take in what the device has delivered (called before the buffer is looked at).
  virtual void Poll() {}
  // Pass written bytes on to the device.
  virtual void Send(std::string_view bytes) {}
  // Apply the modem lines to the device.
  virtual void ApplyModemLines() {}
  // Put received bytes into the buffer; what does not fit is dropped with error 69, once for
  // each time the buffer fills. Lines are never cut: the line that does not fit is dropped
  // whole, from its start in the buffer (or, when the reader holds its start, with cuts()
  // telling it) to its line end, whenever that arrives.
  void Take(std::string_view bytes);
  // Note that the buffer is full and bytes were lost.
  void Overflowed();
  // The connection the bytes came over has been lost: what the buffer holds now is given apart
  // from what arrives later, under the old connection number.
  void EndConnection();
  size_t room() const { return kReceiveBufferBytes - buffer_.size(); }
  void set_problem(std::string text) { problem_ = std::move(text); }

  ErrorSink& errors_;

 private:
  std::string name_;
  std::string buffer_;
  std::string sent_;
  std::string problem_;
  unsigned connection_ = 0;
  // Leading bytes of the buffer that came over a connection since lost (0 when none).
  size_t earlier_bytes_ = 0;
  bool overflowed_ = false;
  bool dtr_ = true, rts_ = true;
  unsigned long lines_written_ = 0;
  bool skipping_to_line_end_ = false;  // inside a line cut by a full buffer
  unsigned cuts_ = 0;
  unsigned long cut_lines_ = 0;
};

// A channel on a file descriptor that can fail and come back: the outage rule (error 57 and one
// notice once, one notice when back), the back-off between attempts, non-blocking reads into the
// room the buffer has and writes that never wait.
class FdChannel : public BufferedChannel {
 public:
  FdChannel(std::string name, Clock& clock, ErrorSink& errors, NoticeSink* notices);
  ~FdChannel() override;
  int fd() const override { return fd_; }
  bool up() const override { return state_ == State::kUp; }
  ChannelStats stats() const override;
  // First attempt (called by the maker once the object is complete).
  void Start();
  void Drop(std::string_view why) override;
  // Whether a connection that delivered bytes starts the waits again from the first one (else
  // only one that stood for 30 s does).
  void set_quick_retry_after_data(bool on) { quick_retry_after_data_ = on; }

  // Seconds between attempts: the first wait, and the longest.
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 30;
  // Written bytes kept while a connection is being made or the device cannot take them yet.
  static constexpr size_t kPendingWriteBytes = 4096;

 protected:
  enum class Attempt { kUp, kPending, kFailed };
  // Start opening the device; set fd_ (non-blocking) and return kUp, kPending (a connection
  // under way: Progress() is asked later) or kFailed (with errno, and failure_ when the port
  // name does not say enough).
  virtual Attempt Open() = 0;
  virtual Attempt Progress() { return Attempt::kUp; }
  // How the device is named in problem texts.
  virtual std::string Label() const { return name(); }
  // Write to the open descriptor; as write(2).
  virtual long WriteFd(const char* bytes, size_t n);
  // The device is open (again): what a protocol says first goes here.
  virtual void Connected() {}
  // Bytes read from the device, into the receive buffer.
  virtual void Deliver(std::string_view bytes) { Take(bytes); }
  // Bytes Deliver holds back for a line still coming: they will need room in the buffer too,
  // so a read takes in that much less.
  virtual size_t held_back() const { return 0; }
  // The device failed: report 57 and tell why unless this outage was reported, close, try again
  // later.
  void Fail(const std::string& what, int error_number);
  void Poll() override;
  void Send(std::string_view bytes) override;
  void CloseFd();
  // What an attempt that failed was about (a device path, a name lookup's answer); the
  // system's error text is added to it. Empty for the port name.
  std::string failure_;
  // Seconds a connection may take before it counts as failed.
  double connect_timeout_s_ = 10;

  int fd_ = -1;

 private:
  enum class State { kDown, kPending, kUp };
  void Advance();
  void TryOpen();
  void Up();
  void FlushPending();
  void ReadAvailable();
  void Tell(const std::string& line);

  Clock& clock_;
  NoticeSink* notices_;
  State state_ = State::kDown;
  bool outage_reported_ = false;
  bool stood_ = false;  // the device was open (the connection stood) at least once
  bool quick_retry_after_data_ = true;
  double retry_s_ = kFirstRetrySeconds;
  double next_attempt_ = 0;
  double pending_since_ = 0;
  double up_since_ = 0;
  double made_at_ = 0;
  double down_since_ = -1;  // -1: since it was made
  unsigned reconnects_ = 0;
  unsigned long lines_sent_ = 0;
  std::string pending_write_;
};

// The channel kinds (each in its own file).
std::unique_ptr<Channel> OpenDeviceChannel(const std::string& name, const std::string& path,
                                           int baud, Clock& clock, ErrorSink& errors,
                                           NoticeSink* notices);
std::unique_ptr<FdChannel> OpenTcpChannel(const std::string& name, const std::string& host,
                                          const std::string& port, Clock& clock, ErrorSink& errors,
                                          NoticeSink* notices);
std::unique_ptr<Channel> OpenGpsdChannel(const std::string& name, const std::string& host,
                                         const std::string& port, Clock& clock, ErrorSink& errors,
                                         NoticeSink* notices);
std::unique_ptr<Channel> OpenDemoChannel(const std::string& name, const std::string& file,
                                         Clock& clock, ErrorSink& errors,
                                         const StationFiles* files);
// The KISS adapter and the network feed over a channel to the device or server (which keeps
// its outage rule).
std::unique_ptr<Channel> OpenKissAdapter(const std::string& name, std::unique_ptr<Channel> device,
                                         Clock& clock, ErrorSink& errors, NoticeSink* notices);
std::unique_ptr<Channel> OpenNetFeed(const std::string& name, std::unique_ptr<FdChannel> server,
                                     const NetLogin& login, Clock& clock, ErrorSink& errors,
                                     NoticeSink* notices);
// `kind` is the name after "sim:"; null when it is of no known form.
bool IsSimKind(const std::string& kind);
std::unique_ptr<Channel> OpenSimChannel(const std::string& name, const std::string& kind,
                                        Clock& clock, ErrorSink& errors, const StationFiles* files);

}  // namespace platform
