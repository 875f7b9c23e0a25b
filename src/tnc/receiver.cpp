/*
 * Gives out one line per call, cut from a channel's buffered text or rebuilt from a KISS frame.
 * Bytes beyond that line stay in the buffer or the deframer, so a caller has to go on while
 * HoldsLine is true even when the port has nothing waiting. Both channels return a view of the
 * same line_, which the next ReadLine overwrites.
 */
#include "tnc/receiver.h"

#include "tnc/env.h"

namespace tnc {

namespace {
constexpr double kLineLimitSeconds = 1.0;
constexpr double kPollSliceSeconds = 0.01;
}  // namespace

std::string_view StripLeadingControls(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) < 32 && line[i] != '\x02') ++i;
  return line.substr(i);
}

bool Receiver::HasInput(int channel, bool kiss) {
  auto& port = env_.platform().port(channel);
  if (port.BytesWaiting() > 0) return true;
  return HoldsLine(channel, kiss);
}

bool Receiver::HoldsLine(int channel, bool kiss) const {
  if (kiss && channel == 2) return kiss_.HasFrame();
  return buffer_[channel == 2 ? 1 : 0].find('\r') != std::string::npos;
}

std::string_view Receiver::ReadLine(int channel, bool kiss) {
  auto& machine = env_.platform();
  auto& port = machine.port(channel);
  if (kiss && channel == 2) {
    kiss_.Add(port.ReadAll());
    if (!kiss_.Next(frame_)) return {};
    line_ = FrameToMonitorLine(frame_);
    return line_;
  }
  std::string& buffer = buffer_[channel == 2 ? 1 : 0];
  std::string& line = line_;
  double start = machine.Monotonic();
  for (;;) {
    size_t cr = buffer.find('\r');
    if (cr != std::string::npos) {
      line.assign(buffer, 0, cr);
      buffer.erase(0, cr + 1);
      break;
    }
    if (machine.Monotonic() - start >= kLineLimitSeconds || buffer.size() >= kMaxLineBytes) {
      // The unfinished text is handed out and the buffer emptied, so the rest of that line arrives
      // later as a line of its own.
      line.swap(buffer);
      buffer.clear();
      break;
    }
    if (port.BytesWaiting() > 0)
      buffer += port.ReadAll();
    else
      machine.Sleep(kPollSliceSeconds);
  }
  return StripLeadingControls(line);
}

void Receiver::Remember(std::string_view line) {
  if (line.size() <= 2) return;
  ring_[size_t(ring_index_)] = line;
  ring_index_ = (ring_index_ + 1) % kRingUsed;
}

}  // namespace tnc
