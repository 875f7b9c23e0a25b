/*
 * Turns the station's settings, own lines, view and view presets into a text layout of fixed line
 * numbers and back. ConfigLines writes the layout from top to bottom and ReadConfigLines fetches
 * the same lines by number, so a line or item changed in one must change in the other. Loading
 * parses into a separate Configuration and touches the running station after the whole layout has
 * been accepted. Saving goes the other way: Gather collects the present state, ConfigLines formats
 * it and WriteConfiguration stores it. Loading and saving both leave a fingerprint of the settings
 * in the persistence, against which Quit tests for changes.
 */
#include "files/config.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "core/basic.h"
#include "core/frame.h"
#include "files/commands.h"
#include "files/env.h"
#include "files/persistence.h"
#include "maps/map_view.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "stations/database.h"

namespace files {

namespace {

constexpr std::string_view kFilePrefix = "\\CFIGtov2.";
constexpr std::string_view kMaxIntervalText = ", Maximum seconds between packets";

// A line longer than this is no line the station wrote (the longest, a path, is 64).
constexpr size_t kLongestLine = 255;
// Reader::Raw compares this with the line before trimming it, so trailing blanks count towards the
// 64.
constexpr size_t kLongestNamedPath = 64;
// Applies in both directions. A larger offset does not fail the load; ReadConfigLines sets it back
// to 0.
constexpr float kLargestDatumOffset = 10;  // minutes
// Whole-number items beyond this are not what any setting holds.
constexpr float kLargestWhole = 1e9f;

// On is written as -1, but Reader::Flag takes any number other than 0 as on.
std::string Flag(bool on) { return on ? "-1" : "0"; }

// A text item in double quotes. A quote inside would end the item early on reading, so it is
// left out.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text)
    if (c != '"') out += c;
  return out + "\"";
}

// The address test puts a separator after an empty first item too: "" and "a" give ",a", so that
// the second item stays second when the line is read back.
std::string Join(std::initializer_list<std::string> items, std::string_view sep = ",") {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty() || &item != items.begin()) out += sep;
    out += item;
  }
  return out;
}

// Whole-number settings pass through here as floats as well, which hold every whole number exactly
// up to 16,777,216; larger ones may be rounded.
std::string N(float v) { return PlainNumber(v); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The items of one line, taken in order. A quoted text runs to its closing quote (or the end of
// the line) and whatever follows it up to the next comma is passed over; an unquoted text runs
// to the next comma; a number ends at a comma, a blank or the end of the line.
class LineItems {
 public:
  // Keeps a view and no copy, so the line must outlive this object.
  explicit LineItems(std::string_view line) : s_(line) {}

  // False means that the line has no further item. An empty item is still an item and gives an
  // empty text.
  bool Text(std::string& out) {
    if (!Start()) return false;
    // Start lets the end of the line through in one case, the empty item after a final comma.
    if (pos_ >= s_.size()) {
      out.clear();
      return true;
    }
    // With "A,B",5 in the line, the text is A,B and the next item is 5. A text without its closing
    // quote takes the rest of the line.
    if (s_[pos_] == '"') {
      size_t close = s_.find('"', pos_ + 1);
      size_t end = close == std::string_view::npos ? s_.size() : close;
      out = std::string(s_.substr(pos_ + 1, end - pos_ - 1));
      // The search for the separator begins at the closing quote, so a comma inside the text is
      // not taken for the end of the item.
      pos_ = end;
      size_t comma = s_.find(',', pos_);
      pos_ = comma == std::string_view::npos ? s_.size() : comma + 1;
      return true;
    }
    size_t comma = s_.find(',', pos_);
    size_t end = comma == std::string_view::npos ? s_.size() : comma;
    out = std::string(core::RTrim(s_.substr(pos_, end - pos_)));
    pos_ = comma == std::string_view::npos ? s_.size() : comma + 1;
    return true;
  }

  // False when the item is missing; `ok` false when it is there but is no number.
  bool Number(float& out, bool& ok) {
    // `out` is written when the whole token is a good number and otherwise keeps its value. An
    // empty item between two commas counts as present but is no number, so the caller reports it
    // as such and not as missing.
    ok = false;
    if (!Start()) return false;
    size_t end = pos_;
    while (end < s_.size() && s_[end] != ',' && !IsBlank(s_[end])) ++end;
    std::string_view token = s_.substr(pos_, end - pos_);
    // Blanks and then at most one comma are passed over, so "5,7", "5 , 7" and "5 7" all give 5
    // and then 7. The view presets, which are written with blanks between their numbers, depend on
    // this.
    pos_ = end;
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
    if (pos_ < s_.size() && s_[pos_] == ',') ++pos_;
    // std::from_chars does not accept a leading plus sign.
    if (!token.empty() && token[0] == '+') token.remove_prefix(1);
    float v = 0;
    auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    // The end pointer must reach the end of the token, or "12abc" would pass as 12. The finite
    // test is needed because from_chars accepts "inf" and "nan".
    ok = !token.empty() && r.ec == std::errc() && r.ptr == token.data() + token.size() &&
         std::isfinite(v);
    if (ok) out = v;
    return true;
  }

 private:
  // Skips leading blanks and tells whether an item begins here. Text and Number both call it
  // first.
  bool Start() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
    // An empty line holds no item; a line of items may end in an empty one ("A,").
    if (pos_ < s_.size()) return true;
    // The counter hands out the empty item after a final comma once. For "A," the calls to Text
    // give "A", then an empty text, then false; without the counter the line would never run out
    // of items.
    return pos_ > 0 && s_[pos_ - 1] == ',' && ended_++ == 0;
  }
  std::string_view s_;
  size_t pos_ = 0;
  int ended_ = 0;
};

// Reads one line of the layout after the other and notes the first problem.
class Reader {
 public:
  // Holds a reference to the lines, and the line being read is a view into them, so they must stay
  // unchanged while the reader is in use.
  explicit Reader(const std::vector<std::string>& lines) : lines_(lines) {}

  // Line n (1-based) as a whole, no longer than `longest`.
  bool Raw(int n, std::string& out, size_t longest = kLongestLine) {
    // The length is tested before trailing blanks are trimmed, and `out` is set after both checks
    // have passed.
    if (!Line(n)) return false;
    if (current_.size() > longest) return Fail(n, "too long");
    out = std::string(core::RTrim(current_));
    return true;
  }

  // Line n as items; `read` takes them from the line.
  bool Items(int n, const std::function<bool(LineItems&)>& read) {
    // Items left over after `read` has taken its own are ignored, so extra text at the end of a
    // line is no error.
    if (!Line(n)) return false;
    line_ = n;
    item_ = 0;
    LineItems items(current_);
    return read(items);
  }

  // The items of an item line.
  bool Text(LineItems& items, std::string& out) {
    ++item_;
    // Fail returns false, so a missing item both records the problem and makes the whole
    // expression false, which ends the && chain of the caller.
    return items.Text(out) || Fail(line_, "item " + std::to_string(item_) + " missing");
  }
  bool Number(LineItems& items, float& out) {
    ++item_;
    bool ok = false;
    if (!items.Number(out, ok)) return Fail(line_, "item " + std::to_string(item_) + " missing");
    if (!ok) return Fail(line_, "item " + std::to_string(item_) + " is not a number");
    return true;
  }
  bool Flag(LineItems& items, bool& out) {
    float v = 0;
    if (!Number(items, v)) return false;
    out = v != 0;
    return true;
  }
  // Rounds to the nearest whole number, halves to the even one: 2.5 gives 2 and 3.5 gives 4. The
  // range is tested before the conversion, because converting a float that does not fit an int is
  // undefined.
  bool Whole(LineItems& items, int& out) {
    float v = 0;
    if (!Number(items, v)) return false;
    if (std::fabs(v) > kLargestWhole)
      return Fail(line_, "item " + std::to_string(item_) + " out of range");
    out = int(core::RoundHalfEven(v));
    return true;
  }
  // A whole number that must be one of the codes of its setting.
  template <typename E>
  bool Code(LineItems& items, E& out, std::initializer_list<E> codes) {
    // The number is read into a local first, so an unknown code leaves the setting as it was.
    int v = 0;
    if (!Whole(items, v)) return false;
    for (E c : codes)
      if (int(c) == v) {
        out = c;
        return true;
      }
    return Fail(line_, "item " + std::to_string(item_) + " is no known code");
  }

  const ConfigProblem& problem() const { return problem_; }

 private:
  // Makes line n, counted from 1, the current one after checking that it exists, is not too long
  // and is text. Raw and Items both go through here, so no line is used unchecked.
  bool Line(int n) {
    if (size_t(n) > lines_.size()) return Fail(n, "missing");
    current_ = lines_[size_t(n) - 1];
    if (current_.size() > kLongestLine) return Fail(n, "too long");
    // Tabs pass, as do bytes of 0x80 and above. The cast matters for the latter: where char is
    // signed they are negative and would be taken for control characters.
    for (char c : current_)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
        return Fail(n, "is not text");
    return true;
  }
  // Keeps the first problem and ignores later ones, so the report names the place where reading
  // stopped. The false result lets callers write `return Fail(...)`.
  bool Fail(int n, std::string what) {
    if (!problem_) problem_ = ConfigProblem{n, std::move(what)};
    return false;
  }

  const std::vector<std::string>& lines_;
  std::string_view current_;
  // The place named in problem reports. Items sets the line and restarts the item count, and each
  // item call counts up before it reads, so the first item is number 1.
  int line_ = 0, item_ = 0;
  ConfigProblem problem_;
};

}  // namespace

// For the extension "VXO" this gives \CFIGtov2.VXO.
std::string ConfigFilePath(std::string_view extension) {
  return std::string(kFilePrefix) + std::string(extension);
}

// Accepts one to three ASCII letters or digits in either case. Dots, blanks and backslashes are
// refused, so a typed answer cannot change the path beyond its extension.
bool IsConfigExtension(std::string_view extension) {
  if (extension.empty() || extension.size() > 3) return false;
  for (char c : extension)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Without a precision std::to_chars gives the shortest digits that read back as the same float, so
// 0.1f becomes "0.1" and repeated saves do not drift. The fixed format keeps exponents out. The
// zero test also turns -0 into "0", and values that are not finite become "0" because
// LineItems::Number would refuse them.
std::string PlainNumber(float value) {
  if (!std::isfinite(value) || value == 0) return "0";
  char buf[64];
  // The longest result, a tiny negative number with all its leading zeros, is about 50 characters,
  // so the buffer cannot run out and the error code needs no test.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// The order of the push_back calls is the file format. ReadConfigLines asks for fixed line
// numbers, so a line added or removed here moves all those after it.
std::vector<std::string> ConfigLines(const Configuration& c) {
  const core::Settings& s = c.settings;
  std::vector<std::string> out;
  out.reserve(kConfigLines);
  out.push_back(std::string(core::RTrim(c.own_line)));
  out.push_back(std::string(core::RTrim(c.own_status)));
  out.push_back(s.map_list_file);
  out.push_back(Join({Quoted(s.tnc_port), Quoted(s.carried_text)}));
  out.push_back(Join({N(float(s.tnc_type)), N(float(s.dual_port_kind))}));
  out.push_back(Join({Flag(s.tnc_present), Quoted(s.tnc_speed), Quoted(s.hf_alias)}));
  out.push_back(Join({N(c.view.lat), N(c.view.lon), N(c.view.range)}));
  // A number without a minus sign gets a blank in its place: 60 is written as " 60 , Maximum
  // seconds between packets".
  std::string max = N(s.max_interval_s);
  out.push_back((max[0] == '-' ? "" : " ") + max + " " + std::string(kMaxIntervalText));
  out.push_back(s.digi_path);
  out.push_back(Join({Quoted(""), Flag(s.hf_mode)}));
  out.push_back(Join({Flag(s.gps_device), Quoted(s.second_port)}));
  out.push_back(Join({Flag(s.spm_device), N(s.hsp_mode), Quoted(s.second_speed)}));
  out.push_back(Join({N(float(s.wx_device)), N(s.carried_number), Flag(s.wx_logging)}));
  out.push_back(Join({Flag(s.df_device), N(float(s.df_type))}));
  out.push_back(Join({Flag(s.street_atlas), Flag(s.pacsat_mode)}));
  out.push_back(Join({Flag(s.grid_in_to), Flag(s.space_mode)}));
  out.push_back(Join({N(s.device_refresh_s), N(s.device_report_s)}));
  out.push_back(Join({Flag(s.dgps), Flag(s.arnav)}));
  out.push_back("0,0,0,0,0");
  out.push_back(Join({N(s.time_zone_h), Flag(s.clock_utc), Flag(s.other_filter)}));
  out.push_back(Join({Flag(s.quiet), Flag(s.screen_saver)}));
  out.push_back(Join({Flag(s.link_mode), N(s.cw_speed_wpm), Flag(s.log)}));
  out.push_back(Join({Flag(s.freq), N(float(s.dx_spot_filter))}));
  out.push_back(Join({N(s.redraw_period_s), N(s.mag_variation_deg), N(s.ground_level_ft)}));
  // The fifth limit follows the metric flag and not the other four; the reader takes them in the
  // same mixed order.
  const auto& w = s.wx_alarm_limits;
  out.push_back(Join({N(w[0]), N(w[1]), N(w[2]), N(w[3]), Flag(s.metric), N(w[4])}));
  out.push_back(
      Join({Quoted(s.vhf_alias), N(float(s.max_text_rows)), Quoted(s.altnet_destination)}));
  out.push_back(
      Join({Flag(s.lock), Flag(s.redraw), N(s.wx_display_mode), Flag(s.wx_only_at_redraw)}));
  out.push_back(Join({N(float(s.master_slave)), N(s.backup_period_s), Quoted(s.backup_dir)}));
  out.push_back(Join({N(s.datum_north_min), N(s.datum_west_min)}));
  out.push_back(Join({Quoted(""), Flag(s.g_all), Flag(s.dr), Flag(s.junk_filter),
                      Flag(s.both_ports), Flag(s.hf_gate)}));
  out.push_back(Join({N(float(s.gps_sentences)), N(float(s.print_selection))}));
  // The paths count from 1, and slot 0 of the array is not saved.
  for (int i = 1; i <= core::kNamedPaths; ++i)
    out.push_back(std::string(core::RTrim(s.named_paths[size_t(i)])));
  for (const core::AlternatePath& a : s.alternate_paths)
    out.push_back(Join({Quoted(a.name), N(a.percentage)}));
  for (const maps::View& v : c.presets) out.push_back(Join({N(v.lat), N(v.lon), N(v.range)}, " "));
  return out;
}

// Returns an empty problem on success and otherwise the first one found. The && chain stops there,
// with the earlier lines already stored in `c`, so after a problem the caller must discard `c`.
// Fields that have no place in the file keep the values the caller gave them.
ConfigProblem ReadConfigLines(const std::vector<std::string>& lines, Configuration& c) {
  core::Settings& s = c.settings;
  Reader r(lines);
  std::string skip;
  float skipped = 0;
  auto items = [&r](int n, auto read) { return r.Items(n, read); };
  bool ok =
      r.Raw(1, c.own_line, size_t(core::Line80::kWidth)) &&
      r.Raw(2, c.own_status, size_t(core::Line80::kWidth)) && r.Raw(3, s.map_list_file) &&
      items(4, [&](LineItems& i) { return r.Text(i, s.tnc_port) && r.Text(i, s.carried_text); }) &&
      items(5,
            [&](LineItems& i) {
              return r.Code(i, s.tnc_type,
                            {core::TncType::kAea, core::TncType::kOther, core::TncType::kPico}) &&
                     r.Whole(i, s.dual_port_kind);
            }) &&
      items(6,
            [&](LineItems& i) {
              return r.Flag(i, s.tnc_present) && r.Text(i, s.tnc_speed) && r.Text(i, s.hf_alias);
            }) &&
      items(7,
            [&](LineItems& i) {
              return r.Number(i, c.view.lat) && r.Number(i, c.view.lon) &&
                     r.Number(i, c.view.range);
            }) &&
      items(8, [&](LineItems& i) { return r.Number(i, s.max_interval_s); }) &&
      r.Raw(9, s.digi_path) &&
      items(10, [&](LineItems& i) { return r.Text(i, skip) && r.Flag(i, s.hf_mode); }) &&
      items(11,
            [&](LineItems& i) { return r.Flag(i, s.gps_device) && r.Text(i, s.second_port); }) &&
      items(12,
            [&](LineItems& i) {
              return r.Flag(i, s.spm_device) && r.Number(i, s.hsp_mode) &&
                     r.Text(i, s.second_speed);
            }) &&
      items(13,
            [&](LineItems& i) {
              return r.Whole(i, s.wx_device) && r.Number(i, s.carried_number) &&
                     r.Flag(i, s.wx_logging);
            }) &&
      items(14,
            [&](LineItems& i) {
              return r.Flag(i, s.df_device) &&
                     r.Code(i, s.df_type,
                            {core::DfUnit::kNone, core::DfUnit::kDfsp, core::DfUnit::kDfJr});
            }) &&
      items(15,
            [&](LineItems& i) { return r.Flag(i, s.street_atlas) && r.Flag(i, s.pacsat_mode); }) &&
      items(16, [&](LineItems& i) { return r.Flag(i, s.grid_in_to) && r.Flag(i, s.space_mode); }) &&
      items(17,
            [&](LineItems& i) {
              return r.Number(i, s.device_refresh_s) && r.Number(i, s.device_report_s);
            }) &&
      items(18, [&](LineItems& i) { return r.Flag(i, s.dgps) && r.Flag(i, s.arnav); }) &&
      items(19,
            [&](LineItems& i) {
              for (int k = 0; k < 5; ++k)
                if (!r.Number(i, skipped)) return false;
              return true;
            }) &&
      items(20,
            [&](LineItems& i) {
              return r.Number(i, s.time_zone_h) && r.Flag(i, s.clock_utc) &&
                     r.Flag(i, s.other_filter);
            }) &&
      items(21, [&](LineItems& i) { return r.Flag(i, s.quiet) && r.Flag(i, s.screen_saver); }) &&
      items(22,
            [&](LineItems& i) {
              return r.Flag(i, s.link_mode) && r.Number(i, s.cw_speed_wpm) && r.Flag(i, s.log);
            }) &&
      items(23, [&](LineItems& i) { return r.Flag(i, s.freq) && r.Whole(i, s.dx_spot_filter); }) &&
      items(24,
            [&](LineItems& i) {
              return r.Number(i, s.redraw_period_s) && r.Number(i, s.mag_variation_deg) &&
                     r.Number(i, s.ground_level_ft);
            }) &&
      items(25,
            [&](LineItems& i) {
              auto& w = s.wx_alarm_limits;
              return r.Number(i, w[0]) && r.Number(i, w[1]) && r.Number(i, w[2]) &&
                     r.Number(i, w[3]) && r.Flag(i, s.metric) && r.Number(i, w[4]);
            }) &&
      items(26,
            [&](LineItems& i) {
              return r.Text(i, s.vhf_alias) && r.Whole(i, s.max_text_rows) &&
                     r.Text(i, s.altnet_destination);
            }) &&
      items(27,
            [&](LineItems& i) {
              return r.Flag(i, s.lock) && r.Flag(i, s.redraw) && r.Number(i, s.wx_display_mode) &&
                     r.Flag(i, s.wx_only_at_redraw);
            }) &&
      items(28,
            [&](LineItems& i) {
              return r.Code(i, s.master_slave,
                            {core::MasterSlave::kSlave, core::MasterSlave::kNeither,
                             core::MasterSlave::kMaster}) &&
                     r.Number(i, s.backup_period_s) && r.Text(i, s.backup_dir);
            }) &&
      items(29,
            [&](LineItems& i) {
              return r.Number(i, s.datum_north_min) && r.Number(i, s.datum_west_min);
            }) &&
      items(30,
            [&](LineItems& i) {
              return r.Text(i, skip) && r.Flag(i, s.g_all) && r.Flag(i, s.dr) &&
                     r.Flag(i, s.junk_filter) && r.Flag(i, s.both_ports) && r.Flag(i, s.hf_gate);
            }) &&
      items(31, [&](LineItems& i) {
        return r.Whole(i, s.gps_sentences) && r.Whole(i, s.print_selection);
      });
  for (int k = 1; ok && k <= core::kNamedPaths; ++k)
    ok = r.Raw(31 + k, s.named_paths[size_t(k)], kLongestNamedPath);
  for (size_t k = 0; ok && k < s.alternate_paths.size(); ++k) {
    core::AlternatePath& a = s.alternate_paths[k];
    ok = items(44 + int(k),
               [&](LineItems& i) { return r.Text(i, a.name) && r.Number(i, a.percentage); });
  }
  for (size_t k = 0; ok && k < c.presets.size(); ++k) {
    maps::View& v = c.presets[k];
    ok = items(48 + int(k), [&](LineItems& i) {
      return r.Number(i, v.lat) && r.Number(i, v.lon) && r.Number(i, v.range);
    });
  }
  if (!ok) return r.problem();

  // These are repairs and not failures: a list name that does not begin with MAPLIST, in either
  // case, or a datum offset beyond its limit gets its default, and the rest of the file still
  // counts.
  if (!core::Upper(s.map_list_file).starts_with("MAPLIST")) s.map_list_file = "MAPLIST.USA";
  if (std::fabs(s.datum_north_min) > kLargestDatumOffset) s.datum_north_min = 0;
  if (std::fabs(s.datum_west_min) > kLargestDatumOffset) s.datum_west_min = 0;
  // The file keeps the OutNEWgga mode as its G-ALL flag; the NMEA output follows it.
  s.out_new_gga = s.g_all;
  return {};
}

namespace {

// The file name as the error reports show it, without the leading backslash.
std::string ShownName(std::string_view path) {
  return std::string(path.starts_with('\\') ? path.substr(1) : path);
}

// Says on screen that the configuration could not be used, and why; start-up shows it again
// once its screen is drawn. The file stays as it is, and a save keeps it aside first.
void ReportProblem(Env& env, const std::string& path, const std::string& text) {
  // The text goes two ways: `config_problem` holds the latest problem, which LoadConfiguration
  // clears at its start, and `startup_notices` collects it for the later display. The mark set on
  // the path is what WriteConfiguration looks for before it overwrites the file.
  const std::string shown = text + ": defaults used, the file is left as it is";
  Persistence& p = env.persistence();
  p.config_problem = shown;
  p.startup_notices.push_back(shown);
  p.MarkDamaged(path);
  // The defaults in force count as loaded: Quit does not ask to save what nobody changed.
  RememberLoadedSettings(env);
  env.frame().Show(core::Region::kTop, text, 12);
  env.frame().Alert(core::AlertKind::kError);
  env.Trace("config: " + shown);
}

// What the station holds now, in the file's terms. The ports are the configured ones: a run's
// --port1 and --port2 only override them for that run.
Configuration Gather(Env& env) {
  // Used both for writing the file and for the fingerprint, so the two agree on what counts as the
  // station's configuration.
  Configuration c;
  c.settings = env.settings();
  const Persistence& p = env.persistence();
  if (!env.options().port1.empty()) {
    c.settings.tnc_port = p.configured_tnc_port;
    c.settings.tnc_present = p.configured_tnc_present;
  }
  if (!env.options().port2.empty()) c.settings.second_port = p.configured_second_port;
  c.own_line = env.db().position_line(0).str();
  c.own_status = env.db().status_line(0).str();
  const maps::MapView& view = env.map_view();
  c.view = maps::View{view.centre_lat(), view.centre_lon(), view.range()};
  // Position k in the file belongs to the preset numbered kConfigPresets[k]; LoadConfiguration
  // maps them back through the same table.
  for (size_t k = 0; k < kConfigPresets.size(); ++k) c.presets[k] = view.preset(kConfigPresets[k]);
  return c;
}

}  // namespace

// Copies whatever the settings hold now, so it must run while they still have the ports from the
// file. After a command-line override it would record the override, and the next save would make
// that permanent.
void RememberConfiguredPorts(Env& env) {
  Persistence& p = env.persistence();
  p.configured_tnc_port = env.settings().tnc_port;
  p.configured_tnc_present = env.settings().tnc_present;
  p.configured_second_port = env.settings().second_port;
}

// Parses the whole file into a throwaway Configuration and takes just the ports from it, changing
// no setting. A missing, unreadable or faulty file gives the default names with `read` not set.
ConfiguredPortNames PeekConfiguredPorts(Env& env) {
  ConfiguredPortNames names;
  platform::StationFiles& files = env.platform().files();
  const std::string path = ConfigFilePath(env.persistence().config_extension);
  if (!files.Exists(path)) return names;
  auto lines = files.ReadLines(path);
  if (!lines) return names;
  Configuration c;
  if (ReadConfigLines(*lines, c)) return names;
  names.read = true;
  names.tnc_port = c.settings.tnc_port;
  names.tnc_present = c.settings.tnc_present;
  names.second_port = c.settings.second_port;
  names.second_used = c.settings.link_mode || c.settings.gps_device;
  return names;
}

// True does not mean that the file was used. A file that exists but cannot be read or parsed also
// gives true, with the defaults in force, so that a damaged file does not send an existing station
// into the new-user set-up.
bool LoadConfiguration(Env& env) {
  Persistence& p = env.persistence();
  platform::StationFiles& files = env.platform().files();
  const std::string path = ConfigFilePath(p.config_extension);
  const std::string name = ShownName(path);
  env.errors().current_file_name = name;
  p.config_problem.clear();
  // A directory of that name does not count as a missing file. It goes on to ReadLines, so a
  // failure there is reported instead of starting the set-up.
  if (!files.Exists(path) && !files.DirectoryExists(path)) {
    // A new station: no complaint, the set-up follows.
    env.errors().last_error = platform::err::kFileNotFound;
    return false;
  }
  auto lines = files.ReadLines(path);
  if (!lines) {
    ReportProblem(env, path, name + " cannot be read");
    return true;
  }
  // Starts from the present settings, so those without a place in the file survive when the whole
  // structure is assigned back. Until that assignment a faulty line leaves the running station
  // untouched.
  Configuration c;
  c.settings = env.settings();
  if (ConfigProblem problem = ReadConfigLines(*lines, c)) {
    ReportProblem(env, path, name + " line " + std::to_string(problem.line) + " " + problem.what);
    return true;
  }
  // A blank own call marks a station that was never set up.
  if (core::RTrim(core::Left(c.own_line, 9)).empty()) return false;

  core::Settings& s = env.settings();
  s = c.settings;
  // The file sets a zone of its own; the machine's no longer decides it.
  s.zone_from_system = false;
  stations::Database& db = env.db();
  db.position_line(0).Assign(c.own_line);
  db.status_line(0).Assign(c.own_status);
  // Comes before the stamp is set, since the own line takes its stamp from `utc_stamp` just below.
  env.RefreshClockStrings();
  core::Line80& own = db.position_line(0);
  // Replaces the time saved in the file with the present one. The call and the position are then
  // taken from the line itself, as the file has no separate items for them.
  own.Set(11, 8, "@" + env.state().utc_stamp);
  s.own_call = std::string(own.Get(stations::position::kCall));
  stations::ParsedPosition at = stations::ParsePositionLine(own);
  db.set_own_position(at.latitude, at.longitude);
  maps::MapView& view = env.map_view();
  view.SetView(c.view.lat, c.view.lon, c.view.range);
  for (size_t k = 0; k < kConfigPresets.size(); ++k)
    view.set_preset(kConfigPresets[k], c.presets[k]);
  // Must come before the fingerprint is taken: with --port1 or --port2 given, Gather uses the
  // remembered ports, and stale ones would make Quit see a change that nobody made.
  RememberConfiguredPorts(env);
  RememberLoadedSettings(env);
  return true;
}

void SaveConfiguration(Env& env) {
  core::Frame& frame = env.frame();
  platform::Screen& screen = env.screen();
  const int rows = env.display().text_rows, h = env.display().char_height;
  screen.PrintAt(
      rows - 1, 1,
      core::Pad(" You may specify a 3 char extension to your CFIG filename so that when you", 80),
      14);
  screen.PrintAt(
      rows, 1,
      core::Pad(" start VEXO from the command line, a /XXX switch chooses that CFIG file.", 80),
      14);
  screen.Box(0, (rows - 2) * h, 639, rows * h - 1, 14);
  std::string answer =
      frame.Ask("Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (VXO)");
  screen.ClearText(rows - 1, 1, 80);
  screen.ClearText(rows, 1, 80);
  screen.Box(0, (rows - 2) * h, 639, rows * h - 1, 0);
  // The slash goes before the cut to three characters, or "/GPS" would become "/GP". An empty
  // answer means VXO, whatever extension the run was started with.
  std::string_view ext = answer;
  if (ext.starts_with('/')) ext.remove_prefix(1);
  ext = core::RTrim(ext.substr(0, 3));
  if (ext.empty()) ext = "VXO";
  if (!IsConfigExtension(ext)) {
    frame.Show(core::Region::kTop, "Not an extension: " + std::string(ext), 12);
    frame.Alert(core::AlertKind::kBeep);
    return;
  }
  frame.Ask(" Saving Config to " + ConfigFilePath(ext) + "...");
  WriteConfiguration(env, ext);
}

// Saves under the given extension and returns whether the file was written. After a failure the
// extension and the fingerprint stay as they were, so the settings still count as changed.
bool WriteConfiguration(Env& env, std::string_view ext) {
  const std::string path = ConfigFilePath(ext);
  env.errors().current_file_name = ShownName(path);
  // The file start-up could not use is kept as it was, for the user to look at.
  if (env.persistence().TakeDamagedMark(path)) env.platform().files().KeepAside(path);
  // The same lines go to the file and into the fingerprint, so the state compared later is exactly
  // the state written.
  const std::vector<std::string> lines = ConfigLines(Gather(env));
  if (!env.platform().files().WriteLines(path, lines)) {
    // The error handler has shown why; the file as it was stays whole.
    env.frame().Show(core::Region::kTop, ShownName(path) + " NOT saved", 12);
    env.Trace("config: " + ShownName(path) + " not saved");
    return false;
  }
  // From here on the run belongs to the file just saved. The conversion makes a copy before the
  // assignment, which matters because OfferSettingsSave passes this very string as `ext`.
  env.persistence().config_extension = std::string(ext);
  env.persistence().saved_settings = SettingsFingerprint(lines);
  env.map_view().RecordStartupView();
  env.Trace("config: saved " + ShownName(path));
  return true;
}

// Joins the lines into one text, leaving out the parts that change by themselves. The result is
// compared for equality and is not meant to be read back.
std::string SettingsFingerprint(const std::vector<std::string>& lines) {
  std::string f;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    const int number = int(i) + 1;
    // The stamps of the own lines move with the clock, and the view with every zoom: neither
    // is a setting the user changed.
    if (number == 1 && line.size() > 9) line.replace(9, std::min<size_t>(9, line.size() - 9), "");
    if (number == 2 && line.size() > 10)
      line.replace(10, std::min<size_t>(15, line.size() - 10), "");
    // The range line is emptied and not dropped. The view presets are separate lines and still
    // count as settings.
    if (number == 7) line.clear();
    f += line;
    f += '\n';
  }
  return f;
}

// Rebuilds the lines from the live state at each call, so a setting that was changed and then put
// back does not count as changed.
bool SettingsChanged(Env& env) {
  return SettingsFingerprint(ConfigLines(Gather(env))) != env.persistence().saved_settings;
}

void RememberLoadedSettings(Env& env) {
  env.persistence().saved_settings = SettingsFingerprint(ConfigLines(Gather(env)));
}

void OfferSettingsSave(Env& env) {
  if (!SettingsChanged(env)) return;
  core::Frame& frame = env.frame();
  for (;;) {
    // An empty answer has two meanings: after Esc it leaves without saving, otherwise it takes the
    // default, Y. Answers that begin with neither Y nor N get a beep and the question again.
    const std::string a = frame.AskAsShown("Settings changed: save them (Y/N)? [Y]");
    if (a.empty() && frame.cancelled()) return;
    if (a.empty() || a[0] == 'Y') {
      WriteConfiguration(env, env.persistence().config_extension);
      return;
    }
    if (a[0] == 'N') return;
    frame.Alert(core::AlertKind::kBeep);
  }
}

}  // namespace files
