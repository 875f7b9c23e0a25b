// The station's small HTTP server (--web): its live screen, keys and clicks for a browser, and
// the program's own resources (the page, the tables as GeoJSON, GPX and JSON) for whatever asks.
//
// One thread of the HTTP library listens and serves every connection without blocking, so a
// slow or stalled client holds only its own connection. That thread never touches the station:
// a request that needs the station (a resource, a snapshot) is parked and handed to the main
// thread, which answers it in Serve(), called from the platform's one wait (the main loop's idle
// and every prompt's key wait). So the tables are read only where the program itself stands
// still, with no lock and no copy of them, and nothing at all runs for the web while no client
// asks. Keys and clicks are queued the same way and reach the program as the window's do.
//
// Bounds: at most kMaxClients connections (more are refused), kConnectionMemoryBytes for the
// request line and headers of one connection, kMaxBodyBytes of body, and a connection that
// does nothing for kIdleTimeoutSeconds is closed. On any address other than the loopback every
// request needs the token (of WEB.CFG, never of the command line); with a token set, keys and
// clicks need it on the loopback too. The token is compared in constant time and never shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Platform;

// What the program is asked for: the path (without the query) and the query text.
struct WebRequest {
  std::string path;
  std::string query;
};

struct WebReply {
  int status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::string body;
};

// The program's resources, answered on the main thread (declared here, implemented above).
class WebResponder {
 public:
  virtual ~WebResponder() = default;
  virtual WebReply Answer(const WebRequest& request) = 0;
};

struct WebAddress {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
};

// "[HOST:]PORT": HOST an IPv4 address, "localhost" or an IPv6 address in brackets; false when
// malformed.
bool ParseWebAddress(std::string_view text, WebAddress& out);
// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

// The web server's settings file in the station directory: one "key=value" a line, "token";
// blank lines, lines beginning "#" or ";" and unknown keys are skipped, blanks around keys and
// values are ignored. The token is empty when none is set.
constexpr std::string_view kWebFile = "WEB.CFG";
std::string ReadWebToken(const std::vector<std::string>& lines);

// True when the two texts are equal, in a time that does not tell how much of them matched.
bool SameSecret(std::string_view a, std::string_view b);

// A key as the browser page names it: one printable character, a name of platform::NamedKey
// ("F1", "Enter", "PgUp", "Alt-S"), or "Ctrl-A".."Ctrl-Z"; empty when it is none of those.
std::string WebKey(std::string_view name);

class WebServer {
 public:
  static constexpr int kMaxClients = 8;
  static constexpr size_t kConnectionMemoryBytes = 16 * 1024;
  static constexpr size_t kMaxBodyBytes = 1024;
  static constexpr unsigned kIdleTimeoutSeconds = 30;
  // A browser waiting for the next frame is answered "no change" after this long, so that
  // nothing between it and the station takes the wait for a dead connection.
  static constexpr double kFrameWaitSeconds = 25;
  // Frames follow each other at least this far apart; changes in between make one frame.
  static constexpr double kFrameGapSeconds = 0.25;
  // Keys and clicks that may wait for the program at once; more are refused.
  static constexpr size_t kMaxQueuedInput = 64;

  // Listen on the address; null with the reason in `error` when it cannot. An empty token sets
  // none; a non-loopback address without a token is refused here too.
  static std::unique_ptr<WebServer> Start(const WebAddress& address, const std::string& token,
                                          std::string& error);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // The port it listens on (the one chosen when 0 was asked for).
  int port() const;
  // Readable when the main thread has something to do in Serve().
  int wake_fd() const;
  // The main thread's turn: queued keys and clicks go to the platform, parked requests are
  // answered (through `responder` for all but the snapshot), and a browser that waits gets a
  // frame when the screen changed. Returns how many seconds may pass before the next turn is
  // needed (infinity when nothing waits for time).
  double Serve(Platform& platform, WebResponder* responder);

  struct Impl;

 private:
  explicit WebServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
