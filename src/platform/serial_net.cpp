// The network feed: a server that relays monitor lines as text (see serial.h).
#include <cctype>
#include <string>

#include "platform/errors.h"
#include "platform/serial.h"
#include "platform/tnc_adapter.h"

namespace platform {

namespace {

// A server that has said nothing this long after the login is not going to.
constexpr double kLoginAnswerSeconds = 30;
// Servers send a notice every 20 s or so; this much silence means the connection is dead.
constexpr double kSilentSeconds = 120;
// Longest line a server may send.
constexpr size_t kLongestServerLine = 512;
// Server comment lines shown a minute before the rest are only counted: a real server sends a
// banner, the login answer and a keepalive now and then.
constexpr unsigned kServerLinesAMinute = 10;
// Reads of the server's bytes in one look, so that a server that never stops cannot hold the
// station.
constexpr int kReadsPerLook = 4;

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

class NetFeed : public TncAdapter {
 public:
  NetFeed(const std::string& name, std::unique_ptr<Channel> server, const NetLogin& login,
          Clock& clock, ErrorSink& errors, NoticeSink* notices)
      : TncAdapter(name, std::move(server), clock, errors, notices), login_(login) {}
  PortKind kind() const override { return PortKind::kNetFeed; }

  bool Relay(std::string_view line) override {
    if (!PasscodeSends(login_.passcode)) return false;
    below().BytesWaiting();
    LogIn();
    if (!logged_in_) return false;
    below().Write(line);
    below().Write("\r\n");
    return true;
  }

 protected:
  void Receive() override {
    Channel& server = below();
    LogIn();
    for (int reads = 0; reads < kReadsPerLook && server.BytesWaiting() > 0; ++reads) {
      const unsigned connection = server.connection();
      if (connection != connection_) {
        // What the old connection left unfinished is dropped.
        connection_ = connection;
        partial_.clear();
        skipping_ = false;
      }
      const std::string bytes = server.ReadAll();
      if (server.connection() == connection && logged_in_) {
        answered_ = true;
        heard_at_ = Now();
      }
      Lines(bytes);
    }
    if (!logged_in_ || !server.up()) return;
    const double now = Now();
    if (!answered_ && now - login_at_ > kLoginAnswerSeconds) {
      server.Drop("no answer to the login");
    } else if (answered_ && now - heard_at_ > kSilentSeconds) {
      server.Drop("silent for 120 s");
    }
  }

  void Converse(std::string_view text) override {
    // A receive-only login never sends, whatever the station asks.
    if (!PasscodeSends(login_.passcode)) return;
    below().BytesWaiting();
    LogIn();
    if (!logged_in_) return;  // the server is away: the line is lost, as on a radio link
    const std::string call = mycall() == "NOCALL" ? Printable(login_.call) : mycall();
    const std::string line = call + ">" + destination() + ",TCPIP*:" + std::string(text);
    below().Write(line + "\r\n");
    Deliver(line);
  }

 private:
  // Log in once on every new connection, before anything else is sent on it.
  void LogIn() {
    Channel& server = below();
    if (!server.up()) {
      logged_in_ = false;
      return;
    }
    if (logged_in_ && server.connection() == login_connection_) return;
    server.WritePrivate(LoginLine(login_));
    logged_in_ = true;
    login_connection_ = server.connection();
    answered_ = false;
    login_at_ = Now();
  }

  void Lines(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\r' || c == '\n') {
        if (!skipping_) Line(partial_);
        skipping_ = false;
        partial_.clear();
      } else if (skipping_) {
        continue;
      } else if (partial_.size() >= kLongestServerLine) {
        skipping_ = true;
        partial_.clear();
        if (const unsigned long n = long_lines_.Note(Now())) {
          errors_.Raise(err::kCommOverflow);
          Tell(name() + ": a line longer than " + std::to_string(kLongestServerLine) +
               " bytes dropped" +
               (n > 1 ? " (" + std::to_string(n) + " since the last notice)" : std::string()));
        }
      } else {
        partial_ += c;
      }
    }
  }

  void Line(std::string text) {
    if (text.empty()) return;
    // A server that repeats the login must not put the passcode on the screen or in a log, in
    // whatever form it comes back; masked before anything else is done with the line.
    if (PasscodeSends(login_.passcode)) text = MaskPasscode(text, login_.passcode);
    if (text[0] == '#') {
      // A server says a few of these a minute; more are a flood, told as a count.
      if (const unsigned long n = server_lines_.Note(Now()))
        TellStatus(name() + ": " + Printable(text) +
                   (n > 1 ? " (" + std::to_string(n - 1) + " more not shown)" : std::string()));
    } else {
      Deliver(text);
    }
  }

  NetLogin login_;
  std::string partial_;
  bool skipping_ = false;  // inside a line that was too long
  NoticeRateLimit long_lines_;
  NoticeRateLimit server_lines_{kServerLinesAMinute};
  unsigned connection_ = 0;
  bool logged_in_ = false;
  unsigned login_connection_ = 0;
  bool answered_ = false;
  double login_at_ = 0;
  double heard_at_ = 0;
};

}  // namespace

void ReadNetFeedSettings(const std::vector<std::string>& lines, NetLogin& login) {
  for (const std::string& raw : lines) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string key(Trim(line.substr(0, equals)));
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string value(Trim(line.substr(equals + 1)));
    if (key == "pass" || key == "passcode") {
      login.passcode = value;
    } else if (key == "filter") {
      login.filter = value;
    }
  }
}

bool PasscodeSends(std::string_view passcode) {
  if (passcode.empty() || passcode.size() > 5) return false;
  for (char c : passcode)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string MaskPasscode(std::string_view text, std::string_view passcode) {
  std::string out(text);
  if (passcode.empty()) return out;
  auto alnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  for (size_t start = 0; start < out.size(); ++start) {
    if (out[start] != passcode[0]) continue;
    // The passcode's digits one after another; anything that is no letter or digit may stand
    // between two of them.
    size_t at = start + 1, matched = 1;
    while (matched < passcode.size() && at < out.size()) {
      if (out[at] == passcode[matched]) {
        ++matched;
        ++at;
      } else if (!alnum(out[at])) {
        ++at;
      } else {
        break;
      }
    }
    if (matched == passcode.size()) {
      for (size_t i = start; i < at; ++i) out[i] = '*';
      start = at - 1;
    }
  }
  return out;
}

std::string LoginLine(const NetLogin& login) {
  std::string call = Printable(login.call);
  if (call.empty()) call = "NOCALL";
  std::string line = "user " + call + " pass " +
                     (PasscodeSends(login.passcode) ? login.passcode : std::string("-1")) +
                     " vers VEXO " VEXO_VERSION;
  const std::string filter = Printable(login.filter);
  if (!filter.empty()) line += " filter " + filter;
  return line + "\r\n";
}

std::unique_ptr<Channel> OpenNetFeed(const std::string& name, std::unique_ptr<FdChannel> server,
                                     const NetLogin& login, Clock& clock, ErrorSink& errors,
                                     NoticeSink* notices) {
  // A server that closes after every line is not a good connection: the waits keep doubling.
  server->set_quick_retry_after_data(false);
  return std::make_unique<NetFeed>(name, std::move(server), login, clock, errors, notices);
}

}  // namespace platform
