// The text side of a link that is no text-mode TNC (a KISS TNC, a network feed): it answers the
// station's command-mode exchanges itself, keeps MYCALL and the UNPROTO destination and path,
// and hands every converse-mode line to the link as one transmission. Received traffic reaches
// the program as monitor lines ended by CR LF, the form a text-mode TNC prints. Only the
// channels of this folder use it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial.h"

namespace platform {

class TncAdapter : public BufferedChannel {
 public:
  // Longest command or converse line taken in, as a TNC's line buffer; the rest is dropped.
  static constexpr size_t kLongestLine = 256;
  // Longest monitor line handed to the program.
  static constexpr size_t kLongestMonitorLine = 1024;

  TncAdapter(const std::string& name, std::unique_ptr<Channel> below, Clock& clock,
             ErrorSink& errors, NoticeSink* notices);

  // Answers and echo wait here, at most this much (the oldest go first).
  static constexpr size_t kAnswerBytes = 4096;

  std::string ReadAnswers() override;
  bool AnswersApart() const override { return true; }
  int fd() const override { return below_->fd(); }
  bool up() const override { return below_->up(); }
  const std::string& problem() const override { return below_->problem(); }
  void Drop(std::string_view why) override { below_->Drop(why); }
  ChannelStats stats() const override;

 protected:
  void Poll() override;
  void Send(std::string_view bytes) override;

  // Take what the link below has delivered and Deliver() its lines. Called while fewer than a
  // buffer's worth of lines wait.
  virtual void Receive() = 0;
  // A converse-mode line, the radio-port sequences of dual-port TNCs removed; never empty.
  virtual void Converse(std::string_view text) = 0;

  // A line for the program, as heard (its CR LF added); lines wait whole until the receive
  // buffer has room for them.
  void Deliver(std::string_view line);
  void Tell(const std::string& line);
  void TellStatus(const std::string& line);
  double Now() const { return ChannelSeconds(clock_); }
  // Frames received damaged, for the stats (the KISS adapter counts them).
  virtual unsigned long damaged() const { return 0; }

  Channel& below() { return *below_; }
  const std::string& mycall() const { return mycall_; }
  const std::string& destination() const { return destination_; }
  const std::vector<std::string>& digis() const { return digis_; }
  // "MYCALL>DEST,DIGI1,DIGI2" (`digis` replaced when given).
  std::string Header() const;

 private:
  enum class Mode { kCommand, kConverse };
  void Byte(char c);
  void Execute(std::string_view line, bool echoed);
  void Answer(const std::string& line, bool echoed);
  void Flush();
  // An answer or echo for the program, kept apart from the lines heard.
  void Say(std::string_view text);

  std::unique_ptr<Channel> below_;
  Clock& clock_;
  NoticeSink* notices_;
  Mode mode_ = Mode::kCommand;
  bool echo_ = false;
  std::string line_;
  std::string ready_;    // monitor lines waiting for room in the receive buffer
  std::string answers_;  // what command mode said, not yet read
  std::string mycall_ = "NOCALL";
  std::string destination_ = "CQ";
  std::vector<std::string> digis_;
  unsigned long frames_sent_ = 0;
};

// Removes the radio-port sequences ("|A", "~a", "|0", any case) from both ends of a line.
std::string_view StripRadioPortSequences(std::string_view text);

}  // namespace platform
