#include "stations/database.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "core/basic.h"
#include "core/frame.h"
#include "stations/env.h"

namespace stations {

namespace {

// The call index reads a row's call from its first nine characters.
static_assert(position::kCall.column == 1 && position::kCall.width == 9);
static_assert(status::kCall.column == 1 && status::kCall.width == 9);

float Number(const Line& line, core::Field f) { return float(core::Val(line.Get(f))); }

bool HeardDirect(std::string_view header) {
  // Heard direct when no digipeater is marked as used: no "*", or the first one lies within
  // the source call.
  size_t star = header.find('*');
  if (star == std::string_view::npos) return true;
  size_t gt = header.find('>');
  return gt != std::string_view::npos && star < gt;
}

}  // namespace

// Every column the place is read from lies in the place's text.
static_assert(kPlaceText.column == position::kLatitude.column &&
              kPlaceText.last() == position::kLongitude.last());

RowPlace ReadRowPlace(const Line& line) {
  using namespace position;
  return PlaceFromFigures(Number(line, kLatitudeNumber), Number(line, kLatitudeDegrees),
                          Number(line, kLatitudeMinutes), line.At(kLatitudeHemisphere.column),
                          Number(line, kLongitudeNumber), Number(line, kLongitudeDegrees),
                          Number(line, kLongitudeMinutes), line.At(kLongitudeHemisphere.column));
}

// The extension's columns are the motion's text.
static_assert(kMotionText.column == position::kExtension.column &&
              kMotionText.width == position::kExtension.width &&
              position::kCourseSpeedSeparator.column > kMotionText.column &&
              position::kSpeed.last() == kMotionText.last());

RowMotion ReadRowMotion(const Line& line) {
  RowMotion m;
  const char separator = line.At(position::kCourseSpeedSeparator.column);
  if (separator != '/' && separator != '@' && separator != '1') return m;
  const std::string_view course = line.Get(position::kCourse), speed = line.Get(position::kSpeed);
  m.course = course.find('%') != std::string_view::npos ? 0 : float(core::Val(course));
  m.speed = speed.find('%') != std::string_view::npos ? 0 : float(core::Val(speed));
  if (separator == '1') m.speed += 1000;
  return m;
}

ParsedPosition ParsePositionLine(const Line& line) {
  ParsedPosition p;
  p.kind = line.At(position::kKind.column);
  p.symbol_table = line.At(position::kSymbolTable.column);
  p.symbol_code = line.At(position::kSymbolCode.column);
  const RowPlace at = ReadRowPlace(line);
  p.latitude = at.latitude;
  p.longitude = at.longitude;
  return p;
}

Database::Database(const core::Settings& settings, const core::State& state, platform::Clock& clock,
                   platform::Printer& printer)
    : settings_(settings), state_(state), clock_(clock), printer_(printer) {
  interval_s_.fill(8);
  new_row_.Overwrite(position::kKind.column, position::kNewRowTemplate);
  new_row_place_.Of(new_row_);
  new_row_motion_.Of(new_row_);
}

const RowPlace& Database::PlaceOfSlot(uint8_t slot) const {
  const RowPlace& at = places_[slot].Of(positions_[slot]);
  assert(at == ReadRowPlace(positions_[slot]));
  return at;
}

RowMotion Database::motion(int row) const {
  const uint8_t slot = position_slots_.at(size_t(row));
  const RowMotion& m = motions_[slot].Of(positions_[slot]);
  assert(m == ReadRowMotion(positions_[slot]));
  return m;
}

template <size_t N>
bool Database::MoveUp(Slots<N>& slots, int from, int to) {
  if (from > to) return false;
  const uint8_t freed = slots[from - 1];
  std::copy(slots.begin() + from, slots.begin() + to + 1, slots.begin() + from - 1);
  slots[to] = freed;
  return true;
}

int Database::FindPositionRow(const CallKey& key) {
  // The rows past kMaxRows are left out of the index's filing (see position_line).
  assert(station_count_ <= kMaxRows);
  return position_index_.Find(
      key, station_count_, [this](uint8_t slot) { return positions_[slot].view().data(); },
      position_slots_);
}

int Database::FindStatusRow(const CallKey& key) {
  assert(status_count_ <= kMaxRows);
  return status_index_.Find(
      key, status_count_, [this](uint8_t slot) { return status_[slot].view().data(); },
      status_slots_);
}

// ---------------------------------------------------------------------------------------------
// P-LIST

int Database::FindStation(std::string_view call) {
  const CallKey key(call);
  current_row_ = FindPositionRow(key);
  return current_row_;
}

int Database::AddStation(std::string_view call) {
  ++station_count_;
  if (station_count_ > kMaxRows) {
    station_count_ = kMaxRows + 1;
    // A full list drops its oldest row. A station being tracked is kept: the oldest row that
    // is not tracked goes instead (row 1 when every row is tracked).
    int victim = 1;
    for (int r = 1; r <= kMaxRows; ++r) {
      if (positions_[position_slots_[r]].At(position::kFlag.column) != 'T') {
        victim = r;
        break;
      }
    }
    RemoveStationRow(victim);
  }
  current_row_ = station_count_;
  Line& row = Position(current_row_);
  row = new_row_;
  row.Set(position::kCall, call);  // cut or padded to its 9 columns
  places_[position_slots_[current_row_]] = new_row_place_;
  motions_[position_slots_[current_row_]] = new_row_motion_;
  due_time_s_[position_slots_[current_row_]] = 0;
  interval_s_[position_slots_[current_row_]] = 8;
  return current_row_;
}

void Database::DeleteStation(int row) {
  if (row < 1 || row > station_count_) return;
  RemoveStationRow(row);
}

bool Database::OwnObjectOnAir(int row) const {
  return row > 1 && row <= station_count_ &&
         positions_[position_slots_[row]].At(position::kKind.column) == '+';
}

void Database::KillObject(int row, float now) {
  if (row < 1 || row > station_count_) return;
  Position(row).SetAt(position::kKind.column, '_');
  object_interval(row) = 8;
  object_due_time(row) = now;
}

void Database::RemoveStationRow(int row) {
  --station_count_;
  const int last = station_count_ + 1;
  if (MoveUp(position_slots_, row + 1, last)) {
    position_index_.Moved();
    const int kept = position_slots_[last], before = position_slots_[last - 1];
    positions_[kept] = positions_[before];
    places_[kept] = places_[before];
    motions_[kept] = motions_[before];
    if (last <= kMaxRows) position_index_.Touch(uint8_t(kept));
    due_time_s_[kept] = due_time_s_[before];
    interval_s_[kept] = interval_s_[before];
  }
  if (row < pending_row_) {
    --pending_row_;
    if (pending_row_ == 0) pending_row_ = -1;
  }
  // The alarm follows its station as the rows move up, and ends with the station.
  if (alarm_row_ == row) {
    alarm_row_ = -1;
  } else if (row < alarm_row_) {
    --alarm_row_;
  }
  hooked_station_ = -1;
}

void Database::SwapStationRows(int a, int b) {
  std::swap(position_slots_[a], position_slots_[b]);
  position_index_.Moved();
}

Movement Database::TestMovement(int row, const Line& line) {
  KnownPlace at;
  return TestMovement(row, line, at.Of(line));
}

Movement Database::TestMovement(int row, const Line& line, const RowPlace& at) {
  const core::Settings& set = settings_;
  const Line& old = PositionAt(row);
  const RowPlace& was = place(row);
  const char symbol = line.At(position::kSymbolCode.column);
  // Position texts compare as numbers in their DDMM.mm form, so the threshold is in minutes of
  // arc: 0.005 is about 30 feet, 0.04 about 80 yards.
  const float threshold = state_.position_filter ? 0.005f : 0.04f;
  const bool weather = symbol == '_' || symbol == 'W';
  Movement moved = Movement::kNone;
  if (state_.position_filter && (weather || symbol == '\\')) moved = Movement::kMoved;
  if (std::fabs(at.latitude_number - was.latitude_number) > threshold) {
    moved = Movement::kMoved;
  } else if (std::fabs(at.longitude_number - was.longitude_number) > threshold) {
    moved = Movement::kMoved;
  } else if (core::Trim(line.Get(position::kComment)) != core::Trim(old.Get(position::kComment))) {
    // A weather report's comment is its weather data: it counts only while weather is logged.
    if (!(symbol == '_' && !set.wx_logging)) moved = Movement::kMoved;
  }
  if (moved == Movement::kMoved && old.At(position::kFlag.column) == 'A') alarm_row_ = row;
  return moved;
}

MergeResult Database::TestMerge(int row, std::string_view text, const KnownPlace* known) {
  MergeResult r;
  r.row = row;
  if (row < 0 || row > station_count_) return r;
  // The incoming line waits in the scratch row, where the plot step draws it from.
  Line& line = Position(kScratchRow);
  line.Assign(text);
  if (known && known->Matches(line)) places_[position_slots_[kScratchRow]] = *known;
  // A "%" or "&" among the kind, time and position columns marks a line garbled on the air.
  const std::string_view checked = line.Get(position::kCorruptionCheck);
  if (std::memchr(checked.data(), '%', checked.size()) ||
      std::memchr(checked.data(), '&', checked.size())) {
    return r;
  }
  r.accepted = true;

  const core::Settings& set = settings_;
  const Line& old = PositionAt(row);
  const RowPlace at = place(kScratchRow);
  r.moved = TestMovement(row, line, at) == Movement::kMoved;
  if (r.moved) {
    const int sel = set.print_selection;
    const char symbol = line.At(position::kSymbolCode.column);
    r.print = (sel & core::print::kPositions) || ((sel & core::print::kWeather) && symbol == '_') ||
              ((sel & core::print::kObjects) && old.At(position::kKind.column) == '*');
  }
  // The report's place, read only where something needs it: the own position, the proximity
  // alarm, a tracked station the map follows.
  const float proximity_deg = radar_factor_;
  const bool tracked = old.At(position::kFlag.column) == 'T';
  if (row != 0 && proximity_deg == 0 && !tracked) return r;
  r.has_place = true;
  r.latitude = at.latitude;
  r.longitude = at.longitude;

  // Proximity alarm: a station inside the square around the own position.
  if (row == 0) {
    own_latitude_ = at.latitude;
    own_longitude_ = at.longitude;
  } else if (proximity_deg != 0 && std::fabs(own_latitude_ - at.latitude) < proximity_deg &&
             std::fabs(own_longitude_ - at.longitude) < proximity_deg) {
    alarm_row_ = row;
    Position(row).SetAt(position::kFlag.column, 'A');
    r.alarm_raised = true;
  }
  r.tracked = PositionAt(row).At(position::kFlag.column) == 'T';
  return r;
}

void Database::StoreMerge(MergeResult& r) {
  if (!r.accepted) return;
  const Line& line = PositionAt(kScratchRow);
  Line& stored = Position(r.row);
  // Store, unless the row is an own uplinked or killed object and master/slave mode keeps
  // those from being overwritten by packets.
  const char kind = stored.At(position::kKind.column);
  if (!(settings_.master_slave != core::MasterSlave::kNeither && (kind == '_' || kind == '+'))) {
    // The row takes the line whole but for its flag column, decided below.
    const char flag = stored.At(position::kFlag.column);
    stored = line;
    stored.SetAt(position::kFlag.column, flag);
    places_[position_slots_[r.row]] = places_[position_slots_[kScratchRow]];
    motions_[position_slots_[r.row]] = motions_[position_slots_[kScratchRow]];
    // The flag column records the port the packet came in on, unless it holds a state the user
    // or an alarm gave the station (special, tracked, alarm): those must outlive the station's
    // next report, or tracking and alarms would end with it.
    const bool state_flag = flag == 'S' || flag == 'T' || flag == 'A';
    if (!r.alarm_raised && !state_flag)
      stored.SetAt(position::kFlag.column, char('0' + last_port_));
    r.stored = true;
  }
  if (r.moved) AppendTrack(r.row);
}

MergeResult Database::MergePosition(int row, std::string_view text) {
  MergeResult r = TestMerge(row, text);
  StoreMerge(r);
  return r;
}

void Database::AppendTrack(int row) {
  // A full memory starts again; the caller has saved it.
  if (track_memory_full()) track_count_ = 0;
  ++track_count_;
  track_[track_count_] = positions_[position_slots_[row]];
}

// ---------------------------------------------------------------------------------------------
// L-LIST

int Database::FindStatus(std::string_view call) {
  const CallKey key(call);
  current_status_row_ = FindStatusRow(key);
  return current_status_row_;
}

int Database::AddStatus(std::string_view call) {
  ++status_count_;
  if (status_count_ > kMaxRows) {
    status_count_ = kMaxRows;
    MoveStatusRowsUp(2, kMaxRows + 1);
  }
  current_status_row_ = status_count_;
  // The row but for its call is the same for every station added within the minute.
  if (!new_status_made_ || new_status_stamp_ != state_.local_stamp) {
    new_status_made_ = true;
    new_status_stamp_ = state_.local_stamp;
    new_status_.Clear();
    new_status_.Overwrite(status::kStored.column, new_status_stamp_);
    new_status_.Set(status::kInfo, status::kNewText);
  }
  Line& line = Status(current_status_row_);
  line = new_status_;
  line.Set(status::kCall, call);
  Digi(current_status_row_).Clear();
  Heard(current_status_row_).Clear();
  return current_status_row_;
}

void Database::DeleteStatus(int row) {
  if (row < 1 || row > status_count_) return;
  --status_count_;
  if (pages_.lists.bottom > status_count_) pages_.lists.bottom = status_count_;
  MoveStatusRowsUp(row + 1, status_count_ + 1);
}

void Database::MoveStatusRowsUp(int from, int to) {
  if (MoveUp(status_slots_, from, to)) {
    status_index_.Moved();
    const int kept = status_slots_[to], before = status_slots_[to - 1];
    status_[kept] = status_[before];
    if (to <= kMaxRows) status_index_.Touch(uint8_t(kept));
    digi_[kept] = digi_[before];
    heard_[kept] = heard_[before];
  }
}

void Database::SwapStatusRows(int a, int b) {
  std::swap(status_slots_[a], status_slots_[b]);
  status_index_.Moved();
}

HeardResult Database::NoteHeard(std::string_view call, std::string_view header,
                                std::string_view info) {
  HeardResult heard;
  int s = FindStatus(call);
  if (s < 0) {
    // A killed object does not make a station worth listing.
    if (info.size() >= 10 && info[9] == '_') return heard;
    s = AddStatus(call);
    heard.added = true;
  }
  heard.row = s;
  Line& digi = Digi(s);
  // The blanks after the header are there to wipe an older, longer header: all of it, not
  // just the 30 columns that follow (a short header after a long one left pieces behind).
  digi.Overwrite(digi::kHeader.column, header);
  const int end = digi::kHeader.column + int(std::min(header.size(), size_t(Line::kWidth)));
  digi.Set(end, Line::kWidth - end + 1, "");
  if (HeardDirect(header)) digi.SetAt(digi::kDirect.column, '*');
  if (s > 0) {
    HeardCounts& counts = Heard(s);
    int code = static_cast<unsigned char>(counts.At(1)) + 1;
    if (code > 127) code = 127;
    counts.SetAt(1, char(code));
  }
  return heard;
}

bool Database::StoreLatestPacket(int row, std::string_view call, std::string_view info) {
  if (row < 1 || row > status_count_) return false;
  Line& line = Status(row);
  // Compare with what the row can keep of the text.
  std::string_view kept =
      core::RTrim(info.substr(0, std::min(info.size(), size_t(status::kInfo.width))));
  std::string_view old = core::RTrim(line.view());
  const bool repeat = old.size() >= kept.size() && old.substr(old.size() - kept.size()) == kept;
  line.Clear();
  line.Set(status::kCall, call);
  line.Overwrite(status::kStored.column, state_.local_stamp);
  line.Set(status::kInfo, info);
  return repeat;
}

// ---------------------------------------------------------------------------------------------
// ALL list, hourly tick, ordering, clearing

void Database::AppendAll(std::string_view text) {
  ++all_count_;
  if (all_count_ > kMaxRows) {
    // Lines that were never logged are about to be dropped: ask the periodic pass for a save.
    std::string_view marker = core::RTrim(last_logged_);
    if (marker.empty() || marker == core::RTrim(All(1).view()) ||
        marker == core::RTrim(All(2).view())) {
      log_save_requested_ = true;
    }
    all_count_ = kMaxRows;
    if (MoveUp(all_slots_, 2, kMaxRows)) All(kMaxRows) = All(kMaxRows - 1);
  }
  Line& line = All(all_count_);
  line.Assign(text);

  const int sel = settings_.print_selection;
  const char type = line.At(status::kInfo.column);
  const bool message = type == ':' && core::Instr(5, line.view(), "BLN") == 0;
  const bool status = type == '>' || type == '@' || type == '/';
  if (((sel & core::print::kMessages) && message) || ((sel & core::print::kStatus) && status)) {
    printer_.PrintLine(platform::kPrinter, core::RTrim(line.view()));
  }
}

int Database::LocalHour() const { return int(core::Val(core::Mid(state_.local_stamp, 3, 2))); }

bool Database::HourChanged() const {
  return LocalHour() != static_cast<unsigned char>(Heard(kHourLabelsRow).At(1)) - 32;
}

void Database::HourTick() {
  const int hour = LocalHour();
  id_count_ = 0;
  for (int r = kHourLabelsRow; r <= kQueryCountsRow; ++r) {
    HeardCounts& counts = Heard(r);
    std::string shifted = " " + counts.str();
    if (r == kHourLabelsRow) shifted[0] = char(hour + 32);
    counts.Assign(shifted);
  }
  MarkTrafficHour();
}

void Database::MarkTrafficHour() {
  auto is_mark = [this](int r) { return r >= 0 && traffic_[r].At(6) == '*'; };
  if (traffic_row_ == 0) {
    traffic_row_ = 1;
  } else if (!(is_mark(traffic_row_) && is_mark(traffic_row_ - 1))) {
    ++traffic_row_;
    if (traffic_row_ > core::kTrafficRowsUsed) traffic_row_ = 1;
  }
  platform::DateTime t = clock_.Now();
  int second = int(t.second);
  std::string mark = "TIME * TICK:" + core::ZeroPad(t.month, 2) + "-" + core::ZeroPad(t.day, 2) +
                     "-" + core::ZeroPad(t.year, 4) + " " + core::ZeroPad(t.hour, 2) + ":" +
                     core::ZeroPad(t.minute, 2) + ":" + core::ZeroPad(second, 2);
  traffic_[traffic_row_].Assign(mark);
}

void Database::SortStatusLatestLast() {
  for (int i = 1; i < status_count_; ++i) {
    for (int j = i + 1; j <= status_count_; ++j) {
      if (StatusAt(j).Get(status::kStored) < StatusAt(i).Get(status::kStored)) SwapStatusRows(i, j);
    }
  }
}

void Database::SortPositionsLatestLast() {
  for (int i = 1; i < station_count_; ++i) {
    for (int j = i + 1; j <= station_count_; ++j) {
      if (PositionAt(j).Get(position::kStamp) < PositionAt(i).Get(position::kStamp)) {
        SwapStationRows(i, j);
      }
    }
  }
}

void Database::ClearLists() {
  for (int r = 1; r <= status_count_; ++r) {
    Status(r).Clear();
    Heard(r).Clear();
  }
  for (int r = 1; r <= station_count_; ++r) Position(r).Clear();
  for (int r = 1; r <= core::kTrafficRowsUsed; ++r) traffic_[r].Clear();
  status_count_ = 0;
  station_count_ = 0;
  traffic_row_ = 0;
  all_count_ = 0;
}

int Database::PutOverlayObject(std::string_view line, bool keep) {
  int row = std::min(station_count() + 1, kScratchRow);
  position_line(row).Assign(line);
  if (keep && station_count() < kMaxRows) set_station_count(row);
  return row;
}

bool RowPosition(Database& db, int row, float& lat, float& lon) {
  if (row < 0 || row > db.station_count()) return false;
  const RowPlace& p = db.place(row);
  lat = p.latitude;
  lon = p.longitude;
  return lat != 0 || lon != 0;
}

}  // namespace stations
