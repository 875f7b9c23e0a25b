#include "tnc/receiver.h"

#include <algorithm>
#include <cstring>

#include "core/basic.h"
#include "tnc/env.h"

namespace tnc {

namespace {
constexpr double kLineLimitSeconds = 1.0;
constexpr double kPollSliceSeconds = 0.01;

// True when the held text would make a line that is more than its leading controls (the line
// feed left over from the previous line end is no fragment).
bool HoldsText(std::string_view text) { return !StripLeadingControls(text).empty(); }
}  // namespace

std::string_view StripLeadingControls(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) < 32 && line[i] != '\x02') ++i;
  return line.substr(i);
}

std::string_view WithoutPrompt(std::string_view line) {
  while (line.starts_with("cmd:")) line.remove_prefix(4);
  return line;
}

bool LooksLikeMonitorLine(std::string_view line) {
  line = WithoutPrompt(StripLeadingControls(line));
  // The call up to the first ">": none of its characters is one, so the first that is no call
  // character must be that ">".
  constexpr size_t kLongestCall = 9;
  size_t gt = 0;
  while (gt < line.size() && gt <= kLongestCall) {
    const char c = line[gt];
    const bool call =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!call) break;
    ++gt;
  }
  if (gt == 0 || gt > kLongestCall || gt == line.size() || line[gt] != '>') return false;
  return line.find(':', gt + 2) != std::string_view::npos;
}

bool Receiver::TakeAnswer(bool all) {
  auto& port = platform_.port(1);
  if (port.AnswersApart()) {
    answers_ += port.ReadAnswers();
    if (all) {
      answers_.clear();
      return false;
    }
    if (answers_.empty()) return false;
    const size_t cr = answers_.find('\r');
    const size_t end = cr == std::string::npos ? answers_.size() : cr;
    reply_.assign(StripLeadingControls(std::string_view(answers_).substr(0, end)));
    answers_.erase(0, cr == std::string::npos ? end : end + 1);
    return true;
  }
  Held& h = held(1);
  if (port.BytesWaiting() > 0) Take(h, 1);
  h.Cut();
  std::string& text = h.text;
  size_t at = 0;
  for (size_t cr; (cr = text.find('\r', at)) != std::string::npos;) {
    const std::string_view line = std::string_view(text).substr(at, cr - at);
    if (LooksLikeMonitorLine(line)) {
      // Heard during the exchange: it stays for the receive loop, without a prompt in front.
      const std::string_view stripped = StripLeadingControls(line);
      const size_t prompt = stripped.size() - WithoutPrompt(stripped).size();
      const size_t from = at + size_t(stripped.data() - line.data());
      text.erase(from, prompt);
      at = cr - prompt + 1;
      continue;
    }
    if (!all) reply_.assign(StripLeadingControls(line));
    text.erase(at, cr + 1 - at);
    if (!all) return true;
  }
  // The prompt ends no line; anything else unfinished may be a line still arriving.
  const std::string_view rest = StripLeadingControls(std::string_view(text).substr(at));
  if (!rest.empty() && core::RTrim(rest).ends_with("cmd:") && !LooksLikeMonitorLine(rest)) {
    if (!all) reply_.assign(rest);
    text.erase(at);
    return !all;
  }
  return false;
}

std::string_view Receiver::ReadReply() {
  reply_.clear();
  TakeAnswer(false);
  return reply_;
}

void Receiver::DropAnswers() { TakeAnswer(true); }

void Receiver::FollowConnection(int channel) {
  Held& h = held(channel);
  const platform::Channel& port = platform_.port(channel);
  const unsigned connection = port.connection(), cuts = port.cuts();
  if (connection == h.connection && cuts == h.cuts) return;
  h.connection = connection;
  h.cuts = cuts;
  // Complete lines stay; the fragment after the last line end will never be finished.
  h.Cut();
  size_t cr = h.text.rfind('\r');
  h.text.resize(cr == std::string::npos ? 0 : cr + 1);
  if (channel == 2) kiss_.DropUnfinished();
}

void Receiver::Take(Held& h, int channel) {
  // The connection is looked at before the read: the bytes one read gives all came over it.
  FollowConnection(channel);
  bool had_text = HoldsText(h.pending());
  h.Cut();
  const std::string bytes = platform_.port(channel).ReadAll();
  std::string_view rest = bytes;
  if (h.skipping) {
    // The rest of a line too long to be one, up to its end.
    const size_t cr = rest.find('\r');
    if (cr == std::string_view::npos) return;
    rest.remove_prefix(cr + 1);
    h.skipping = false;
  }
  h.text += rest;
  h.last_take = platform_.Monotonic();
  if (!had_text) h.since = h.last_take;
}

bool Receiver::LineDue(int channel, bool kiss) {
  FollowConnection(channel);
  if (kiss && channel == 2) return kiss_.HasFrame();
  const Held& h = held(channel);
  if (h.text.find('\r', h.start) != std::string::npos) return true;
  return HoldsText(h.pending()) && platform_.Monotonic() - h.since >= kLineLimitSeconds;
}

bool Receiver::HasInput(int channel, bool kiss) {
  if (platform_.port(channel).BytesWaiting() > 0) return true;
  return LineDue(channel, kiss);
}

std::string_view Receiver::ReadLine(int channel, bool kiss) {
  auto& machine = platform_;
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
  std::string& line = line_;
  double start = machine.Monotonic();
  for (;;) {
    const std::string_view pending = h.pending();
    size_t cr = pending.find('\r');
    if (cr != std::string_view::npos) {
      line.assign(pending.substr(0, cr));
      h.start += cr + 1;
      if (h.start == h.text.size()) h.Cut();
      // What follows came with the latest bytes at the earliest; its 1 s count from then.
      h.since = h.last_take;
      break;
    }
    // A fragment held from before this call counts from when it arrived, not from now.
    double since = HoldsText(pending) ? std::min(start, h.since) : start;
    if (pending.size() >= kMaxLineBytes) {
      // No line is this long: what has come of it is dropped, and so is the rest, up to its
      // line end, so that neither half is taken as a line of its own.
      h.text.clear();
      h.start = 0;
      ++dropped_lines;
      h.skipping = true;
      line.clear();
      break;
    }
    if (machine.Monotonic() - since >= kLineLimitSeconds) {
      line.assign(pending);
      h.text.clear();
      h.start = 0;
      break;
    }
    if (port.BytesWaiting() > 0)
      Take(h, channel);
    else
      machine.Sleep(kPollSliceSeconds);
  }
  // A frame the TNC printed right after its prompt is heard without the prompt.
  const std::string_view text = StripLeadingControls(line);
  if (!text.empty()) ++lines_heard_[channel == 2 ? 1 : 0];
  return LooksLikeMonitorLine(text) ? WithoutPrompt(text) : text;
}

void Receiver::Remember(std::string_view line) {
  if (line.size() <= 2) return;
  RingLine& kept = ring_[size_t(ring_index_)];
  kept.length = std::min(line.size(), kept.text.size());
  std::memcpy(kept.text.data(), line.data(), kept.length);
  if (++ring_index_ == kRingUsed) ring_index_ = 0;
}

}  // namespace tnc
