// The simulated TNC ("sim:tnc2", "sim:aea"): a small command interpreter with a command mode and
// a converse mode, so that a station can be started, initialised, driven and quit without a
// radio, and tests can read the whole exchange from what was sent.
//
// Command mode: Ctrl-C, an empty line and every command answer with the "cmd:" prompt. A setting
// given with a value is kept; given bare, it is answered with its value ("UNPROTO VEXO VIA
// RELAY,WIDE"). Commands go by their full names or any beginning of them down to the usual
// abbreviation ("U", "MY", "MYA", "BT", "B"); a word that is not a known command but comes with a
// value is kept too, since a user's init file may set anything. A bare word it knows nothing of,
// and a command of the other maker's set, get "?EH". "CONV" or "K" enters converse mode.
//
// Converse mode: every line is a frame on the air. Unless switched off, the TNC prints its own
// frame back as a monitor line, as a TNC that monitors what it sends does, so the station sees
// its own reports. Ctrl-C goes back to command mode.
//
// The AEA dialect prints the monitor header in its own order (source, digipeaters, then the
// destination) and knows the AEA command names (ALFDISP, VHF) instead of the TNC-2 ones (AUTOLF).
//
// Answers end their lines with CR LF; the prompt has no line end. The ECHO setting (off at first,
// as the station's init leaves it) echoes what is typed.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <vector>

#include "platform/serial.h"
#include "platform/text.h"

namespace platform {

namespace {

// Longest line taken in; the rest of a longer one is dropped, as a TNC's line buffer does.
constexpr size_t kLongestLine = 256;
// Longest value a setting keeps.
constexpr size_t kLongestValue = 256;

constexpr char kCtrlC = 0x03;

enum class Dialect { kTnc2, kAea };

// A command known by name: given by any beginning of `name` at least `shortest` long. `maker`
// limits it to one dialect.
struct CommandName {
  const char* name;
  size_t shortest;
  enum Maker { kBoth, kTnc2Only, kAeaOnly } maker = kBoth;
};

constexpr CommandName kCommands[] = {
    {"MYCALL", 2},
    {"MYALIAS", 3},
    {"UNPROTO", 1},
    {"BTEXT", 2},
    {"BEACON", 1},
    {"ECHO", 1},
    {"FLOW", 1},
    {"MONITOR", 1},
    {"MCON", 3},
    {"MCOM", 4},
    {"MSTAMP", 2},
    {"MALL", 3},
    {"HEADERLN", 3},
    {"BKONDEL", 2},
    {"MAXFRAME", 3},
    {"AX25L2V2", 2},
    {"FULLDUP", 2},
    {"HBAUD", 2},
    {"DIGIPEAT", 3},
    {"TXDELAY", 2},
    {"PACLEN", 1},
    {"LFADD", 2},
    {"SCREENLN", 2},
    {"DAYTIME", 2},
    {"AUTOLF", 2, CommandName::kTnc2Only},
    {"ALFDISP", 4, CommandName::kAeaOnly},
    {"VHF", 3, CommandName::kAeaOnly},
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// True when `word` names `command` (its full name or a long enough beginning of it).
bool Names(std::string_view word, const CommandName& command) {
  std::string_view name = command.name;
  return word.size() >= command.shortest && word.size() <= name.size() &&
         name.compare(0, word.size(), word) == 0;
}

// A word that can be a setting's name: a letter, then letters and digits.
bool IsSettingWord(std::string_view word) {
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word.front()))) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

class SimTncChannel : public BufferedChannel {
 public:
  SimTncChannel(const std::string& name, Dialect dialect, bool monitor_own,
                std::unique_ptr<Channel> received, const std::string& log_path, ErrorSink& errors)
      : BufferedChannel(name, errors),
        dialect_(dialect),
        monitor_own_(monitor_own),
        received_(std::move(received)) {
    settings_["MYCALL"] = "NOCALL";
    settings_["UNPROTO"] = "CQ";
    settings_["ECHO"] = "OFF";
    settings_["BEACON"] = "EVERY 0";
    if (!log_path.empty()) log_.open(log_path, std::ios::binary | std::ios::trunc);
  }

  // The traffic a demo feed gives was heard when it was recorded.
  bool replays() const override { return received_ && received_->replays(); }

  // Answers arrive as the station writes, so only the traffic it hears comes unannounced.
  double QuietSeconds() const override {
    if (room() < kReceiveBufferBytes) return 0;  // not read yet
    return received_ ? received_->QuietSeconds() : std::numeric_limits<double>::infinity();
  }

 protected:
  void Poll() override {
    // The received traffic comes in whole lines, and only when they fit: a line that would not
    // fit waits in the feed, as a recording does.
    if (!received_) return;
    size_t waiting = received_->BytesWaiting();
    if (waiting > 0 && waiting <= room()) Take(received_->ReadAll());
  }

  void Send(std::string_view bytes) override {
    for (char c : bytes) Byte(c);
    if (log_.is_open()) log_.flush();
  }

 private:
  enum class Mode { kCommand, kConverse };

  void Byte(char c) {
    if (c == kCtrlC) {
      Log("^C\n");
      line_.clear();
      mode_ = Mode::kCommand;
      Take("\r\ncmd:");
    } else if (c == '\r') {
      Log("\n");
      // With ECHO on the echoed line end ends the typed line; without it the answer does.
      bool echoed = Echoing();
      if (echoed) Take("\r\n");
      std::string line;
      line.swap(line_);
      if (mode_ == Mode::kConverse) {
        Transmit(line);
      } else {
        Execute(line, echoed);
      }
    } else if (c == '\b' || c == 0x7f) {
      Log("^H");
      if (!line_.empty()) line_.pop_back();
      if (Echoing()) Take("\b");
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Line feeds and other control characters are not part of a command or a frame.
      if (c != '\n') Log(std::string("^") + char(c + 64));
    } else {
      Log(std::string(1, c));
      if (line_.size() < kLongestLine) line_ += c;
      if (Echoing()) Take(std::string_view(&c, 1));
    }
  }

  bool Echoing() const {
    auto it = settings_.find("ECHO");
    return it != settings_.end() && Upper(it->second).rfind("ON", 0) == 0;
  }

  // The answer to a command: its lines, then the prompt.
  void Answer(const std::vector<std::string>& lines, bool echoed) {
    std::string out = echoed ? "" : "\r\n";
    for (const std::string& line : lines) out += line + "\r\n";
    Take(out + "cmd:");
  }

  // The command a word names for this dialect; null for none. `foreign` tells a command of the
  // other dialect's set.
  const CommandName* Lookup(std::string_view word, bool& foreign) const {
    foreign = false;
    for (const CommandName& command : kCommands) {
      if (!Names(word, command)) continue;
      bool ours = command.maker == CommandName::kBoth ||
                  (command.maker == CommandName::kTnc2Only) == (dialect_ == Dialect::kTnc2);
      if (ours) return &command;
      foreign = true;
    }
    return nullptr;
  }

  void Execute(std::string_view line, bool echoed) {
    line = Trim(line);
    if (line.empty()) return Answer({}, echoed);
    size_t blank = line.find(' ');
    std::string word = Upper(line.substr(0, blank));
    std::string_view value =
        blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank));
    if (word == "K" || (word.size() >= 4 && std::string_view("CONVERSE").starts_with(word))) {
      mode_ = Mode::kConverse;
      if (!echoed) Take("\r\n");
      return;
    }
    if (std::string_view("DISCONNECT").starts_with(word)) return Answer({}, echoed);
    bool foreign = false;
    const CommandName* command = Lookup(word, foreign);
    if (foreign) return Answer({"?EH"}, echoed);
    std::string key = command ? command->name : word;
    auto it = settings_.find(key);
    if (value.empty()) {
      if (it == settings_.end() && !command) return Answer({"?EH"}, echoed);
      return Answer({it == settings_.end() || it->second.empty() ? key : key + " " + it->second},
                    echoed);
    }
    if (!command && !IsSettingWord(word)) return Answer({"?EH"}, echoed);
    settings_[key] = Normalised(key, value);
    Answer({}, echoed);
  }

  static std::string Normalised(const std::string& key, std::string_view value) {
    value = value.substr(0, kLongestValue);
    if (key == "UNPROTO") return UnprotoText(ParseUnproto(value));
    if (key == "MYCALL" || key == "MYALIAS") return Upper(value);
    if (key == "BEACON") {
      std::vector<std::string> words = Words(Upper(value));
      if (!words.empty() && std::string_view("EVERY").starts_with(words[0])) words[0] = "EVERY";
      if (!words.empty() && std::string_view("AFTER").starts_with(words[0])) words[0] = "AFTER";
      std::string out;
      for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
      return out;
    }
    return std::string(value);
  }

  // A converse-mode line goes on the air; the TNC monitors it as heard from its own call.
  void Transmit(std::string_view text) {
    if (text.empty() || !monitor_own_) return;
    Unproto u = ParseUnproto(settings_["UNPROTO"]);
    std::string header = settings_["MYCALL"];
    if (dialect_ == Dialect::kAea) {
      for (const std::string& digi : u.digis) header += ">" + digi;
      header += ">" + u.destination;
    } else {
      header += ">" + u.destination;
      for (const std::string& digi : u.digis) header += "," + digi;
    }
    Take(header + ":" + std::string(text) + "\r\n");
  }

  void Log(std::string_view text) {
    if (log_.is_open()) log_ << text;
  }

  Dialect dialect_;
  bool monitor_own_;
  std::unique_ptr<Channel> received_;
  std::ofstream log_;
  Mode mode_ = Mode::kCommand;
  std::string line_;
  std::map<std::string, std::string> settings_;
};

}  // namespace

namespace {

// What a "sim:" name asks for: KIND[,noecho][,log=FILE][+demo:FILE].
struct SimSettings {
  Dialect dialect = Dialect::kTnc2;
  bool monitor_own = true;
  std::string log_path;
  std::string demo_file;
};

bool ParseSimKind(const std::string& kind, SimSettings& sim) {
  std::string upper = Upper(kind);
  size_t plus = upper.find("+DEMO:");
  std::string head = kind.substr(0, plus);
  sim.demo_file = plus == std::string::npos ? "" : std::string(Trim(kind.substr(plus + 6)));
  if (plus != std::string::npos && sim.demo_file.empty()) return false;

  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = head.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(head.substr(start, comma - start));
  parts.push_back(head.substr(start));

  std::string maker = Upper(Trim(parts[0]));
  if (maker == "TNC2") {
    sim.dialect = Dialect::kTnc2;
  } else if (maker == "AEA") {
    sim.dialect = Dialect::kAea;
  } else {
    return false;
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view option = Trim(parts[i]);
    if (Upper(option) == "NOECHO") {
      sim.monitor_own = false;
    } else if (Upper(option.substr(0, 4)) == "LOG=") {
      // The log's file name is the rest, commas and all, so it comes last.
      for (size_t j = i + 1; j < parts.size(); ++j) parts[i] += "," + parts[j];
      sim.log_path = std::string(Trim(Trim(parts[i]).substr(4)));
      return !sim.log_path.empty();
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsSimKind(const std::string& kind) {
  SimSettings sim;
  return ParseSimKind(kind, sim);
}

std::unique_ptr<Channel> OpenSimChannel(const std::string& name, const std::string& kind,
                                        Clock& clock, ErrorSink& errors,
                                        const StationFiles* files) {
  SimSettings sim;
  if (!ParseSimKind(kind, sim)) return nullptr;
  std::unique_ptr<Channel> received;
  if (!sim.demo_file.empty())
    received = OpenDemoChannel(name, sim.demo_file, clock, errors, files);
  return std::make_unique<SimTncChannel>(name, sim.dialect, sim.monitor_own, std::move(received),
                                         sim.log_path, errors);
}

}  // namespace platform
