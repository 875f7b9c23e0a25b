#include "platform/session_script.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/exit.h"

namespace platform {

bool SessionScript::Load(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "vexo: cannot read the script " + path;
    return false;
  }
  // Read whole: a script that feeds a day of lines loads at once, into a text of the file's size
  // (growing it a chunk at a time would copy it again at every doubling).
  text.clear();
  in.seekg(0, std::ios::end);
  if (const std::streamoff size = in.tellg(); size > 0) text.reserve(size_t(size));
  in.seekg(0, std::ios::beg);
  std::array<char, 1 << 16> chunk;
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
    text.append(chunk.data(), size_t(in.gcount()));
  return true;
}

std::vector<std::string_view> SessionScript::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

SessionScript::SessionScript(std::string text) : text_(std::move(text)), lines_(Lines(text_)) {}

SessionScript::SessionScript(std::vector<std::string> lines) : given_(std::move(lines)) {
  lines_.assign(given_.begin(), given_.end());
}

// Keys are appended as they are parsed, so after a false return the vector may hold those before
// the error. For example, a\{b gives the three keys a, { and b.
bool SessionScript::ParseKeys(const std::string& text, std::vector<Key>& keys, std::string& error) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash that ends the text has nothing to escape and falls through to be an ordinary
    // key.
    if (c == '\\' && i + 1 < text.size()) {
      char e = text[++i];
      switch (e) {
        case 'r':
          keys.push_back("\r");
          break;
        case 'n':
          keys.push_back("\r");
          break;
        case 'e':
          keys.push_back("\x1b");
          break;
        case 't':
          keys.push_back("\t");
          break;
        case 'b':
          keys.push_back("\b");
          break;
        case '\\':
          keys.push_back("\\");
          break;
        case '{':
          keys.push_back("{");
          break;
        default:
          error = std::string("unknown escape \\") + e;
          return false;
      }
    } else if (c == '{') {
      size_t close = text.find('}', i);
      if (close == std::string::npos) {
        error = "a { without its }";
        return false;
      }
      std::string name = text.substr(i + 1, close - i - 1);
      Key k = NamedKey(name);
      if (k.empty()) {
        error = "unknown key {" + name + "}";
        return false;
      }
      keys.push_back(k);
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else {
      keys.push_back(Key(1, c));
    }
  }
  return true;
}

void SessionScript::Fail(const std::string& message) const {
  throw ProgramExit(2, "vexo: script line " + std::to_string(next_) + ": " + message);
}

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out);
}

// Channel number and the rest of a "feed N TEXT" line.
bool SplitChannel(std::string_view rest, int& n, std::string_view& text) {
  if (rest.size() < 1 || (rest[0] != '1' && rest[0] != '2')) return false;
  if (rest.size() > 1 && rest[1] != ' ') return false;
  n = rest[0] - '0';
  text = rest.size() > 2 ? rest.substr(2) : std::string_view();
  return true;
}

}  // namespace

bool SessionScript::Advance(Platform& platform) {
  // The step before has ended: what it drew is shown, as a window would show a frame now.
  platform.screen().DrawHeld();
  while (next_ < lines_.size()) {
    const std::string_view line = lines_[next_++];
    // Views into the script's line: a feed of many lines costs no copies. A line that starts
    // with its verb (a feed, most of them) needs no look for blanks in front.
    const bool at_once = !line.empty() && line[0] != ' ' && line[0] != '\t';
    size_t start = at_once ? 0 : line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    size_t space = line.find(' ', start);
    const std::string_view verb = line.substr(
        start, space == std::string_view::npos ? std::string_view::npos : space - start);
    const std::string_view rest_view =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (verb == "feed") {
      int n = 0;
      std::string_view text;
      if (!SplitChannel(rest_view, n, text)) Fail("feed needs a channel 1 or 2");
      feed_.assign(text);
      feed_ += '\r';
      platform.FeedPort(n, feed_);
      continue;
    }
    const std::string rest(rest_view);
    if (verb == "keys") {
      std::vector<Key> keys;
      std::string error;
      if (!ParseKeys(rest, keys, error)) Fail(error);
      for (auto& k : keys) platform.PushKey(k);
      if (!keys.empty()) return true;
    } else if (verb == "wait") {
      char* end = nullptr;
      double s = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str() || s < 0) Fail("wait needs a number of seconds");
      platform.StartScriptWait(s);
      return true;
    } else if (verb == "feedhex") {
      int n = 0;
      std::string_view text;
      if (!SplitChannel(rest, n, text)) Fail("feedhex needs a channel 1 or 2");
      std::string bytes;
      std::string digits;
      for (char c : text)
        if (c != ' ') digits += c;
      if (digits.size() % 2) Fail("feedhex needs pairs of hex digits");
      for (size_t i = 0; i < digits.size(); i += 2) {
        char* end = nullptr;
        std::string pair = digits.substr(i, 2);
        long v = std::strtol(pair.c_str(), &end, 16);
        if (*end) Fail("feedhex: not a hex pair: " + pair);
        bytes += char(v);
      }
      platform.FeedPort(n, bytes);
    } else if (verb == "sent") {
      int n = 0;
      std::string_view file_view;
      if (!SplitChannel(rest, n, file_view) || file_view.empty())
        Fail("sent needs a channel and a file");
      const std::string file(file_view);
      if (!WriteFile(file, platform.port(n).sent())) Fail("cannot write " + file);
    } else if (verb == "snapshot") {
      if (rest.empty()) Fail("snapshot needs a file");
      if (!WritePng(platform.screen(), platform.screen().visual_page(), rest))
        Fail("cannot write " + rest);
    } else if (verb == "screen") {
      if (rest.empty()) Fail("screen needs a file");
      if (!WriteFile(rest, platform.screen().GridUtf8())) Fail("cannot write " + rest);
    } else if (verb == "quit") {
      throw ProgramExit(0, "");
    } else {
      Fail("unknown command '" + std::string(verb) + "'");
    }
  }
  return false;
}

}  // namespace platform
