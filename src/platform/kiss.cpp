#include "platform/kiss.h"

namespace platform {

void KissDeframer::Add(std::string_view bytes) {
  for (char c : bytes) {
    if (c == kFend) {
      skipping_ = false;
      since_fend_ = 0;
      buffer_ += c;
      continue;
    }
    if (skipping_ || buffer_.empty()) continue;  // outside any frame
    if (since_fend_ >= kMaxFrame) {
      // A runaway frame: what it held goes, complete frames before it stay, and everything up
      // to the next FEND is dropped.
      buffer_.resize(buffer_.size() - since_fend_);
      since_fend_ = 0;
      skipping_ = true;
      ++runaways_;
      continue;
    }
    buffer_ += c;
    ++since_fend_;
  }
}

void KissDeframer::DropUnfinished() {
  size_t last = buffer_.rfind(kFend);
  buffer_.resize(last == std::string::npos ? 0 : last + 1);
  if (!HasFrame()) buffer_.clear();
  since_fend_ = 0;
  skipping_ = false;
}

bool KissDeframer::HasFrame() const {
  // A frame is complete when a FEND follows at least one byte after the opening FENDs.
  size_t i = 0;
  while (i < buffer_.size() && buffer_[i] == kFend) ++i;
  return i < buffer_.size() && buffer_.find(kFend, i) != std::string::npos;
}

bool KissDeframer::Next(std::string& frame, bool* damaged) {
  size_t start = 0;
  while (start < buffer_.size() && buffer_[start] == kFend) ++start;
  size_t end = buffer_.find(kFend, start);
  if (start >= buffer_.size() || end == std::string::npos) {
    if (start > 1) buffer_.erase(0, start - 1);  // keep one FEND as the frame opener
    return false;
  }
  bool bad = false;
  frame.clear();
  for (size_t i = start; i < end; ++i) {
    char c = buffer_[i];
    if (c == kFesc && i + 1 < end) {
      char e = buffer_[++i];
      if (e != kTfend && e != kTfesc) bad = true;
      frame += e == kTfend ? kFend : e == kTfesc ? kFesc : e;
    } else {
      if (c == kFesc) bad = true;
      frame += c;
    }
  }
  buffer_.erase(0, end);  // the closing FEND opens the next frame
  if (damaged) *damaged = bad;
  return true;
}

std::string KissDataFrame(std::string_view frame, int tnc_port) {
  std::string out;
  out.reserve(frame.size() + 8);
  out += kFend;
  out += char((tnc_port & 0x0F) << 4);
  for (char c : frame) {
    if (c == kFend) {
      out += kFesc;
      out += kTfend;
    } else if (c == kFesc) {
      out += kFesc;
      out += kTfesc;
    } else {
      out += c;
    }
  }
  out += kFend;
  return out;
}

}  // namespace platform
