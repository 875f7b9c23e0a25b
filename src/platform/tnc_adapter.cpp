/*
 * Plays the command mode of a TNC for the program over a link that has none. Bytes the program
 * sends go one by one through Byte(), which gathers a line and at its carriage return either runs
 * it as a command or passes it to the derived class's Converse(). What command mode says collects
 * in answers_ until ReadAnswers() takes it. Traffic heard comes the other way: Poll() calls
 * Receive(), Deliver() appends to ready_, and Flush() moves lines on into the receive buffer.
 */
#include "platform/tnc_adapter.h"

#include <cctype>

#include "platform/ax25.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr char kCtrlC = 0x03;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// True when `word` is `name` or a beginning of it at least `shortest` long.
bool Names(std::string_view word, std::string_view name, size_t shortest) {
  // With `name` CONVERSE and `shortest` 4, "CONV" matches but "CON" and "CONVERSED" do not.
  return word.size() >= shortest && word.size() <= name.size() && name.starts_with(word);
}

bool IsRadioPortSequence(std::string_view two) {
  if (two.size() < 2) return false;
  const char a = two[0], b = char(std::toupper(static_cast<unsigned char>(two[1])));
  return (a == '|' && (b == 'A' || b == '0')) || (a == '~' && b == 'A');
}

}  // namespace

std::string_view StripRadioPortSequences(std::string_view text) {
  // Goes round until neither end changes, so stacked sequences go too: "|A~aCQ|0" becomes "CQ".
  for (bool again = true; again;) {
    again = false;
    if (IsRadioPortSequence(text.substr(0, 2))) {
      text.remove_prefix(2);
      again = true;
    }
    if (text.size() >= 2 && IsRadioPortSequence(text.substr(text.size() - 2))) {
      text.remove_suffix(2);
      again = true;
    }
  }
  return text;
}

TncAdapter::TncAdapter(const std::string& name, std::unique_ptr<Channel> below, Clock& clock,
                       ErrorSink& errors, NoticeSink* notices)
    : BufferedChannel(name, errors), below_(std::move(below)), clock_(clock), notices_(notices) {}

void TncAdapter::Tell(const std::string& line) {
  if (notices_) notices_->Notice(line);
}

void TncAdapter::TellStatus(const std::string& line) {
  if (notices_) notices_->StatusNotice(line);
}

void TncAdapter::Poll() {
  below_->BytesWaiting();  // lets the link below take in bytes, fail and come back
  // The limit bounds ready_ when the program is slow to read; Flush() runs regardless, so the
  // backlog can shrink.
  if (ready_.size() < kReceiveBufferBytes) Receive();
  Flush();
}

void TncAdapter::Deliver(std::string_view line) {
  ready_.append(line.substr(0, kLongestMonitorLine));
  ready_ += "\r\n";
}

void TncAdapter::Flush() {
  // Whole lines only, so that the program never reads half a line from the adapter.
  size_t n = 0;
  // n ends just past the last line that still fits: with lines of 10 and 20 bytes and room for 25,
  // only the first 10 bytes go.
  for (size_t end; (end = ready_.find('\n', n)) != std::string::npos && end + 1 <= room();)
    n = end + 1;
  if (n == 0) return;
  Take(std::string_view(ready_).substr(0, n));
  ready_.erase(0, n);
}

void TncAdapter::Say(std::string_view text) {
  answers_.append(text);
  // Cut from the front, so that the latest prompt survives.
  if (answers_.size() > kAnswerBytes) answers_.erase(0, answers_.size() - kAnswerBytes);
}

std::string TncAdapter::ReadAnswers() {
  std::string out;
  out.swap(answers_);
  return out;
}

std::string TncAdapter::Header() const {
  std::string out = mycall_ + ">" + destination_;
  for (const std::string& digi : digis_) out += "," + digi;
  return out;
}

void TncAdapter::Send(std::string_view bytes) {
  for (char c : bytes) Byte(c);
}

void TncAdapter::Byte(char c) {
  if (c == kCtrlC) {
    // Ctrl-C leaves converse mode, and a half-typed line is discarded, neither sent nor run.
    line_.clear();
    mode_ = Mode::kCommand;
    Say("\r\ncmd:");
  } else if (c == '\r') {
    if (echo_) Say("\r\n");
    std::string line;
    line.swap(line_);
    if (mode_ == Mode::kConverse) {
      std::string_view text = StripRadioPortSequences(line);
      if (!text.empty()) {
        // Counts lines handed to Converse(), whatever the link below makes of them.
        ++frames_sent_;
        Converse(text);
      }
    } else {
      Execute(line, echo_);
    }
  } else if (c == '\b' || c == 0x7f) {
    if (!line_.empty()) line_.pop_back();
    if (echo_) Say("\b");
  } else if (static_cast<unsigned char>(c) >= 0x20) {
    // Past the limit a character is dropped but still echoed.
    if (line_.size() < kLongestLine) line_ += c;
    if (echo_) Say(std::string_view(&c, 1));
  }
  // Line feeds and other control characters (Ctrl-E for a shared port) mean nothing here.
}

void TncAdapter::Answer(const std::string& line, bool echoed) {
  // With echo on, Byte() has already sent the line break for the carriage return, so a second one
  // is left out.
  std::string out = echoed ? "" : "\r\n";
  if (!line.empty()) out += line + "\r\n";
  Say(out + "cmd:");
}

void TncAdapter::Execute(std::string_view line, bool echoed) {
  line = Trim(line);
  size_t blank = line.find(' ');
  const std::string word = Upper(line.substr(0, blank));
  const std::string_view value =
      blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank));
  if (word == "K" || Names(word, "CONVERSE", 4)) {
    // Converse mode shows no "cmd:" prompt, so this path does not go through Answer().
    mode_ = Mode::kConverse;
    if (!echoed) Say("\r\n");
    return;
  }
  if (Names(word, "MYCALL", 2)) {
    if (value.empty()) return Answer("MYCALL " + mycall_, echoed);
    ax25::Address a;
    if (!ax25::ParseCall(value, a)) return Answer("?bad", echoed);
    mycall_ = ax25::CallText(a);
    return Answer("", echoed);
  }
  if (Names(word, "UNPROTO", 1)) {
    if (value.empty()) {
      return Answer("UNPROTO " + UnprotoText({destination_, digis_}), echoed);
    }
    Unproto u = ParseUnproto(value);
    if (u.destination.empty()) return Answer("?bad", echoed);
    // An AX.25 address list also holds destination and source, hence the two taken off.
    if (u.digis.size() > ax25::kMaxAddresses - 2) return Answer("?too many", echoed);
    // Every call as the frames will carry it.
    auto as_sent = [](std::string& call) {
      ax25::Address a;
      if (!ax25::ParseCall(call, a)) return false;
      call = ax25::CallText(a);
      return true;
    };
    // The calls are checked and rewritten in the copy `u`; a bad digipeater therefore leaves the
    // old destination and path in force.
    if (!as_sent(u.destination)) return Answer("?bad", echoed);
    for (std::string& digi : u.digis)
      if (!as_sent(digi)) return Answer("?bad", echoed);
    destination_ = u.destination;
    digis_ = u.digis;
    return Answer("", echoed);
  }
  if (Names(word, "ECHO", 1) && !value.empty()) {
    echo_ = Upper(value).starts_with("ON");
    return Answer("", echoed);
  }
  // Everything else (beacon text and interval, alias, radio speed, the radio-port sequences,
  // monitor settings, a user's init file) has no meaning here and is taken without a word.
  Answer("", echoed);
}

ChannelStats TncAdapter::stats() const {
  ChannelStats s = below_->stats();
  // These two figures replace the link's own; the rest is passed on as the link counts it.
  s.frames_sent = frames_sent_;
  s.damaged = damaged();
  return s;
}

}  // namespace platform
