#include "tnc/receiver.h"

#include <algorithm>

#include "tnc/env.h"

namespace tnc {

namespace {
constexpr double kLineLimitSeconds = 1.0;
constexpr double kPollSliceSeconds = 0.01;

// True when the held text would make a line that is more than its leading controls (the line
// feed left over from the previous line end is no fragment).
bool HoldsText(const std::string& text) { return !StripLeadingControls(text).empty(); }
}  // namespace

std::string_view StripLeadingControls(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) < 32 && line[i] != '\x02') ++i;
  return line.substr(i);
}

void Receiver::FollowConnection(int channel) {
  Held& h = held(channel);
  unsigned connection = env_.platform().port(channel).connection();
  if (connection == h.connection) return;
  h.connection = connection;
  // Complete lines stay; the fragment after the last line end will never be finished.
  size_t cr = h.text.rfind('\r');
  h.text.resize(cr == std::string::npos ? 0 : cr + 1);
  if (channel == 2) kiss_.DropUnfinished();
}

void Receiver::Take(Held& h, int channel) {
  // The connection is looked at before the read: the bytes one read gives all came over it.
  FollowConnection(channel);
  bool had_text = HoldsText(h.text);
  h.text += env_.platform().port(channel).ReadAll();
  h.last_take = env_.platform().Monotonic();
  if (!had_text) h.since = h.last_take;
}

bool Receiver::LineDue(int channel, bool kiss) {
  FollowConnection(channel);
  if (kiss && channel == 2) return kiss_.HasFrame();
  const Held& h = held(channel);
  if (h.text.find('\r') != std::string::npos) return true;
  return HoldsText(h.text) && env_.platform().Monotonic() - h.since >= kLineLimitSeconds;
}

bool Receiver::HasInput(int channel, bool kiss) {
  if (env_.platform().port(channel).BytesWaiting() > 0) return true;
  return LineDue(channel, kiss);
}

std::string_view Receiver::ReadLine(int channel, bool kiss) {
  auto& machine = env_.platform();
  auto& port = machine.port(channel);
  if (kiss && channel == 2) {
    FollowConnection(channel);
    kiss_.Add(port.ReadAll());
    if (!kiss_.Next(frame_)) return {};
    line_ = FrameToMonitorLine(frame_);
    ++lines_heard_[1];
    return line_;
  }
  Held& h = held(channel);
  std::string& buffer = h.text;
  std::string& line = line_;
  double start = machine.Monotonic();
  for (;;) {
    size_t cr = buffer.find('\r');
    if (cr != std::string::npos) {
      line.assign(buffer, 0, cr);
      buffer.erase(0, cr + 1);
      // What follows came with the latest bytes at the earliest; its 1 s count from then.
      h.since = h.last_take;
      break;
    }
    // A fragment held from before this call counts from when it arrived, not from now.
    double since = HoldsText(buffer) ? std::min(start, h.since) : start;
    if (machine.Monotonic() - since >= kLineLimitSeconds || buffer.size() >= kMaxLineBytes) {
      line.swap(buffer);
      buffer.clear();
      break;
    }
    if (port.BytesWaiting() > 0)
      Take(h, channel);
    else
      machine.Sleep(kPollSliceSeconds);
  }
  const std::string_view text = StripLeadingControls(line);
  if (!text.empty()) ++lines_heard_[channel == 2 ? 1 : 0];
  return text;
}

void Receiver::Remember(std::string_view line) {
  if (line.size() <= 2) return;
  ring_[size_t(ring_index_)] = line;
  ring_index_ = (ring_index_ + 1) % kRingUsed;
}

}  // namespace tnc
