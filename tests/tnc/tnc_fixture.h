// A station whose TNC port is a loop channel, with a stand-in TNC that answers the lines the
// station sends: the front end looks at what was sent whenever the station waits, and feeds
// the answer of every complete line back into the channel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/vexo.h"
#include "core/error_handler.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/session_script.h"
#include "support/vexo_fixture.h"

namespace testing_support {

class AnsweringFrontEnd : public platform::HeadlessFrontEnd {
 public:
  // The answer to one sent line (without its carriage return); "" answers nothing.
  std::function<std::string(const std::string& line)> answer;

  void Pump(platform::Platform& p, double timeout_s, const std::vector<int>& fds) override {
    HeadlessFrontEnd::Pump(p, timeout_s, fds);
    if (!answer || !opened) return;
    const std::string& sent = p.port(1).sent();
    size_t cr;
    while ((cr = sent.find('\r', seen_)) != std::string::npos) {
      std::string line = sent.substr(seen_, cr - seen_);
      seen_ = cr + 1;
      std::string reply = answer(line);
      if (!reply.empty()) p.FeedPort(1, reply);
    }
  }
  bool opened = false;

 private:
  size_t seen_ = 0;
};

struct TncFixture {
  // Without the delivered data, the station has none of the sample files.
  enum class Data { kDelivered, kNone };
  explicit TncFixture(Data data = Data::kDelivered) {
    auto fe = std::make_unique<AnsweringFrontEnd>();
    front_end = fe.get();
    auto clk = std::make_unique<platform::SimClock>(PlatformFixture::DefaultStart());
    clock = clk.get();
    machine = std::make_unique<platform::Platform>(
        std::move(fe), std::move(clk), dir.path(),
        data == Data::kDelivered ? std::string(VEXO_SOURCE_DATA_DIR) : dir.path() + "/no-data");
    vexo = std::make_unique<app::Vexo>(*machine, core::Options());
    machine->set_error_sink(&vexo->errors());
    core::Settings& s = vexo->settings();
    s.own_call = "Q3TST    ";
    s.tnc_port = "loop";
    s.tnc_present = true;
    machine->OpenPort(1, "loop", "4800");
    front_end->opened = true;
  }
  // Keys and lines a session script types into the prompts that follow.
  void Type(std::vector<std::string> script) {
    machine->set_script(std::make_unique<platform::SessionScript>(std::move(script)));
  }
  // The lines sent on a channel, split at carriage returns.
  std::vector<std::string> Sent(int channel = 1) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : machine->port(channel).sent()) {
      if (c == '\r') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  void ForgetSent() { skip_ = machine->port(1).sent().size(); }
  // What was sent on channel 1 since ForgetSent.
  std::string SentSince() { return machine->port(1).sent().substr(skip_); }

  ScratchDir dir;
  AnsweringFrontEnd* front_end = nullptr;
  platform::SimClock* clock = nullptr;
  std::unique_ptr<platform::Platform> machine;
  std::unique_ptr<app::Vexo> vexo;

 private:
  size_t skip_ = 0;
};

}  // namespace testing_support
