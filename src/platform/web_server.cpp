/*
 * Shows the station's screen to browsers and takes their keys and clicks, with the work split
 * between two threads. The HTTP library's thread calls Access() for each step of a request:
 * Admit() judges the headers, then Complete() replies, queues input, or suspends the connection
 * and lists its Exchange. The main thread calls Serve(), which applies the input, makes frames,
 * fills in replies and resumes the connections; the library then calls Access() again and
 * Complete() sends the result. A mutex guards what the threads share, and an eventfd wakes the
 * main loop.
 */
#include "platform/web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>

#include "platform/http_library.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace platform {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char kCookieName[] = "vexo_token";
// How long a click holds its button down: long enough for the main loop to see it once, shorter
// than the pointer's repeat of a held button.
constexpr double kClickHoldSeconds = 0.1;

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  return std::string(text.substr(a, b - a));
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The host part of a Host or Origin value ("127.0.0.1:8080", "[::1]:80", "localhost").
std::string HostPart(std::string_view authority) {
  if (!authority.empty() && authority.front() == '[') {
    size_t end = authority.find(']');
    // In "[::1]:80" the bracket closes at 4, so three characters from position 1 give "::1";
    // without a closing bracket the rest is taken.
    return std::string(authority.substr(1, end == std::string_view::npos ? end : end - 1));
  }
  return std::string(authority.substr(0, authority.find(':')));
}

double SecondsUntil(Steady::time_point when, Steady::time_point now) {
  // A moment already past gives 0, so Serve() does not return a negative wait.
  return std::max(0.0, std::chrono::duration<double>(when - now).count());
}

}  // namespace

bool ParseWebAddress(std::string_view text, WebAddress& out) {
  WebAddress a;
  std::string_view port = text;
  if (!text.empty() && text.front() == '[') {
    size_t end = text.find("]:");
    if (end == std::string_view::npos) return false;
    a.host = std::string(text.substr(1, end - 1));
    port = text.substr(end + 2);
    in6_addr probe{};
    if (inet_pton(AF_INET6, a.host.c_str(), &probe) != 1) return false;
  } else if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    a.host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
    in_addr probe{};
    if (a.host != "localhost" && inet_pton(AF_INET, a.host.c_str(), &probe) != 1) return false;
  }
  // Five digits at most keep stoi() in range; the check after it then refuses 65536 to 99999.
  if (!AllDigits(port) || port.size() > 5) return false;
  a.port = std::stoi(std::string(port));
  if (a.port > 65535) return false;
  out = a;
  return true;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr v4{};
  const std::string h(host);
  return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string ReadWebToken(const std::vector<std::string>& lines) {
  std::string token;
  // Lines without "=" and lines with other names are passed over; when several token lines exist,
  // the last one wins.
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(0, eq)) == "token")
      token = Trim(std::string_view(line).substr(eq + 1));
  }
  return token;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Every byte of the longer text is looked at whatever matched, so the time tells nothing.
  const size_t n = std::max(a.size(), b.size());
  // diff only gains bits, so a difference in length set here stays, even where the zero used for
  // padding happens to match.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned char>(x ^ y);
  }
  return diff == 0;
}

// Turns the name a browser sends into the program's key string: a printable character stands for
// itself, "Ctrl-C" gives the byte 3, and other names go to NamedKey(). Complete() refuses an empty
// result.
std::string WebKey(std::string_view name) {
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 32 &&
      static_cast<unsigned char>(name[0]) < 127)
    return std::string(name);
  if (name.size() == 6 && Upper(name.substr(0, 5)) == "CTRL-") {
    const char c = char(std::toupper(static_cast<unsigned char>(name[5])));
    if (c >= 'A' && c <= 'Z') return std::string(1, char(c - 'A' + 1));
  }
  return NamedKey(name);
}

// One request on one connection, from its headers to the reply.
struct Exchange {
  enum class Route { kProgram, kSnapshot, kFrame, kKey, kClick };
  // A path that Access() does not recognise keeps this route and goes to the responder.
  Route route = Route::kProgram;
  MHD_Connection* connection = nullptr;
  std::string path, query;
  std::string body;
  bool refused = false;  // a reply was queued before the body came
  bool too_large = false;
  // Set under the server's lock: parked for the main thread, and answered by it.
  bool answered = false;
  // The main thread fills this in without the lock while the connection is suspended; the server's
  // thread reads it only after `answered` is set.
  WebReply reply;
  uint64_t frame_id = 0;  // of a snapshot's reply
  uint64_t after = 0;     // the frame the browser has
  // When a waiting /frame request gives up; set as it is parked.
  Steady::time_point deadline;
};

struct Frame {
  // Counts up from 1 with each new picture, so that 0 can mean no frame.
  uint64_t id = 0;
  std::vector<uint8_t> png;
};

struct Input {
  std::string key;  // a key, or empty for a click
  int x = 0, y = 0, button = 0;
};

struct WebServer::Impl {
  MHD_Daemon* daemon = nullptr;
  std::string token;
  bool loopback = true;
  // The port really bound, which may differ from the one asked for.
  int port = 0;
  int wake = -1;

  // Shared between the server's thread and the main thread.
  std::mutex mutex;
  // The pointers in both lists are borrowed: Completed() deletes the Exchange, so it must be out
  // of its list before its connection is resumed.
  std::vector<Exchange*> parked;    // waiting for the main thread's answer
  std::vector<Exchange*> watchers;  // waiting for a new frame
  std::deque<Input> input;
  std::shared_ptr<const Frame> frame;

  // The main thread's own.
  uint64_t shown_generation = 0;
  // last_picture is what `frame` was encoded from, and picture is the working copy;
  // current_frame() swaps them when it makes a new frame.
  ScreenPicture picture, last_picture;
  std::vector<uint8_t> png_scratch;
  Steady::time_point next_frame{};
  // Only one click is held down at a time; its button and release time follow.
  bool click_held = false;
  int click_button = 0;
  Steady::time_point click_release{};

  ~Impl() {
    // ~WebServer() has stopped the daemon by now, so its thread can no longer write to this
    // descriptor.
    if (wake >= 0) ::close(wake);
  }

  void Wake() {
    const uint64_t one = 1;
    // The eventfd adds up writes, so several calls before the next Serve() make one wake. The
    // result can be ignored: a write refused because the counter is full means a wake is already
    // pending.
    [[maybe_unused]] ssize_t n = ::write(wake, &one, sizeof one);
  }

  bool Authorised(MHD_Connection* c) const {
    // With no token set nobody counts as authorised, and Admit() decides what a loopback client
    // may still do.
    if (token.empty()) return false;
    const char* auth = Http().lookup_connection_value(c, MHD_HEADER_KIND, "Authorization");
    if (auth && std::strncmp(auth, "Bearer ", 7) == 0 && SameSecret(auth + 7, token)) return true;
    const char* cookie = Http().lookup_connection_value(c, MHD_COOKIE_KIND, kCookieName);
    return cookie && SameSecret(cookie, token);
  }

  static MHD_Result Queue(MHD_Connection* c, int status, std::string_view type,
                          std::string_view body,
                          std::initializer_list<std::pair<const char*, std::string>> headers = {}) {
    // MHD_RESPMEM_MUST_COPY has the library keep its own copy, because the body may be a
    // temporary, as in Plain().
    MHD_Response* r = Http().create_response_from_buffer(
        body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    if (!type.empty()) Http().add_response_header(r, "Content-Type", std::string(type).c_str());
    Http().add_response_header(r, "Cache-Control", "no-store");
    Http().add_response_header(r, "X-Content-Type-Options", "nosniff");
    for (const auto& [name, value] : headers) Http().add_response_header(r, name, value.c_str());
    const MHD_Result result = Http().queue_response(c, unsigned(status), r);
    // Gives up only this function's reference; a queued response lives on until it has been sent.
    Http().destroy_response(r);
    return result;
  }

  static MHD_Result Plain(MHD_Connection* c, int status, std::string_view text) {
    return Queue(c, status, "text/plain; charset=utf-8", std::string(text) + "\n");
  }

  // Refuses what may be refused as soon as the headers are in (`queued` then says a reply went
  // out); the request goes on otherwise.
  MHD_Result Admit(MHD_Connection* c, Exchange& ex, const std::string& method, bool& queued) {
    // Set before the checks so that each early return counts as replied; only the path that
    // reaches the end clears it.
    queued = true;
    const bool get = method == "GET" || method == "HEAD";
    if (!get && method != "POST") return Plain(c, 405, "method not allowed");
    // A page elsewhere must not reach a loopback server through a name that points here.
    const char* host = Http().lookup_connection_value(c, MHD_HEADER_KIND, "Host");
    if (loopback && host && !IsLoopbackHost(HostPart(host)))
      return Plain(c, 403, "this server answers only to a loopback name");
    // Keys and clicks come only from the station's own page, never from another site's.
    const char* origin = Http().lookup_connection_value(c, MHD_HEADER_KIND, "Origin");
    if (!get && origin) {
      std::string_view o(origin);
      const size_t scheme = o.find("://");
      if (scheme == std::string_view::npos || !host || o.substr(scheme + 3) != host)
        return Plain(c, 403, "input from another site is refused");
    }
    const bool input = ex.path == "/key" || ex.path == "/click";
    // /key and /click must be POST and other paths must not be, so the two flags have to agree.
    if (input != !get) return Plain(c, 405, "method not allowed");
    const bool authorised = Authorised(c);
    // The page itself can be opened with the token once; it then lives in a cookie.
    if (get && ex.path == "/" && !token.empty()) {
      const char* given = Http().lookup_connection_value(c, MHD_GET_ARGUMENT_KIND, "token");
      if (given) {
        if (!SameSecret(given, token)) return Plain(c, 401, "wrong token");
        // The redirect to "/" takes the token out of the browser's address bar.
        return Queue(c, 303, "text/plain; charset=utf-8", "",
                     {{"Location", "/"},
                      {"Set-Cookie", std::string(kCookieName) + "=" + token +
                                         "; Path=/; HttpOnly; SameSite=Strict"}});
      }
    }
    // Beyond loopback each request that gets this far needs the token. On loopback, reading is
    // open, and keys and clicks need the token only when one is set.
    if (!authorised && (!loopback || (input && !token.empty())))
      return Queue(c, 401, "text/plain; charset=utf-8", "a token is needed\n",
                   {{"WWW-Authenticate", "Bearer"}});
    const char* length = Http().lookup_connection_value(c, MHD_HEADER_KIND, "Content-Length");
    // Nine digits at most keep stoul() from overflowing. A body sent without a declared length is
    // measured in Access() as it arrives.
    if (length && (!AllDigits(length) || std::strlen(length) > 9 ||
                   std::stoul(length) > WebServer::kMaxBodyBytes))
      return Plain(c, 413, "request too large");
    queued = false;
    return MHD_YES;
  }

  // The request is complete: answer it, or park it for the main thread.
  MHD_Result Complete(MHD_Connection* c, Exchange& ex) {
    if (ex.too_large) return Plain(c, 413, "request too large");
    switch (ex.route) {
      case Exchange::Route::kKey:
      case Exchange::Route::kClick: {
        Input in;
        if (ex.route == Exchange::Route::kKey) {
          in.key = WebKey(Trim(ex.body));
          if (in.key.empty()) return Plain(c, 400, "not a key");
        } else if (std::sscanf(ex.body.c_str(), "%d %d %d", &in.x, &in.y, &in.button) != 3 ||
                   (in.button != 1 && in.button != 2)) {
          return Plain(c, 400, "a click is: x y button (1 left, 2 right)");
        }
        {
          std::lock_guard lock(mutex);
          // The new entry is refused instead of an old one being dropped, so input already
          // accepted stays complete and in order.
          if (input.size() >= WebServer::kMaxQueuedInput) return Plain(c, 503, "too much input");
          input.push_back(std::move(in));
        }
        Wake();
        return Queue(c, 204, "", "");
      }
      case Exchange::Route::kFrame: {
        std::lock_guard lock(mutex);
        // A request that waits comes through here twice: first to be parked, then after its resume
        // with `answered` set. A frame other than the browser's own goes out either time; 204 says
        // that the wait ended without one.
        if (frame && frame->id != ex.after) return SendFrame(c, *frame);
        if (ex.answered) return Queue(c, 204, "", "");
        ex.deadline =
            Steady::now() + std::chrono::milliseconds(int64_t(WebServer::kFrameWaitSeconds * 1000));
        // Suspending and listing happen under one lock; otherwise Serve() could find the request
        // and resume it before it was suspended.
        Http().suspend_connection(c);
        watchers.push_back(&ex);
        break;
      }
      case Exchange::Route::kProgram:
      case Exchange::Route::kSnapshot: {
        std::lock_guard lock(mutex);
        if (ex.answered) {
          const WebReply& r = ex.reply;
          // Frame ids start at 1, so 0 marks a reply that carries no frame.
          if (ex.frame_id == 0) return Queue(c, r.status, r.content_type, r.body);
          return Queue(c, r.status, r.content_type, r.body,
                       {{"X-Vexo-Frame", std::to_string(ex.frame_id)}});
        }
        Http().suspend_connection(c);
        parked.push_back(&ex);
        break;
      }
    }
    // Only parked requests get here. A watcher needs the wake as well, since Serve() must count
    // its deadline into the time it returns.
    Wake();
    return MHD_YES;
  }

  // The header gives the id that a later /frame request can pass as "after" to wait for a
  // different picture.
  static MHD_Result SendFrame(MHD_Connection* c, const Frame& f) {
    return Queue(c, 200, "image/png",
                 std::string_view(reinterpret_cast<const char*>(f.png.data()), f.png.size()),
                 {{"X-Vexo-Frame", std::to_string(f.id)}});
  }

  // The library calls this first with the headers, then with each piece of the body, then with a
  // size of zero, and once more after a resume. *request is null only on the first call and
  // afterwards holds the Exchange.
  static MHD_Result Access(void* cls, MHD_Connection* c, const char* url, const char* method,
                           const char* version, const char* upload, size_t* upload_size,
                           void** request) {
    Impl& s = *static_cast<Impl*>(cls);
    auto* ex = static_cast<Exchange*>(*request);
    if (!ex) {
      ex = new Exchange;
      *request = ex;
      ex->connection = c;
      ex->path = url ? url : "";
      // Up to 18 digits fit in 64 bits; a longer or malformed value leaves `after` at 0.
      if (const char* after = Http().lookup_connection_value(c, MHD_GET_ARGUMENT_KIND, "after");
          after && AllDigits(after) && std::strlen(after) < 19)
        ex->after = std::stoull(after);
      // A /frame request without a frame id is made a snapshot, so it gets the current picture
      // from the next Serve() instead of waiting for a change.
      if (ex->path == "/key")
        ex->route = Exchange::Route::kKey;
      else if (ex->path == "/click")
        ex->route = Exchange::Route::kClick;
      else if (ex->path == "/frame")
        ex->route = ex->after == 0 ? Exchange::Route::kSnapshot : Exchange::Route::kFrame;
      else if (ex->path == "/screen.png")
        ex->route = Exchange::Route::kSnapshot;
      bool queued = false;
      const MHD_Result r = s.Admit(c, *ex, method ? method : "", queued);
      ex->refused = queued;
      return r;
    }
    // The reply is already queued, so the rest of the upload is taken and thrown away.
    if (ex->refused) {
      *upload_size = 0;
      return MHD_YES;
    }
    if (*upload_size != 0) {
      // A piece that would pass the limit is not stored but still counts as consumed (size set to
      // zero), so that Complete() can answer 413 at the end.
      if (ex->body.size() + *upload_size > WebServer::kMaxBodyBytes)
        ex->too_large = true;
      else
        ex->body.append(upload, *upload_size);
      *upload_size = 0;
      return MHD_YES;
    }
    return s.Complete(c, *ex);
  }

  static void Completed(void* cls, MHD_Connection*, void** request, MHD_RequestTerminationCode) {
    // The one place an Exchange is freed; the library calls it when the request ends, whatever the
    // reason.
    delete static_cast<Exchange*>(*request);
    *request = nullptr;
  }

  // Answer every parked request and waiting browser with `status` (the server stops).
  void ReleaseAll() {
    std::vector<Exchange*> all;
    {
      std::lock_guard lock(mutex);
      for (Exchange* ex : parked) {
        ex->reply = {.status = 503, .body = "the station is stopping\n"};
        ex->answered = true;
        all.push_back(ex);
      }
      for (Exchange* ex : watchers) {
        // No reply is filled in for a watcher: Complete() sends it a newer frame or 204.
        ex->answered = true;
        all.push_back(ex);
      }
      parked.clear();
      watchers.clear();
    }
    // Resumed after the lock is released, since Complete() takes the same lock on the server's
    // thread.
    for (Exchange* ex : all) Http().resume_connection(ex->connection);
  }
};

WebServer::WebServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebServer::~WebServer() {
  // The library requires suspended connections to be resumed before its daemon is stopped, so this
  // order must stay.
  impl_->ReleaseAll();
  if (impl_->daemon) Http().stop_daemon(impl_->daemon);
}

std::unique_ptr<WebServer> WebServer::Start(const WebAddress& address, const std::string& token,
                                            std::string& error) {
  // Owns everything until the daemon runs: an early return with an error destroys it, and its
  // destructor closes the eventfd.
  auto impl = std::make_unique<Impl>();
  impl->token = token;
  impl->loopback = IsLoopbackHost(address.host);
  if (!impl->loopback && token.empty()) {
    error = "--web on " + address.host +
            " needs a token: put a line token=... into WEB.CFG in the station directory "
            "(the loopback address needs none)";
    return nullptr;
  }
  // The token travels in a header and a cookie, where only these characters stand for
  // themselves.
  for (char c : token) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != '~') {
      error = "the token in WEB.CFG may hold only letters, digits and - _ . ~";
      return nullptr;
    }
  }
  std::string why;
  if (!LoadHttp(why)) {
    error = "--web: cannot load the HTTP library: " + why;
    return nullptr;
  }
  // EFD_NONBLOCK lets Serve() read until nothing is left without stalling the main loop.
  impl->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (impl->wake < 0) {
    error = std::string("--web: ") + std::strerror(errno);
    return nullptr;
  }

  sockaddr_storage storage{};
  socklen_t length = 0;
  // The polling thread is the server's own; without MHD_ALLOW_SUSPEND_RESUME Complete() could not
  // park a connection.
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_ALLOW_SUSPEND_RESUME;
  // inet_pton() takes no names, so localhost is written out as the IPv4 loopback address.
  const std::string host = address.host == "localhost" ? "127.0.0.1" : address.host;
  if (host.find(':') != std::string::npos) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(uint16_t(address.port));
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) != 1) {
      error = "--web: not an address: " + address.host;
      return nullptr;
    }
    length = sizeof *v6;
    flags |= MHD_USE_IPv6;
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(uint16_t(address.port));
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) != 1) {
      error = "--web: not an address: " + address.host;
      return nullptr;
    }
    length = sizeof *v4;
  }
  (void)length;

  // The callbacks receive this pointer as `cls`. It stays valid when `impl` moves into the
  // WebServer, because the Impl itself stays where it is on the heap.
  Impl* raw = impl.get();
  impl->daemon = Http().start_daemon(
      flags, uint16_t(address.port), nullptr, nullptr, &Impl::Access, raw, MHD_OPTION_SOCK_ADDR,
      reinterpret_cast<sockaddr*>(&storage), MHD_OPTION_CONNECTION_LIMIT, unsigned(kMaxClients),
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(kConnectionMemoryBytes),
      MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds, MHD_OPTION_NOTIFY_COMPLETED,
      &Impl::Completed, raw, MHD_OPTION_END);
  if (!impl->daemon) {
    error = "--web: cannot listen on " + address.host + ":" + std::to_string(address.port) +
            (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return nullptr;
  }
  // With port 0 the system picks a free one, so the library is asked which it was.
  const MHD_DaemonInfo* info = Http().get_daemon_info(impl->daemon, MHD_DAEMON_INFO_BIND_PORT);
  impl->port = info ? info->port : address.port;
  return std::unique_ptr<WebServer>(new WebServer(std::move(impl)));
}

int WebServer::port() const { return impl_->port; }

int WebServer::wake_fd() const { return impl_->wake; }

// One turn of the main thread's share. Returns the seconds until it should be called again even
// without a wake on wake_fd(), infinity when nothing is due.
double WebServer::Serve(Platform& platform, WebResponder* responder) {
  Impl& s = *impl_;
  uint64_t count;
  // Emptied before the lists are read: a request that comes in between signals the descriptor
  // again, so it is not missed.
  while (::read(s.wake, &count, sizeof count) > 0) {
  }
  const Steady::time_point now = Steady::now();
  std::vector<Exchange*> asked;
  std::deque<Input> input;
  bool watched;
  {
    // Swapping keeps the lock short and lets the program's own code below run without it.
    std::lock_guard lock(s.mutex);
    asked.swap(s.parked);
    input.swap(s.input);
    watched = !s.watchers.empty();
  }

  // Keys and clicks, as the window gives them.
  MouseState& mouse = platform.mouse();
  // A click's button goes up once the program has had time to see it down, and the next
  // click waits at least one turn, so that the program sees the button up in between.
  bool input_waits = false;
  // A click taken at 10.00 s is released on the first turn from 10.10 s on, and the next click
  // goes down on a later turn.
  if (s.click_held && now >= s.click_release) {
    mouse.buttons &= ~s.click_button;
    s.click_held = false;
    input_waits = true;
  }
  while (!input.empty()) {
    Input& in = input.front();
    if (!in.key.empty()) {
      // Keys go through while a button is held, as long as no waiting click stands before them.
      platform.PushKey(in.key);
    } else if (s.click_held || input_waits) {
      // The button is still down (or just went up) for the last click: this one, and what came
      // after it, wait for a later turn.
      input_waits = true;
      std::lock_guard lock(s.mutex);
      // Put back at the front, ahead of what arrived since the swap, so that the order of input is
      // kept.
      s.input.insert(s.input.begin(), input.begin(), input.end());
      break;
    } else {
      mouse.present = true;
      // The browser may send any numbers: (-5, 99999) lands in the left column of the bottom row.
      mouse.x = std::clamp(in.x, 0, Screen::kWidth - 1);
      mouse.y = std::clamp(in.y, 0, platform.screen().height() - 1);
      s.click_button = in.button;
      mouse.buttons |= in.button;
      s.click_held = true;
      s.click_release = now + std::chrono::milliseconds(int64_t(kClickHoldSeconds * 1000));
    }
    input.pop_front();
  }

  // The screen as it is now, as a frame; a new one only when a pixel or a colour differs.
  auto current_frame = [&]() -> std::shared_ptr<const Frame> {
    const Screen& screen = platform.screen();
    // Noted even when the picture proves unchanged, so that the same redraw is not compared again
    // for the watchers next turn.
    s.shown_generation = screen.generation();
    TakePicture(screen, s.picture);
    std::shared_ptr<const Frame> last;
    {
      std::lock_guard lock(s.mutex);
      last = s.frame;
    }
    // An equal picture keeps its old id, so browsers that already have it go on waiting.
    if (last && s.picture == s.last_picture) return last;
    auto f = std::make_shared<Frame>();
    f->id = last ? last->id + 1 : 1;
    // On failure nothing is stored and the previous frame, which may be null, is returned.
    if (!EncodePng(s.picture, f->png)) return last;
    // Swapped only once the frame exists, because last_picture must match s.frame for the
    // comparison above.
    std::swap(s.picture, s.last_picture);
    s.next_frame = now + std::chrono::milliseconds(int64_t(kFrameGapSeconds * 1000));
    std::lock_guard lock(s.mutex);
    s.frame = f;
    return f;
  };

  // Parked requests, answered here where the program stands still.
  for (Exchange* ex : asked) {
    // A snapshot does not wait for next_frame; that gap only slows the frames made for watchers.
    if (ex->route == Exchange::Route::kSnapshot) {
      std::shared_ptr<const Frame> f = current_frame();
      if (f) {
        ex->frame_id = f->id;
        ex->reply = {.status = 200,
                     .content_type = "image/png",
                     .body = std::string(f->png.begin(), f->png.end())};
      } else {
        ex->reply = {.status = 500, .body = "no picture\n"};
      }
    } else if (responder) {
      ex->reply = responder->Answer({ex->path, ex->query});
    } else {
      ex->reply = {.status = 404, .body = "not found\n"};
    }
  }

  // A browser waits and the screen moved: a frame, at most one per gap.
  std::vector<Exchange*> resume;
  double next = std::numeric_limits<double>::infinity();
  // Comparing generations spares taking a picture on turns where the screen did not move.
  if (watched && platform.screen().generation() != s.shown_generation) {
    if (now >= s.next_frame)
      current_frame();
    else
      next = SecondsUntil(s.next_frame, now);
  }
  {
    std::lock_guard lock(s.mutex);
    for (Exchange* ex : asked) {
      ex->answered = true;
      resume.push_back(ex);
    }
    // Those still waiting are moved to the front in place: of A, B and C with B due, A and C
    // remain and the tail is erased.
    auto waiting = s.watchers.begin();
    for (Exchange* ex : s.watchers) {
      // Any id other than the current one is served, so a browser holding a higher id from an
      // earlier run gets a picture too.
      if ((s.frame && s.frame->id != ex->after) || now >= ex->deadline) {
        ex->answered = true;
        resume.push_back(ex);
      } else {
        next = std::min(next, SecondsUntil(ex->deadline, now));
        *waiting++ = ex;
      }
    }
    s.watchers.erase(waiting, s.watchers.end());
  }
  // From here on the server's thread may finish a request and delete its Exchange, so each one is
  // not touched after its resume.
  for (Exchange* ex : resume) Http().resume_connection(ex->connection);
  if (s.click_held) next = std::min(next, SecondsUntil(s.click_release, now));
  // The wake for input that was put back is already used up, so the returned time has to bring the
  // next turn.
  if (input_waits) next = std::min(next, kClickHoldSeconds);
  return next;
}

}  // namespace platform
