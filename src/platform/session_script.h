// Session scripts: the way users automate the station and the way it is tested end to end.
//
//   keys TEXT        type keys: escapes \r \e \t \b \\ and named keys {F1} {PgUp} {Ctrl-PgDn}
//                    {Alt-S} {Up} {Ins} {Enter} {Esc} ...
//   wait SECONDS     let the program run that long (at once on simulated time)
//   feed N TEXT      the bytes of TEXT and a carriage return arrive on serial channel N
//   feedhex N HEX    raw bytes (pairs of hex digits, blanks allowed) arrive on channel N
//   sent N FILE      write everything the program has sent on channel N so far
//   snapshot FILE    write the visual page as a PNG
//   screen FILE      write the text grid as UTF-8, one line per row
//   quit             end the run at once
//   # ...            a comment; blank lines are skipped
//
// The script advances whenever the program looks for input and has none queued: in the main
// loop and inside prompts, menus and pages, so a script can answer any prompt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

class SessionScript : public InputScript {
 public:
  // Reads the script's bytes; false with a message when the file cannot be read.
  static bool Load(const std::string& path, std::string& text, std::string& error);
  // The lines of a script's text: cut at each line feed, a carriage return before it dropped,
  // the last line with or without its end (views into `text`).
  static std::vector<std::string_view> Lines(std::string_view text);
  // A script read by Load, or one given line by line.
  explicit SessionScript(std::string text);
  explicit SessionScript(std::vector<std::string> lines);
  // The lines are views into what the script holds.
  SessionScript(const SessionScript&) = delete;
  SessionScript& operator=(const SessionScript&) = delete;
  bool Advance(Platform& platform) override;

  // Parse the TEXT of a keys line into keys; false with the offending name when unknown.
  static bool ParseKeys(const std::string& text, std::vector<Key>& keys, std::string& error);

 private:
  [[noreturn]] void Fail(const std::string& message) const;
  // A script of many lines (a day's feed) is held as one text, its lines views into it.
  std::string text_;
  std::vector<std::string> given_;
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  std::string feed_;  // the line a feed step puts on its port, with its carriage return
};

}  // namespace platform
