#include "gateway/rules.h"

#include <array>
#include <cctype>

namespace gateway {
namespace {

// Digipeaters a frame on the air may name, and what the server adds after them.
constexpr int kMostDigipeaters = 8;
constexpr int kMostServerEntries = 2;
constexpr size_t kLongestCall = 9;
// Third-party frames inside third-party frames are unwrapped this deep at most.
constexpr int kMostWrappings = 3;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

constexpr bool IsCallCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}
// The same as a table: every character of a header is looked at.
constexpr std::array<bool, 256> kCallCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[size_t(c)] = IsCallCharacter(static_cast<unsigned char>(c));
  return table;
}();
bool CallCharacter(char c) { return kCallCharacters[static_cast<unsigned char>(c)]; }

bool CallLike(std::string_view call) {
  if (call.empty() || call.size() > kLongestCall) return false;
  for (char c : call)
    if (!CallCharacter(c)) return false;
  return true;
}

std::string_view WithoutStar(std::string_view entry) {
  if (!entry.empty() && entry.back() == '*') entry.remove_suffix(1);
  return entry;
}

// Calls through the path's entries, one at a time.
class Entries {
 public:
  explicit Entries(std::string_view path) : rest_(path), done_(path.empty()) {}
  bool Next(std::string_view& entry) {
    if (done_) return false;
    const size_t comma = rest_.find(',');
    entry = rest_.substr(0, comma);
    if (comma == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(comma + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_;
};

// The hops a "WIDEn-N" style entry has used (n - N), or -1 when the entry is not of that style:
// letters, one digit 1..7, and "-N" with N 0..n, or nothing (all used).
int UsedHops(std::string_view entry) {
  size_t letters = 0;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  while (letters < entry.size() && letter(entry[letters])) ++letters;
  if (letters == 0 || letters + 1 > entry.size()) return -1;
  const char n = entry[letters];
  if (n < '1' || n > '7') return -1;
  std::string_view rest = entry.substr(letters + 1);
  if (rest.empty()) return n - '0';
  if (rest.size() != 2 || rest[0] != '-' || rest[1] < '0' || rest[1] > n) return -1;
  return n - rest[1];
}

bool Is(std::string_view entry, std::string_view call) { return WithoutStar(entry) == call; }

// Characters a frame's information field may hold: everything from 1Ch up (the position bytes
// of the compact mobile format use 1Ch..1Fh and 7Fh), nothing below.
bool SoundInfo(std::string_view info) {
  for (char c : info)
    if (static_cast<unsigned char>(c) < 0x1c) return false;
  return true;
}

std::string_view Lower(std::string_view s, std::string& out) {
  out.assign(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "on" / "off" and their usual spellings; false when the value is neither.
bool Switch(std::string_view value, bool& on) {
  std::string v;
  Lower(value, v);
  if (v == "on" || v == "yes" || v == "1" || v == "true") {
    on = true;
  } else if (v == "off" || v == "no" || v == "0" || v == "false") {
    on = false;
  } else {
    return false;
  }
  return true;
}

bool WholeNumber(std::string_view value, int low, int high, int& out) {
  if (value.empty() || value.size() > 5) return false;
  int n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < low || n > high) return false;
  out = n;
  return true;
}

// A digipeater path for the TNC's UNPROTO command: up to eight calls separated by commas, upper
// case; "NONE" or nothing for none. Anything else is refused, so that no setting can slip a
// further command to the TNC.
bool RadioPath(std::string_view value, std::string& out) {
  std::string path;
  for (char c : value) path += char(std::toupper(static_cast<unsigned char>(c)));
  if (path.empty() || path == "NONE") {
    out.clear();
    return true;
  }
  int count = 0;
  Entries entries(path);
  for (std::string_view entry; entries.Next(entry);)
    if (!CallLike(entry) || ++count > kMostDigipeaters) return false;
  out = path;
  return true;
}

// The key of a "key=value" line in lower case, or empty for a comment, a blank line or a line
// without "=".
std::string KeyOf(std::string_view raw, std::string_view* value = nullptr) {
  std::string_view line = Trim(raw);
  if (line.empty() || line.front() == '#' || line.front() == ';') return {};
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  if (value) *value = Trim(line.substr(equals + 1));
  std::string key;
  Lower(Trim(line.substr(0, equals)), key);
  return key;
}

constexpr std::string_view kGateKey = "gate";
constexpr std::string_view kToRadioKey = "gate-to-radio";

}  // namespace

bool SameCall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
  return true;
}

std::string_view ToString(Rule rule) {
  switch (rule) {
    case Rule::kGated:
      return "gated";
    case Rule::kOff:
      return "gateway off";
    case Rule::kReplay:
      return "heard from a recording";
    case Rule::kOwnFrame:
      return "own frame";
    case Rule::kDamaged:
      return "damaged frame";
    case Rule::kPathBarred:
      return "path holds TCPIP, TCPXX, NOGATE, RFONLY or a q construct";
    case Rule::kFromNetwork:
      return "third-party frame from the network";
    case Rule::kQuery:
      return "general query";
    case Rule::kNotMessage:
      return "not a message";
    case Rule::kBulletin:
      return "bulletin";
    case Rule::kOwnAddressee:
      return "message for this station";
    case Rule::kAddresseeAway:
      return "addressee not heard on the radio nearby";
    case Rule::kAddresseeOnNet:
      return "addressee heard on the network";
    case Rule::kSenderOnRadio:
      return "sender heard on the radio";
    case Rule::kSenderPath:
      return "sender's path holds TCPXX, NOGATE, RFONLY or qAX";
    case Rule::kRepeatedId:
      return "same message within 60 s";
    case Rule::kRateLimit:
      return "rate limit";
    case Rule::kTooLong:
      return "too long to pass on whole";
  }
  return "?";
}

bool SplitMonitorLine(std::string_view line, MonitorLine& out) {
  // One pass over the header: every character up to the colon must belong to a call, a comma
  // between entries or a digipeater's "*", so the first one that does not ends the look.
  const size_t n = line.size();
  size_t greater = 0;
  while (greater < n && CallCharacter(line[greater])) ++greater;
  if (greater == n || line[greater] != '>' || greater == 0 || greater > kLongestCall) return false;
  size_t i = greater + 1, start = i;
  size_t comma = std::string_view::npos;
  int entries = 0;
  for (;; ++i) {
    if (i == n) return false;  // no colon
    const char c = line[i];
    if (CallCharacter(c)) continue;
    // The entry that ends here: the destination, or a digipeater with perhaps its "*".
    size_t end = i;
    if (c == '*' && comma != std::string_view::npos) {
      ++i;
      if (i == n) return false;
    }
    const char after = line[i];
    if (after != ',' && after != ':') return false;
    if (end == start || end - start > kLongestCall) return false;
    if (comma == std::string_view::npos) {
      comma = i;
    } else if (++entries > kMostDigipeaters + kMostServerEntries) {
      return false;
    }
    if (after == ':') break;
    start = i + 1;
  }
  const size_t colon = i;
  out.source = line.substr(0, greater);
  const std::string_view to = line.substr(greater + 1, colon - greater - 1);
  const size_t first_comma = comma == colon ? std::string_view::npos : comma - greater - 1;
  out.destination = to.substr(0, first_comma);
  out.path =
      first_comma == std::string_view::npos ? std::string_view() : to.substr(first_comma + 1);
  out.info = line.substr(colon + 1);
  return true;
}

bool PathHolds(std::string_view path, std::string_view call) {
  Entries entries(path);
  for (std::string_view entry; entries.Next(entry);)
    if (Is(entry, call)) return true;
  return false;
}

int HopsHeard(std::string_view path) {
  if (path.find('*') == std::string_view::npos) return 0;
  // One pass: the count so far is what was heard whenever an entry carries the "*".
  int hops = 0, counted = 0;
  Entries entries(path);
  for (std::string_view entry; entries.Next(entry);) {
    const int used = UsedHops(WithoutStar(entry));
    counted += used > 0 ? used : 1;
    if (!entry.empty() && entry.back() == '*') hops = counted;
  }
  return hops;
}

bool OnNetwork(std::string_view path) {
  Entries entries(path);
  for (std::string_view entry; entries.Next(entry);) {
    entry = WithoutStar(entry);
    if (entry == "TCPIP" || entry == "TCPXX") return true;
    if (entry.size() == 3 && entry[0] == 'q' && entry[1] == 'A') {
      const char how = entry[2];
      return how != 'R' && how != 'r' && how != 'O' && how != 'o';
    }
  }
  return false;
}

Rule RadioToNet(std::string_view line, std::string_view own_call, GateText& out) {
  // The port prefix of a dual-port TNC ("p1 ").
  if (line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ')
    line.remove_prefix(3);
  // One frame is one line: what follows a line end is not part of it.
  line = line.substr(0, line.find_first_of("\r\n"));
  for (int wrapping = 0; wrapping <= kMostWrappings; ++wrapping) {
    MonitorLine frame;
    if (!SplitMonitorLine(line, frame) || frame.info.empty() || !SoundInfo(frame.info))
      return Rule::kDamaged;
    if (wrapping == 0 && SameCall(frame.source, own_call)) return Rule::kOwnFrame;
    const bool from_network = PathHolds(frame.path, "TCPIP") || PathHolds(frame.path, "TCPXX");
    if (from_network) return wrapping == 0 ? Rule::kPathBarred : Rule::kFromNetwork;
    if (PathHolds(frame.path, "NOGATE") || PathHolds(frame.path, "RFONLY"))
      return Rule::kPathBarred;
    Entries entries(frame.path);
    for (std::string_view entry; entries.Next(entry);)
      if (entry.size() == 3 && entry[0] == 'q' && entry[1] == 'A') return Rule::kPathBarred;
    if (frame.info.front() == '?') return Rule::kQuery;
    if (frame.info.front() == '}') {
      line = frame.info.substr(1);
      continue;
    }
    const size_t length = frame.source.size() + 1 + frame.destination.size() +
                          (frame.path.empty() ? 0 : frame.path.size() + 1) + 5 + own_call.size() +
                          1 + frame.info.size();
    if (length > kLongestServerLine) return Rule::kTooLong;
    out.clear();
    out.append(frame.source).push_back('>');
    out.append(frame.destination);
    if (!frame.path.empty()) out.push_back(',').append(frame.path);
    out.append(",qAR,").append(own_call).push_back(':');
    out.append(frame.info);
    return Rule::kGated;
  }
  return Rule::kDamaged;
}

bool ReadMessage(const MonitorLine& frame, FeedMessage& out) {
  std::string_view info = frame.info;
  if (info.size() < 11 || info[0] != ':' || info[10] != ':') return false;
  std::string_view addressee = info.substr(1, 9);
  while (!addressee.empty() && addressee.back() == ' ') addressee.remove_suffix(1);
  if (addressee.empty()) return false;
  out.frame = frame;
  out.addressee = addressee;
  out.text = info.substr(11);
  const size_t brace = out.text.rfind('{');
  out.id = brace == std::string_view::npos ? std::string_view() : out.text.substr(brace + 1);
  out.id = out.id.substr(0, out.id.find('}'));
  return true;
}

bool BulletinAddressee(std::string_view addressee) {
  for (std::string_view group : {"BLN", "NWS", "SKY", "CWA", "BOM"})
    if (addressee.size() >= 3 && SameCall(addressee.substr(0, 3), group)) return true;
  return false;
}

bool PositionInfo(std::string_view info) {
  if (info.empty()) return false;
  switch (info.front()) {
    case '!':
    case '=':
    case '/':
    case '@':
    case '`':
    case '\'':
    case '$':
    case '\x1c':
    case '\x1d':
      return true;
    default:
      return false;
  }
}

Rule SenderPathRule(const MonitorLine& frame) {
  for (std::string_view barred : {"TCPXX", "NOGATE", "RFONLY", "qAX"})
    if (PathHolds(frame.path, barred)) return Rule::kSenderPath;
  return Rule::kGated;
}

bool ThirdPartyInfo(const MonitorLine& frame, std::string_view gateway_call, GateText& out) {
  const size_t length = 1 + frame.source.size() + 1 + frame.destination.size() + 7 +
                        gateway_call.size() + 2 + frame.info.size();
  if (length > kLongestAirInfo) return false;
  out.clear();
  out.push_back('}').append(frame.source).push_back('>');
  out.append(frame.destination).append(",TCPIP,").append(gateway_call).append("*:");
  out.append(frame.info);
  return true;
}

void ReadSettings(const std::vector<std::string>& lines, Settings& settings) {
  for (const std::string& raw : lines) {
    std::string_view value;
    const std::string key = KeyOf(raw, &value);
    int n = 0;
    if (key == kGateKey) {
      Switch(value, settings.on);
    } else if (key == kToRadioKey) {
      Switch(value, settings.to_radio);
    } else if (key == "gate-path") {
      RadioPath(value, settings.radio_path);
    } else if (key == "gate-minutes") {
      if (WholeNumber(value, 1, 1440, n)) settings.heard_minutes = float(n);
    } else if (key == "gate-hops") {
      if (WholeNumber(value, 0, 7, n)) settings.hop_limit = n;
    }
  }
}

std::vector<std::string> WriteSwitches(const std::vector<std::string>& lines,
                                       const Settings& settings) {
  const std::string gate = std::string(kGateKey) + (settings.on ? "=on" : "=off");
  const std::string to_radio = std::string(kToRadioKey) + (settings.to_radio ? "=on" : "=off");
  std::vector<std::string> out;
  bool gate_written = false, to_radio_written = false;
  for (const std::string& line : lines) {
    const std::string key = KeyOf(line);
    if (key == kGateKey) {
      out.push_back(gate);
      gate_written = true;
    } else if (key == kToRadioKey) {
      out.push_back(to_radio);
      to_radio_written = true;
    } else {
      out.push_back(line);
    }
  }
  if (!gate_written) out.push_back(gate);
  if (!to_radio_written) out.push_back(to_radio);
  return out;
}

}  // namespace gateway
