// The map list and the map files: the list of every map with the area it covers, the choice of
// the most detailed map that covers the view, and three in-memory slots that hold loaded maps
// as integer arrays so that panning and zooming never touch the disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/capacities.h"
#include "maps/env.h"
#include "maps/geometry.h"

namespace maps {

constexpr int kMapListCapacity = core::kMapListCapacity;
constexpr int kSlotCount = core::kMapSlots;
constexpr int kSlotPoints = core::kMapPoints - 1;  // records stored, 3000
constexpr int kSlotLabels = core::kMapLabels - 1;  // labels stored, 199
constexpr int kMapNameWidth = 12;

// One map of the list: file name (12 characters, blank padded) and the area it covers.
struct MapEntry {
  std::string name;
  float lat = 0, lon = 0;
  float range = 0;  // half-extent of the area, in miles as the view range
};

struct MapList {
  std::array<MapEntry, kMapListCapacity + 1> maps;  // 1..count
  int count = 0;
  View default_view;
  bool default_hint = false;  // the first line says DEFAULT
  std::string ssid_symbols;   // 15 characters from a "!VEXO1<" line 4, else empty
  // The list filled its table (a notice asks the user to trim it).
  bool too_many = false;
};

// Reads a map list from its lines.
void ParseMapList(const std::vector<std::string>& lines, MapList& list);

struct MapLabel {
  std::string name;  // at most 12 characters
  float lat = 0, lon = 0;
  float largest_range = 0;
};

// A label's symbol and text: "$" + code + colour + text draws the primary-table symbol "/"
// + code; "#" + table + code + colour + text names the table. Colours are a digit or A..F.
struct LabelParts {
  bool symbol = false;
  char table = '/', code = ' ';
  int colour = 15;
  std::string_view text;
};
LabelParts SplitLabel(std::string_view label);

enum class MapFormat { kPlain, kCompressed, kLine };

// One loaded map. Points are pen-up records (x == 0, y = feature code of the line that follows)
// or vertices at longitude ref_lon - x / scale and latitude ref_lat - y / (scale v).
struct MapSlot {
  std::string name;  // the list's 12-character name of the map held; empty while unused
  float ref_lat = 0, ref_lon = 0;
  float scale = 0;  // map units per degree (M)
  float use_count = 0;
  int label_count = 0;
  int point_count = 0;
  std::array<int16_t, kSlotPoints + 1> x{};  // 1..point_count
  std::array<int16_t, kSlotPoints + 1> y{};
  std::array<MapLabel, kSlotLabels + 1> labels;  // 1..label_count
};

// Header line 8 decides the record format.
MapFormat FormatOf(std::string_view format_line);
// Reads a whole map file (its lines) into a slot; v is the screen's vertical factor, by which Y
// is scaled as it is stored. Returns the format line. Points and labels beyond the slot's room
// are read and dropped. A header scale that is not a positive number leaves the slot a scale of 0
// and no points, only its labels.
std::string ParseMapFile(const std::vector<std::string>& lines, float v, MapSlot& slot);

// The station path of a map file (or a position file: dir "POS", ext "POS") from its listed
// name: ".MAP" is added when the name has no dot at or after its third character; a name with a
// drive, or starting with "\" or "..", is used as it stands.
std::string CompleteFileName(std::string_view name, std::string_view dir = "MAPS",
                             std::string_view ext = "MAP");

// The last map of the list, in list order, that covers the whole view; 1 when none does. The
// choice it replaced is the alternate.
struct MapChoice {
  int chosen = 1;
  int alternate = 1;
};
MapChoice ChooseMap(const MapList& list, float centre_lat, float centre_lon, float range,
                    float cos_lat);

// The list, the slots and the choice, with the loading steps and their messages.
class MapFiles {
 public:
  explicit MapFiles(Env& env);

  const MapList& list() const { return list_; }
  // The map list file name of the settings ("MAPLIST.USA").
  const std::string& list_name() const;

  // Reads "MAPLISTS\" + list name. The view is given the list's default on the first load when
  // it was zero; on later loads the user is told how to go there. A list that cannot be read or
  // names no map is reported by name and the delivered list is used instead.
  void LoadMapList();

  // Choose map (unless the view is locked to a slot).
  void Choose();
  // Makes the chosen map current, loading it into a slot when none holds it.
  void FindOrLoad();
  // Alternate: the map chosen before the present one becomes the chosen map.
  void SwapAlternate() { std::swap(choice_.chosen, choice_.alternate); }

  int chosen() const { return choice_.chosen; }
  int alternate() const { return choice_.alternate; }
  int current_slot() const { return current_; }
  void set_current_slot(int slot) { current_ = slot; }
  const MapSlot* current() const { return current_ >= 0 ? &slots_[current_] : nullptr; }
  MapSlot* current() { return current_ >= 0 ? &slots_[current_] : nullptr; }
  const MapSlot& slot(int i) const { return slots_[i]; }
  MapSlot& slot(int i) { return slots_[i]; }

  // Loads one map file into a slot; the slot index, or -1 when the file could not be read.
  int LoadIntoSlot(const MapEntry& entry);

  // MAP-CONFIG choices. ChangeMplist: true when a new list name was given (the caller loads it).
  bool ChangeMplist();
  void ListMplists();
  void ShowMpFiles();

 private:
  int PickSlot();
  // After the list at `bad_path` proved unusable (`was_read`: read, but no map in it): says so
  // and reads the delivered copy of the list, else the delivered default list, into `list`.
  // False when neither serves; the list in use stays (on the first load the program stops).
  bool ReadDeliveredList(const std::string& bad_path, bool was_read, MapList& list);
  // A notice centred on a text row.
  void Centred(int row, std::string_view text);
  [[noreturn]] void CantRunWithout(const std::string& list_name);

  Env& env_;
  MapList list_;
  std::array<MapSlot, kSlotCount> slots_;
  MapChoice choice_;
  int current_ = -1;
  int next_slot_ = 0;
  bool opened_any_ = false;
  bool loaded_once_ = false;
};

}  // namespace maps
