// Loading the map list and the map files, the slot cache and the MAP-CONFIG file commands.
#include "maps/map_files.h"

#include <algorithm>
#include <cmath>

#include "core/basic.h"
#include "maps/env.h"
#include "maps/map_view.h"
#include "maps/needs.h"
#include "maps/ui.h"

namespace maps {
namespace {

const char kNoMaps[] = "Can't find MAPS!  Did you use PKUNZIP -d when you installed VEXO???";
// The list of the settings' default, delivered with the program.
const char kDefaultList[] = "MAPLIST.USA";

std::string ListPath(std::string_view list_name) {
  return "MAPLISTS\\" + std::string(core::RTrim(list_name));
}

}  // namespace

MapFiles::MapFiles(Env& env) : env_(env) {}

const std::string& MapFiles::list_name() const { return env_.settings().map_list_file; }

void MapFiles::LoadMapList() {
  MapView& view = env_.map_view();
  auto& files = env_.platform().files();
  // A short list name is padded to three characters after the dot; the file has no blanks.
  std::string& list_name = env_.settings().map_list_file;
  std::string path = ListPath(list_name);
  ui::SetFileName(env_, path);
  if (!files.Exists(path)) {
    if (files.List("MAPLISTS\\*.*").empty()) {
      env_.screen().PrintAt(1, 1, "Can't find MAP or MAPS directory", ui::TextColour(env_));
      return;
    }
    ui::ClearScreen(env_);
    if (core::RoundHalfEven(view.centre_lat()) == 0 &&
        core::RoundHalfEven(view.centre_lon()) == 0) {
      CantRunWithout(list_name);
    }
    env_.screen().PrintAt(1, 1, "FILE NOT FOUND", ui::TextColour(env_));
    list_name = kDefaultList;
    return;
  }
  // A list that cannot be read (the error corner names it) or that names no map, being empty,
  // binary or one endless line, would leave nothing to draw: the delivered list stands in.
  MapList read;
  std::optional<std::vector<std::string>> lines = files.ReadLines(path);
  if (lines) ParseMapList(*lines, read);
  if (read.count == 0 && !ReadDeliveredList(path, bool(lines), read)) return;
  list_ = std::move(read);
  if (!list_.ssid_symbols.empty()) env_.needs().SetSsidSymbols(list_.ssid_symbols);
  if (list_.too_many) {
    ui::ClearScreen(env_);
    view.CursorCleared();
    env_.screen().PrintAt(12, 25, "Too many MAPS in MAPLIST.map file", ui::TextColour(env_));
    env_.screen().PrintAt(14, 16, "Remove mapnames for maps you dont need from the file.",
                          ui::TextColour(env_));
    ui::Pause(env_, 4);
  }
  const View& d = list_.default_view;
  if (!loaded_once_) {
    if (view.centre_lat() == 0 && view.centre_lon() == 0) view.SetView(d.lat, d.lon, d.range);
  } else {
    view.SetCursor(d.lat, d.lon);
    ui::ShowBottom(
        env_, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
  loaded_once_ = true;
  view.SetView(view.centre_lat(), view.centre_lon(), PowerOfTwoBelow(view.range()));
}

bool MapFiles::ReadDeliveredList(const std::string& bad_path, bool was_read, MapList& list) {
  auto& files = env_.platform().files();
  std::string& list_name = env_.settings().map_list_file;
  ui::ClearScreen(env_);
  env_.map_view().CursorCleared();
  Centred(12,
          "Can't use map list " + bad_path + (was_read ? ": no maps in it!" : ": can't read it!"));
  // The delivered copy of the same list, unless that is the one found bad; else the default list.
  std::string bad_host = files.FindForRead(bad_path);
  for (std::string name : {std::string(core::RTrim(list_name)), std::string(kDefaultList)}) {
    std::string path = ListPath(name);
    std::string host = files.FindForRead(path, platform::StationFiles::Copy::kDelivered);
    if (host.empty() || host == bad_host) continue;
    ui::SetFileName(env_, path);
    auto lines = files.ReadLines(path, platform::StationFiles::Copy::kDelivered);
    if (!lines) continue;
    ParseMapList(*lines, list);
    if (list.count == 0) continue;
    Centred(14, "Using " + name + " as delivered with VEXO.");
    ui::Pause(env_, 4);
    list_name = name;
    return true;
  }
  if (!loaded_once_) CantRunWithout(list_name);
  Centred(14, "Keeping the map list in use.");
  ui::Pause(env_, 4);
  return false;
}

void MapFiles::Centred(int row, std::string_view text) {
  int column = std::max(1, int(80 - text.size()) / 2 + 1);
  env_.screen().PrintAt(row, column, text, ui::TextColour(env_));
}

void MapFiles::CantRunWithout(const std::string& list_name) {
  std::string message = "Can't run without " + list_name + " file!";
  env_.screen().PrintAt(1, 1, message, ui::TextColour(env_));
  ui::Stop(env_, message);
}

void MapFiles::Choose() {
  const MapView& view = env_.map_view();
  if (view.map_lock() != -1) return;
  float cos_lat = std::cos(view.centre_lat() / kDegPerRadView);
  choice_ = ChooseMap(list_, view.centre_lat(), view.centre_lon(), view.range(), cos_lat);
}

void MapFiles::FindOrLoad() {
  MapView& view = env_.map_view();
  const MapEntry& entry = list_.maps[choice_.chosen];
  int before = current_;
  current_ = -1;
  for (int i = 0; i < kSlotCount && !entry.name.empty(); ++i) {
    if (slots_[i].name == entry.name) {
      current_ = i;
      break;
    }
  }
  if (current_ != before && view.border_display() == BorderDisplay::kOff)
    view.set_secondary_scale(view.range());
  if (current_ < 0) LoadIntoSlot(entry);
  if (!opened_any_) {
    env_.screen().PrintAt(12, 6, kNoMaps, ui::TextColour(env_));
    ui::Stop(env_, kNoMaps);
  }
  const MapSlot* shown = current();
  float range = ClampRange(view.range(), shown ? shown->scale : 0);
  view.SetView(view.centre_lat(), view.centre_lon(), range);
}

int MapFiles::PickSlot() {
  if (next_slot_ < kSlotCount) return next_slot_;
  int pick = 0;
  float least = 9999;
  for (int i = 0; i < kSlotCount; ++i) {
    if (slots_[i].use_count < least) {
      least = slots_[i].use_count;
      pick = i;
    }
  }
  for (MapSlot& s : slots_) s.use_count = 1;
  return pick;
}

int MapFiles::LoadIntoSlot(const MapEntry& entry) {
  auto& files = env_.platform().files();
  int slot = PickSlot();
  std::string path = CompleteFileName(entry.name);
  ui::SetFileName(env_, path);
  bool in_maps = path.compare(0, 5, "MAPS\\") == 0;
  // Only whether the directory is there: listing its hundreds of files took most of a load.
  if (in_maps && !files.DirectoryExists("MAPS")) {
    env_.screen().PrintAt(12, 20, "Maps or MAPS directory not found!", ui::TextColour(env_));
    return -1;
  }
  // A missing file is reported by the error handler with its name.
  std::optional<std::vector<std::string>> lines = files.ReadLines(path);
  if (!lines) {
    ui::Pause(env_, 1);
    current_ = 0;
    return -1;
  }
  MapSlot& s = slots_[slot];
  std::string format = ParseMapFile(*lines, env_.map_view().v(), s);
  if (s.point_count == 0 && s.label_count == 0) {
    // An empty file would only give a blank map; the user is told which file it is.
    ui::ShowBottom(env_, "Map file " + path + " holds no lines or labels!", 12);
    ui::Pause(env_, 2);
  } else {
    ui::ShowBottom(env_,
                   "***  LOADING (" + std::string(core::RTrim(entry.name)) +
                       ")  INTO RAM.  FORMAT is " + format,
                   12);
  }
  // The slot keeps the listed name, so that the next choice of this map finds it in memory
  // whatever its path or extension.
  s.name = entry.name;
  current_ = slot;
  ++next_slot_;
  opened_any_ = true;
  return slot;
}

bool MapFiles::ChangeMplist() {
  std::string& list_name = env_.settings().map_list_file;
  std::string answer =
      ui::Prompt(env_, "Using " + list_name + ".  Enter another (EAS,WES,SE,MID,CEN,etc)");
  if (answer.empty() || answer.size() > 3) return false;
  list_name = "MAPLIST." + core::Pad(answer, 3);
  return true;
}

void MapFiles::ListMplists() {
  ui::ClearScreen(env_);
  env_.map_view().CursorCleared();
  ui::SetDisplayMode(env_, core::DisplayMode::kOther);
  ui::PrintListing(env_, env_.platform().files().List("MAPLISTS\\*.*"), 2);
}

void MapFiles::ShowMpFiles() {
  ui::ClearScreen(env_);
  env_.map_view().CursorCleared();
  ui::SetDisplayMode(env_, core::DisplayMode::kOther);
  env_.screen().PrintAt(2, 3, "MAP DISTRO's LOADED:", ui::TextColour(env_));
  ui::PrintListing(env_, env_.platform().files().List("MAPS\\*.TXT"), 5);
}

}  // namespace maps
