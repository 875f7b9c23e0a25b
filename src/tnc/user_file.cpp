#include "tnc/user_file.h"

#include "core/basic.h"
#include "core/error_handler.h"
#include "core/frame.h"

namespace tnc {

FileCommands CommandsOfLines(const std::vector<std::string>& lines) {
  FileCommands out;
  out.found = true;
  for (const std::string& raw : lines) {
    std::string line(core::RTrim(raw));
    if (line.empty() || line[0] == '*') continue;
    bool bad = line.size() > kMaxFileCommandChars;
    for (char& c : line) {
      // Unsigned, because where char is signed a byte above 127 would be negative and count as a
      // control byte.
      auto u = static_cast<unsigned char>(c);
      if (c == '\t')
        c = ' ';
      else if (u < 32 || u == 127)
        bad = true;
    }
    if (bad || out.commands.size() >= kMaxFileCommands) {
      ++out.skipped;
      continue;
    }
    out.commands.push_back(std::move(line));
  }
  return out;
}

FileCommands ReadCommandFile(Env& env, std::string_view dos_path, bool quiet) {
  env.errors().current_file_name = std::string(dos_path);
  platform::StationFiles& files = env.platform().files();
  if (quiet && !files.Exists(dos_path)) return {};
  auto lines = files.ReadLines(dos_path);
  if (!lines) return {};
  FileCommands commands = CommandsOfLines(*lines);
  if (commands.skipped > 0) {
    env.frame().Show(
        core::Region::kTop,
        std::string(dos_path) + ":" + core::NumText(commands.skipped) + " lines not sent", 12);
  }
  return commands;
}

}  // namespace tnc
