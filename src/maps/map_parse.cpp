// Reading the map list and map file formats into their tables.
#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "maps/line_items.h"
#include "maps/map_files.h"

namespace maps {
namespace {

// The free text after a header line's number: everything after the separator that ends it.
std::string_view FreeText(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  while (i < line.size() && line[i] != ',' && line[i] != ' ') ++i;
  return i < line.size() ? line.substr(i + 1) : std::string_view();
}

float HeaderNumber(const std::vector<std::string>& lines, size_t index) {
  return index < lines.size() ? LineItems(lines[index]).Number() : 0.0f;
}

// Rounds before clamping, because casting an out-of-range double to int16_t is undefined: 40000 is
// stored as 32767. The first test is negated so that NaN, which fails the comparison, also leaves
// here as -32768.
int16_t ToInt16(double value) {
  double r = std::nearbyint(value);
  if (!(r >= -32768)) return -32768;
  if (r > 32767) return 32767;
  return int16_t(r);
}

// Three characters from code 27 up: X = 16 (c1 - 27) + t div 8, Y = 8 (c2 - 27) + t mod 8.
void DecodePoint(const char* c, int& x, int& y) {
  // The characters 28, 30, 40 give t = 13 and q = 1, hence x = 16 + 1 = 17 and y = 24 + 5 = 29.
  // Using floor keeps the remainder within 0..7 for a character below 27 too: t = -3 gives q = -1
  // and remainder 5.
  int t = uint8_t(c[2]) - 27;
  int q = int(std::floor(t / 8.0));
  x = 16 * (uint8_t(c[0]) - 27) + q;
  y = 8 * (uint8_t(c[1]) - 27) + (t - 8 * q);
}

// Appends points to a slot, dropping those beyond its room.
class PointSink {
 public:
  PointSink(MapSlot& slot, float v) : slot_(slot), v_(v) { slot_.point_count = 0; }
  void PenUp(double code) { Put(0, ToInt16(code)); }
  void Vertex(double x, double y) { Put(ToInt16(x), ToInt16(y * v_)); }

 private:
  // Counts before storing because index 0 stays unused. A full slot ignores the record but does
  // not stop the reader, which must still reach the end of the records to find where the labels
  // start.
  void Put(int16_t x, int16_t y) {
    if (slot_.point_count >= kSlotPoints) return;
    ++slot_.point_count;
    slot_.x[slot_.point_count] = x;
    slot_.y[slot_.point_count] = y;
  }
  MapSlot& slot_;
  float v_;
};

// Plain records: numbers taken two by two as X, Y, across lines.
size_t ReadPlain(const std::vector<std::string>& lines, size_t i, PointSink& sink) {
  // A pair may straddle lines, since a new line is fetched only when these numbers are used up:
  // "120,45,130" followed by "60" gives the points (120, 45) and (130, 60).
  std::vector<float> pending;
  auto next_line = [&]() -> bool {
    while (i < lines.size()) {
      std::string_view line = core::RTrim(lines[i++]);
      LineItems items(line);
      while (!items.Rest().empty()) pending.push_back(items.Number());
      if (!pending.empty()) return true;
    }
    return false;
  };
  size_t head = 0;
  auto take = [&](float& out) -> bool {
    if (head == pending.size()) {
      pending.clear();
      head = 0;
      if (!next_line()) return false;
    }
    out = pending[head++];
    return true;
  };
  float x, y;
  while (take(x) && take(y)) {
    if (x != 0) {
      sink.Vertex(x, y);
      continue;
    }
    // A pen-up: the rest of its line is dropped, the next line holds the feature code.
    pending.clear();
    head = 0;
    if (i >= lines.size()) break;
    sink.PenUp(LineItems(lines[i++]).Number());
    // Tested after the code line is consumed, so the closing "0,-1" takes its own code line with
    // it and the returned index is where the labels begin.
    if (y == -1) break;
  }
  return i;
}

size_t ReadCompressed(const std::vector<std::string>& lines, size_t i, PointSink& sink) {
  while (i < lines.size()) {
    const std::string& line = lines[i++];
    // Both pen-up texts are matched whole, leading blank included, before decoding, as they are
    // long enough to pass for a packed point. They leave x at 0, so they share the branch below
    // with a triple whose x decodes to 0.
    bool end = line == " 0,-1";
    int x = 0, y = 0;
    if (!end && line != " 0,0") {
      if (line.size() < 3) continue;
      DecodePoint(line.data(), x, y);
    }
    if (x != 0) {
      sink.Vertex(x, y);
      continue;
    }
    if (i >= lines.size()) break;
    sink.PenUp(LineItems(lines[i++]).Number());
    if (end) break;
  }
  return i;
}

size_t ReadLineFormat(const std::vector<std::string>& lines, size_t i, PointSink& sink) {
  while (i < lines.size()) {
    std::string_view line = lines[i++];
    if (line.empty()) continue;
    // Only the first comma ends the code; a later one can be part of a packed point, 44 being a
    // valid character there. With no comma, substr takes the whole line as the code.
    size_t comma = line.find(',');
    double code = core::Val(line.substr(0, comma));
    sink.PenUp(code);
    if (code == -1) break;
    if (comma == std::string_view::npos) continue;
    // Stops at the last full triple: with the comma at index 2 in a line of 10 characters, p is 3
    // and then 6, and the one character left over is dropped.
    for (size_t p = comma + 1; p + 3 <= line.size(); p += 3) {
      int x, y;
      DecodePoint(line.data() + p, x, y);
      sink.Vertex(x, y);
    }
  }
  return i;
}

void ReadLabels(const std::vector<std::string>& lines, size_t i, MapSlot& slot) {
  slot.label_count = 0;
  for (; i < lines.size() && slot.label_count < kSlotLabels; ++i) {
    if (core::Trim(lines[i]).empty()) continue;
    LineItems items(lines[i]);
    MapLabel& label = slot.labels[++slot.label_count];
    label.name = std::string(core::Left(items.Text(), kMapNameWidth));
    label.lat = items.Number();
    label.lon = items.Number();
    label.largest_range = items.Number();
  }
}

// A label's symbol colour: a digit, or A..F for 10..15.
int SymbolColour(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 15;
}

}  // namespace

// The returned text is a view into label, which must outlive it. "$k9Home" gives table '/', code
// 'k', colour 9 and text "Home"; "$k" has no colour character and so gives neither symbol nor
// text.
LabelParts SplitLabel(std::string_view label) {
  LabelParts p;
  p.text = label;
  if (label.empty() || (label[0] != '$' && label[0] != '#')) return p;
  bool own_table = label[0] == '#';
  size_t colour_at = own_table ? 3 : 2;
  if (label.size() > colour_at) {
    p.symbol = true;
    p.table = own_table ? label[1] : '/';
    p.code = own_table ? label[2] : label[1];
    p.colour = SymbolColour(label[colour_at]);
  }
  p.text = label.size() > colour_at + 1 ? label.substr(colour_at + 1) : std::string_view();
  return p;
}

void ParseMapList(const std::vector<std::string>& lines, MapList& list) {
  list.count = 0;
  list.default_hint = false;
  list.ssid_symbols.clear();
  list.too_many = false;
  list.default_view.lat = HeaderNumber(lines, 0);
  list.default_view.lon = HeaderNumber(lines, 1);
  list.default_view.range = PowerOfTwoBelow(HeaderNumber(lines, 2));
  if (!lines.empty() && core::Instr(FreeText(lines[0]), "DEFAULT") > 14) list.default_hint = true;
  if (lines.size() > 3) {
    std::string_view free = FreeText(lines[3]);
    if (free.size() == 22 && free.substr(0, 7) == "!VEXO1<") list.ssid_symbols = free.substr(7);
  }
  // Without the marker line i runs to the end and no map is read; the count of 0 then makes
  // LoadMapList turn to the delivered list.
  size_t i = 4;
  while (i < lines.size() && lines[i] != "* BEGIN *") ++i;
  ++i;
  int index = 1;
  for (; i < lines.size(); ++i) {
    LineItems items(lines[i]);
    std::string_view name = items.Text();
    // Comments: read, not counted; the next line goes into the same index.
    if (name.empty() || name[0] == '*' || uint8_t(name[0]) <= ' ') continue;
    MapEntry& e = list.maps[index];
    e.name = core::Pad(name, kMapNameWidth);
    e.lat = items.Number();
    e.lon = items.Number();
    e.range = items.Number();
    list.count = index;
    if (++index > kMapListCapacity) break;
  }
  list.too_many = index >= 169;
}

MapFormat FormatOf(std::string_view format_line) {
  if (format_line == "Compressed") return MapFormat::kCompressed;
  if (format_line == "LineFormat") return MapFormat::kLine;
  return MapFormat::kPlain;
}

std::string ParseMapFile(const std::vector<std::string>& lines, float v, MapSlot& slot) {
  slot.ref_lat = HeaderNumber(lines, 0);
  slot.ref_lon = HeaderNumber(lines, 1);
  slot.scale = HeaderNumber(lines, 2);
  std::string format = lines.size() > 7 ? lines[7] : std::string();
  PointSink sink(slot, v);
  size_t i = std::min<size_t>(8, lines.size());
  // The records must be read before the labels, as only the record reader knows the line on which
  // they end. This holds even when the scale check below discards the points.
  switch (FormatOf(format)) {
    case MapFormat::kPlain:
      i = ReadPlain(lines, i, sink);
      break;
    case MapFormat::kCompressed:
      i = ReadCompressed(lines, i, sink);
      break;
    case MapFormat::kLine:
      i = ReadLineFormat(lines, i, sink);
      break;
  }
  // Without a positive scale the records cannot be placed (and would be divided by zero):
  // the map keeps only its labels, which carry their own positions.
  if (!(slot.scale > 0) || !std::isfinite(slot.scale)) {
    slot.scale = 0;
    slot.point_count = 0;
  }
  ReadLabels(lines, i, slot);
  return format;
}

std::string CompleteFileName(std::string_view name, std::string_view dir, std::string_view ext) {
  std::string n(core::Trim(name));
  // The search starts at the third character so that the dots of a leading ".." do not count as an
  // extension: "..\OHIO" becomes "..\OHIO.MAP" and is returned as it stands, while "OHIO" becomes
  // "MAPS\OHIO.MAP".
  if (core::Instr(3, n, ".") == 0) n += "." + std::string(ext);
  if (core::Mid(n, 2, 1) == ":" || core::Left(n, 1) == "\\" || core::Left(n, 2) == "..") return n;
  return std::string(dir) + "\\" + n;
}

MapChoice ChooseMap(const MapList& list, float centre_lat, float centre_lon, float range,
                    float cos_lat) {
  MapChoice c;
  for (int i = 1; i <= list.count; ++i) {
    const MapEntry& m = list.maps[i];
    // With a view range of 64 and a map range of 128, a centre 1 degree of latitude away gives 60
    // + 64 = 124 and fits; 2 degrees give 184 and do not. Later matches replace earlier ones, so
    // the order of the list decides which map wins.
    if (std::fabs(centre_lon - m.lon) * 45.0f * cos_lat + range < m.range &&
        std::fabs(centre_lat - m.lat) * 60.0f + range < m.range) {
      c.alternate = c.chosen;
      c.chosen = i;
    }
  }
  return c;
}

}  // namespace maps
