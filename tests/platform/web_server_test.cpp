/*
 * Checks how outside text becomes settings and input (listen address, loopback hosts, token, key
 * names), then drives a running server over loopback sockets. The server's own thread receives
 * requests; one that the program must answer stays parked until the test calls Serve, which plays
 * the main thread's turn. Key and click posts are acknowledged at once, yet they reach the
 * Platform only in Serve. Connect and ReadFor act as the browser's side of each exchange.
 */
#include "platform/web_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/install_paths.h"
#include "platform/platform.h"

namespace platform {
namespace {

TEST(WebAddressTest, HostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"8073", true, "127.0.0.1", 8073},
      {"0", true, "127.0.0.1", 0},
      {"0.0.0.0:80", true, "0.0.0.0", 80},
      {"localhost:8073", true, "localhost", 8073},
      {"[::1]:8073", true, "::1", 8073},
      {"192.168.1.5:65535", true, "192.168.1.5", 65535},
      {"65536", false, "", 0},
      {"", false, "", 0},
      {"host.example:80", false, "", 0},
      {"127.0.0.1:", false, "", 0},
      {"127.0.0.1:8x", false, "", 0},
      {"[::1]8073", false, "", 0},
      {"[zz]:80", false, "", 0},
      {"-1", false, "", 0},
  };
  for (const Case& c : cases) {
    WebAddress a;
    EXPECT_EQ(ParseWebAddress(c.text, a), c.ok) << c.text;
    // Host and port are compared only after a successful parse; a refused text promises nothing
    // about them.
    if (c.ok) {
      EXPECT_EQ(a.host, c.host) << c.text;
      EXPECT_EQ(a.port, c.port) << c.text;
    }
  }
}

TEST(WebAddressTest, LoopbackHosts) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"})
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"0.0.0.0", "::", "10.0.0.1", "128.0.0.1", "localhost.example", ""})
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(WebSettingsTest, TokenFromTheFile) {
  // Blanks around the key and the value are trimmed, but the one inside "abc def" stays.
  EXPECT_EQ(ReadWebToken({"# web", "", " token = abc def ", "other=1"}), "abc def");
  EXPECT_EQ(ReadWebToken({"; token=commented", "tokens=no"}), "");
  // A later line replaces an earlier one.
  EXPECT_EQ(ReadWebToken({"token=first", "token=second"}), "second");
  EXPECT_EQ(ReadWebToken({}), "");
}

TEST(WebSettingsTest, SecretsCompareWhole) {
  EXPECT_TRUE(SameSecret("s3cret", "s3cret"));
  EXPECT_TRUE(SameSecret("", ""));
  // One character short, one too many, a different case, empty, and a difference in the very first
  // character.
  for (const char* other : {"s3cre", "s3cret!", "S3cret", "", "x3cret"})
    EXPECT_FALSE(SameSecret("s3cret", other)) << other;
}

TEST(WebKeyTest, PageKeyNames) {
  struct Case {
    const char* name;
    Key key;
  };
  // A single printable character stands for itself, case kept. Ctrl with a letter gives the
  // letter's place in the alphabet, whatever its case: X is the 24th, so 0x18. Raw control
  // characters, Ctrl with a digit and unknown names give an empty key.
  const Case cases[] = {
      {"P", "P"},
      {"p", "p"},
      {" ", " "},
      {"~", "~"},
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Backspace", "\b"},
      {"F1", Extended(scan::kF1)},
      {"PgDn", Extended(scan::kPgDn)},
      {"Ctrl-PgUp", Extended(scan::kCtrlPgUp)},
      {"Alt-S", Extended(31)},
      {"Ctrl-X", "\x18"},
      {"ctrl-a", "\x01"},
      {"Ctrl-1", ""},
      {"\x7f", ""},
      {"\x03", ""},
      {"", ""},
      {"PP", ""},
      {"Nothing", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WebKey(c.name), c.key) << c.name;
}

// The program's side of a request, counted.
class CountingResponder : public WebResponder {
 public:
  WebReply Answer(const WebRequest& request) override {
    ++answers;
    return {.body = "answer for " + request.path};
  }
  int answers = 0;
};

// Returns a connected socket that the caller must close, or -1 after closing it here.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What arrives on the socket within the time.
std::string ReadFor(int fd, int ms) {
  std::string got;
  pollfd p{fd, POLLIN, 0};
  char buffer[4096];
  // The full wait applies to the first bytes only; after each piece 50 ms of silence ends the
  // reading, so a connection left open does not hold the test up. Silence from the start gives an
  // empty string.
  while (::poll(&p, 1, ms) > 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, size_t(n));
    ms = 50;
  }
  return got;
}

TEST(WebServerTest, RequestsAreAnsweredOnlyInTheMainThreadsTurn) {
  Platform machine(std::make_unique<HeadlessFrontEnd>(), std::make_unique<SimClock>(),
                   MakeTemporaryDirectory("vexo-web-"), "");
  std::string error;
  // Port 0 lets the system pick a free port, which port() then reports.
  ASSERT_TRUE(machine.StartWeb({"127.0.0.1", 0}, "", error)) << error;
  EXPECT_TRUE(machine.mouse().present);
  CountingResponder responder;
  machine.set_web_responder(&responder);

  const int fd = Connect(machine.web()->port());
  ASSERT_GE(fd, 0);
  const std::string request = "GET /stations.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_EQ(::write(fd, request.data(), request.size()), ssize_t(request.size()));
  // The server's thread parks it and wakes the main thread, but answers nothing itself.
  pollfd wake{machine.web()->wake_fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&wake, 1, 2000), 1);
  EXPECT_EQ(ReadFor(fd, 200), "");
  EXPECT_EQ(responder.answers, 0);

  machine.web()->Serve(machine, &responder);
  EXPECT_EQ(responder.answers, 1);
  const std::string reply = ReadFor(fd, 2000);
  EXPECT_NE(reply.find("HTTP/1.1 200"), std::string::npos) << reply;
  EXPECT_NE(reply.find("answer for /stations.json"), std::string::npos) << reply;
  ::close(fd);
}

TEST(WebServerTest, KeysAndClicksReachThePlatformInTheirOrder) {
  Platform machine(std::make_unique<HeadlessFrontEnd>(), std::make_unique<SimClock>(),
                   MakeTemporaryDirectory("vexo-web-"), "");
  std::string error;
  ASSERT_TRUE(machine.StartWeb({"127.0.0.1", 0}, "", error)) << error;
  // Each 204 arrives before Serve has run, so the acknowledgement does not wait for the main
  // thread. Reading it before the next connection opens also fixes the order of the keys.
  for (const char* body : {"P", "Enter", "F1"}) {
    const int fd = Connect(machine.web()->port());
    const std::string request = std::string("POST /key HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                                "Content-Length: " + std::to_string(std::strlen(body)) +
                                "\r\n\r\n" + body;
    ASSERT_EQ(::write(fd, request.data(), request.size()), ssize_t(request.size()));
    EXPECT_NE(ReadFor(fd, 2000).find("HTTP/1.1 204"), std::string::npos) << body;
    ::close(fd);
  }
  for (const char* body : {"900 40 2", "5 6 1"}) {
    const int fd = Connect(machine.web()->port());
    const std::string click = std::string("POST /click HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                              "Content-Length: " + std::to_string(std::strlen(body)) + "\r\n\r\n" +
                              body;
    ASSERT_EQ(::write(fd, click.data(), click.size()), ssize_t(click.size()));
    EXPECT_NE(ReadFor(fd, 2000).find("HTTP/1.1 204"), std::string::npos);
    ::close(fd);
  }

  // One turn hands over all three keys but only the first click. No responder is needed, as no
  // page request is waiting.
  const double wait_s = machine.web()->Serve(machine, nullptr);
  EXPECT_EQ(machine.InKey(), "P");
  EXPECT_EQ(machine.InKey(), "\r");
  EXPECT_EQ(machine.InKey(), Extended(scan::kF1));
  // The right button, held at the page's edge; the turn that lets it go up is asked for.
  EXPECT_EQ(machine.mouse().buttons, 2);
  // The posted column 900 is clamped to 639, the last one of the page.
  EXPECT_EQ(machine.mouse().x, 639);
  EXPECT_EQ(machine.mouse().y, 40);
  EXPECT_LT(wait_s, 1);
  // Up in one turn, the second click down in a later one: the program sees each press apart.
  ::usleep(useconds_t(wait_s * 1e6) + 20000);
  // The sleep covers the wait Serve asked for plus 20 ms, so this turn falls after the release is
  // due.
  machine.web()->Serve(machine, nullptr);
  EXPECT_EQ(machine.mouse().buttons, 0);
  machine.web()->Serve(machine, nullptr);
  EXPECT_EQ(machine.mouse().buttons, 1);
  EXPECT_EQ(machine.mouse().x, 5);
}

TEST(WebServerTest, EverywhereOnlyWithAToken) {
  std::string error;
  EXPECT_EQ(WebServer::Start({"0.0.0.0", 0}, "", error), nullptr);
  EXPECT_NE(error.find("WEB.CFG"), std::string::npos) << error;
  // A token that a header or a cookie could not carry as it is.
  error.clear();
  // The refusal must come from the token's form here, since a missing token is already covered
  // above.
  EXPECT_EQ(WebServer::Start({"0.0.0.0", 0}, "two words", error), nullptr);
  EXPECT_NE(error.find("token"), std::string::npos) << error;
  EXPECT_EQ(error.find("two words"), std::string::npos) << error;  // never told
}

}  // namespace
}  // namespace platform
