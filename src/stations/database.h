// The station database: every station and object heard, kept in fixed-width text rows.
//
//   P-LIST        one position line per station or object with a position; row 0 is the own
//                 station, rows 1..station_count() the others in order of first appearance
//                 (oldest first), row kScratchRow a work row used only while merging.
//   L-LIST        one status line per station heard at all (row 0 the own status text), with
//                 two parallel rows: its digi line and its heard counts.
//   ALL list      new status packets, messages, bulletins and log notes as they arrived.
//   traffic list  messages passing between other stations, with hourly time marks (a ring).
//   track memory  copies of position lines taken each time a station moved.
//
// Every table is sized once here and never grows. Rows are addressed by index; -1 means none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/capacities.h"
#include "core/error_handler.h"
#include "core/row.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "stations/call_index.h"
#include "stations/draw_call.h"
#include "stations/env.h"
#include "stations/place.h"

namespace stations {

// The station capacity. A full P-LIST or L-LIST holds kMaxRows rows besides row 0.
constexpr int kCapacity = core::kStationCapacity;  // 95
constexpr int kMaxRows = kCapacity - 1;            // 94
constexpr int kScratchRow = kCapacity;             // 95, the work row of MergePosition
constexpr int kListRows = kCapacity + 2;           // rows 0..96 allocated
constexpr int kHourLabelsRow = 0;               // heard counts row 0: hour of day + 32 per column
constexpr int kQueryCountsRow = kCapacity + 2;  // heard counts row 97: queries heard per hour
constexpr int kHours = 23;                      // hours kept in the heard counts

static_assert(kListRows == core::kStationRows);
static_assert(kQueryCountsRow + 1 == core::kHeardCountRows && kHours == core::kHeardCountWidth);
static_assert(kScratchRow + 1 == core::kObjectTimerRows);
// The traffic ring and the track memory leave their first and last allocated rows unused.
static_assert(core::kTrafficRowsUsed + 2 == core::kTrafficRows);
static_assert(core::kTrackRowsUsed + 2 == core::kTrackRows);

using Line = core::Line80;
using HeardCounts = core::Row<kHours>;

// Columns of a position line (P-LIST row). From column 11 on the row is the packet's
// information field in its canonical layout.
namespace position {
constexpr core::Field kCall{1, 9};          // call sign or object name, blank padded
constexpr core::Field kFlag{10, 1};         // " ", "S" special, "T" tracked, "A" alarm, port digit
constexpr core::Field kKind{11, 1};         // data-type character; "+" uplinked, "_" killed own
constexpr core::Field kStamp{12, 6};        // DDHHMM or HHMMSS; "******" until the first position
constexpr core::Field kStampSuffix{18, 1};  // "z", "/" or "h"
constexpr core::Field kLatitude{19, 8};     // DDMM.mmN
constexpr core::Field kSymbolTable{27, 1};
constexpr core::Field kLongitude{28, 9};  // DDDMM.mmW
constexpr core::Field kSymbolCode{37, 1};
constexpr core::Field kExtension{38, 7};  // CCC/SSS or another data extension
constexpr core::Field kComment{45, 36};
constexpr core::Field kSender{75, 6};  // "<" + last 4 characters of the sender + ">" on objects
// The number parts that movement tests and parsing read.
constexpr core::Field kLatitudeNumber{19, 7};   // DDMM.mm
constexpr core::Field kLatitudeDegrees{19, 2};  // DD
constexpr core::Field kLatitudeMinutes{21, 5};  // MM.mm
constexpr core::Field kLatitudeHemisphere{26, 1};
constexpr core::Field kLongitudeNumber{28, 8};   // DDDMM.mm
constexpr core::Field kLongitudeDegrees{28, 3};  // DDD
constexpr core::Field kLongitudeMinutes{31, 5};  // MM.mm
constexpr core::Field kLongitudeHemisphere{36, 1};
// What a row keeps ahead of its information field when a report replaces it.
constexpr core::Field kCallAndFlag{1, 10};
// The stamp read as DDHHMM, and as HHMMSS when its suffix is "h".
constexpr core::Field kStampDay{12, 2};
constexpr core::Field kStampHour{14, 2};
constexpr core::Field kStampMinute{16, 2};
constexpr core::Field kStampClockHour{12, 2};
constexpr core::Field kStampClockMinute{14, 2};
// The data-type character, stamp and suffix; a grid-square report writes its locator here.
constexpr core::Field kKindAndStamp{11, 8};
// Latitude, symbol table and longitude: the text a grid-square report converts to.
constexpr core::Field kPosition{19, 18};
// Call sign to longitude: what a positionless weather report keeps of the row.
constexpr core::Field kThroughLongitude{1, 36};
// Blanks here mark a position made ambiguous on purpose.
constexpr core::Field kLongitudeWholeMinutes{31, 2};  // MM of DDDMM.mm
constexpr core::Field kLongitudePoint{33, 1};         // "." of DDDMM.mm
constexpr core::Field kLongitudeLastDigit{35, 1};     // the last m of DDDMM.mm
// The extension read as course and speed: CCC/SSS, or "@" or "1" (speed + 1000) between them.
constexpr core::Field kCourse{38, 3};
constexpr core::Field kCourseSpeedSeparator{41, 1};
constexpr core::Field kSpeed{42, 3};
// The weather comment, from its "_" symbol code to the end of the row.
constexpr core::Field kWeatherComment{37, 44};
// A direction-finding report's comment: /BRG/NRQ; a two-letter kind ("TD", "HC") where the
// bearing stands colours its line.
constexpr core::Field kBearing{46, 3};
constexpr core::Field kBearingKind{46, 2};
constexpr core::Field kBearingRange{51, 1};    // 2 to this digit, in miles
constexpr core::Field kBearingQuality{52, 1};  // 0-9, 9 best
// A "/M4/".."/M7/" mark here picks the colour a station is plotted in.
constexpr core::Field kColourMark{51, 4};
// Where a "%" or "&" marks a corrupted line.
constexpr core::Field kCorruptionCheck{11, 26};
// What a new row holds after the call and a blank, until its first position is merged.
constexpr std::string_view kNewRowTemplate = "@******/0000.00N/00000.00W/000/000";
}  // namespace position

// Columns of a status line (L-LIST row). The ALL list keeps the packets it records in the same
// layout.
namespace status {
constexpr core::Field kCall{1, 9};
constexpr core::Field kStored{11, 6};        // local stamp DDHHMM when stored
constexpr core::Field kStoredSuffix{17, 1};  // blank, or "z" after a UTC refresh
constexpr core::Field kStoredUtc{11, 7};     // DDHHMMz written by a repeated position report
constexpr core::Field kInfo{18, 63};         // information field from its data-type character
// The text of a row added but not yet filled.
constexpr std::string_view kNewText = "NEW";
}  // namespace status

// Columns of a digi line.
namespace digi {
constexpr core::Field kDirect{1, 1};   // "*" once heard with no digipeater marked as used
constexpr core::Field kHeader{2, 79};  // FROM>TO,DIGI1,DIGI2*,...: and blanks
}  // namespace digi

static_assert(core::FitsIn(position::kCall, Line::kWidth));
static_assert(core::FitsIn(position::kComment, Line::kWidth));
static_assert(core::FitsIn(position::kSender, Line::kWidth));
static_assert(position::kCorruptionCheck.last() == position::kLongitudeHemisphere.last());
static_assert(position::kLatitude.last() + 1 == position::kSymbolTable.column);
static_assert(position::kExtension.last() + 1 == position::kComment.column);
static_assert(position::kCallAndFlag.column == position::kCall.column &&
              position::kCallAndFlag.last() == position::kFlag.column);
static_assert(position::kStampDay.column == position::kStamp.column &&
              position::kStampMinute.last() == position::kStamp.last());
static_assert(position::kStampClockMinute.last() < position::kStamp.last());
static_assert(position::kKindAndStamp.column == position::kKind.column &&
              position::kKindAndStamp.last() == position::kStampSuffix.column);
static_assert(position::kPosition.column == position::kLatitude.column &&
              position::kPosition.last() == position::kLongitude.last());
static_assert(position::kThroughLongitude.column == 1 &&
              position::kThroughLongitude.last() == position::kLongitude.last());
static_assert(position::kLongitudeWholeMinutes.column == position::kLongitudeMinutes.column &&
              position::kLongitudeLastDigit.last() == position::kLongitudeMinutes.last());
static_assert(position::kCourse.column == position::kExtension.column &&
              position::kSpeed.last() == position::kExtension.last());
static_assert(position::kWeatherComment.column == position::kSymbolCode.column &&
              position::kWeatherComment.last() == Line::kWidth);
static_assert(position::kBearing.column > position::kComment.column &&
              position::kBearingQuality.last() <= position::kComment.last());
static_assert(core::FitsIn(position::kColourMark, Line::kWidth) &&
              position::kColourMark.column > position::kComment.column);
static_assert(core::FitsIn(status::kInfo, Line::kWidth));
static_assert(status::kStoredUtc.last() == status::kStoredSuffix.column);
static_assert(core::FitsIn(digi::kHeader, Line::kWidth));

// What ParsePositionLine reads out of a position line.
struct ParsedPosition {
  char kind = ' ';
  float latitude = 0;   // decimal degrees, north positive
  float longitude = 0;  // decimal degrees, west positive
  char symbol_table = ' ';
  char symbol_code = ' ';
};
ParsedPosition ParsePositionLine(const Line& line);

// The paging state of a list page: the top index of its window and the bottom index of the
// last window shown.
struct PageWindow {
  int top = 0;
  int bottom = 0;
};
struct PageWindows {
  PageWindow lists;   // shared by LSL, LSH and LSD
  PageWindow posits;  // POSITS
  PageWindow all;     // ALL
  // The POSITS page shows the JUST selection (POSITS-J) instead of its window.
  bool posits_just = false;
  // The list cursor's height in pixels; the mouse moves it too.
  float cursor_y = 0;
  // The cursor circle as it was last drawn: where, and the pixels of its square before and
  // after it was drawn, so that taking it away puts back what it covered.
  struct DrawnCursor {
    static constexpr int kSide = 9;  // a circle of radius 4
    bool shown = false;
    int x = 0, y = 0;  // centre
    std::array<uint8_t, kSide * kSide> under{}, over{};
  } drawn_cursor;
};

// The result of the movement test (the moved flag: 0 not moved, 2 moved).
enum class Movement { kNone = 0, kMoved = 2 };

// What a merge of a position line decided and changed, for its caller to show: the caller
// draws the old place (from the row, between TestMerge and StoreMerge) and the new report, lets
// the map follow a tracked station, prints the line, saves a full track memory and puts the
// position out, all from this.
struct MergeResult {
  int row = -1;
  // False when there is no such row or the line was garbled on the air: nothing changed.
  bool accepted = false;
  // The report moved the station (or, for weather, brought new data): the track memory takes
  // the row.
  bool moved = false;
  // The report's place, in degrees (longitude west-positive), when it was read: for the own
  // row, while the proximity alarm is on, and for a tracked station.
  bool has_place = false;
  float latitude = 0, longitude = 0;
  // This report raised the proximity alarm.
  bool alarm_raised = false;
  // The station is tracked ("T"): the map follows it.
  bool tracked = false;
  // The print selection asks for the line.
  bool print = false;
  // The line replaced the row (master/slave mode keeps own uplinked and killed objects).
  bool stored = false;
};

// What NoteHeard did: the station's status row (-1 none), added now or found.
struct HeardResult {
  int row = -1;
  bool added = false;
};

class Database : public core::RowBreadcrumbs {
 public:
  // What the tables read (the settings, the shared state's stamps and modes, the clock of the
  // traffic ring's time marks) and where the ALL list's print lines go.
  Database(const core::Settings& settings, const core::State& state, platform::Clock& clock,
           platform::Printer& printer);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // ---- P-LIST ----
  // Sets current_row() to the first row 0..station_count() whose columns 1-9 equal the call
  // (blank padded to 9; case and blanks count), else -1; returns it. Row 0 is searched too.
  int FindStation(std::string_view call);
  // Appends a row for the call and makes it the current row; returns it. A full list first
  // drops its oldest row that is not tracked (flag "T"), so the new row is always the last
  // one. Sets the packet tag to "Add:".
  int AddStation(std::string_view call);
  // Removes a row, the rows behind it moving up.
  void DeleteStation(int row);
  // An own uplinked object ("+") other than row 1: deleting it may instead kill it from
  // everyone's screen.
  bool OwnObjectOnAir(int row) const;
  // Keeps the row as a killed object ("_") still being transmitted, due now.
  void KillObject(int row, float now);
  // Folds a received or edited position line (cut or padded to 80) into a row: movement test,
  // proximity alarm, store and track memory; says what changed. Nothing happens for row < 0 or
  // a corrupted line. Draws and writes nothing: the program shell's merge shows the result.
  MergeResult MergePosition(int row, std::string_view line);
  // MergePosition in its two steps, for a caller that draws the old place before the row
  // changes. TestMerge runs the tests and raises the alarms, leaving the line in the scratch
  // row; StoreMerge then stores it (when accepted) and appends the track memory. `known`, when
  // given, is the line's place as its decoder read it; it counts only if the line holds the
  // text it was read from.
  MergeResult TestMerge(int row, std::string_view line, const KnownPlace* known = nullptr);
  void StoreMerge(MergeResult& result);
  // The movement test TestMerge runs before anything is stored.
  Movement TestMovement(int row, const Line& line);
  // The track memory is full: the next moved row empties it first (save it before).
  bool track_memory_full() const { return track_count_ >= core::kTrackRowsUsed; }

  // ---- L-LIST ----
  // Sets current_status_row() to the first row 0..status_count() whose columns 1-9 equal the
  // call, else -1; returns it.
  int FindStatus(std::string_view call);
  // Appends a row "CALL      DDHHMM NEW" with an empty digi line and zero heard counts (a full
  // list drops its oldest row) and makes it the current status row; returns it.
  int AddStatus(std::string_view call);
  // Removes an L-LIST row with its digi line and heard counts.
  void DeleteStatus(int row);
  // Bookkeeping for every accepted packet of station `call` with address header `header`
  // (FROM>TO,DIGI*,...: up to and including the colon) and information field `info`: finds or
  // adds its L-LIST row (a killed object, "_" as 10th character of info, adds none), writes
  // the digi line and counts the packet in the current hour. Returns the status row (-1 when
  // none was added) and whether it was added now.
  HeardResult NoteHeard(std::string_view call, std::string_view header, std::string_view info);
  // Stores the latest packet `info` (from its data-type character on) of station `call` in
  // status row `row` > 0 as call + " " + local stamp + info. Returns true when it was a
  // repeat (the blank-trimmed old line already ended with info); the caller then leaves the
  // ALL list and the announcement alone.
  bool StoreLatestPacket(int row, std::string_view call, std::string_view info);

  // ---- ALL list and the periodic work ----
  // Appends a line (a full list drops row 1, first requesting a log save when unlogged lines
  // would be lost) and prints it when the print selection asks for it.
  void AppendAll(std::string_view line);
  // The hour changed: shift every heard-counts row one hour, label the new hour, reset the ID
  // count and put a time mark into the traffic ring.
  void HourTick();
  // True when the hour of the local stamp differs from the newest hour label.
  bool HourChanged() const;
  // Orders the L-LIST by the time stored, and the P-LIST by time stamp, oldest first.
  void SortStatusLatestLast();
  void SortPositionsLatestLast();
  // Empties the P-LIST, L-LIST, traffic list and the ALL count; own rows, ALL rows and the
  // track memory stay.
  void ClearLists();

  // ---- rows (index checked; out of range is a programming error) ----
  // A row's index is its place in the list; where its text is kept is the table's business.
  // A writable row counts as changed for the call index, but for the rows past kMaxRows (the
  // scratch row, the row an eviction frees): lookups never search them, and a slot comes back
  // from them only as the new row an add writes, which files it then.
  Line& position_line(int row) {
    const uint8_t slot = position_slots_.at(size_t(row));
    if (row <= kMaxRows) position_index_.Touch(slot);
    return positions_.at(slot);
  }
  const Line& position_line(int row) const {
    return positions_.at(position_slots_.at(size_t(row)));
  }
  // The place the row's text gives, as numbers: kept beside the row and read again from the text
  // whenever the row holds other text than it was read from.
  const RowPlace& place(int row) const { return PlaceOfSlot(position_slots_.at(size_t(row))); }
  // The row's course and speed, kept and read again the same way.
  RowMotion motion(int row) const;
  float& object_due_time(int row) { return due_time_s_.at(position_slots_.at(size_t(row))); }
  int16_t& object_interval(int row) { return interval_s_.at(position_slots_.at(size_t(row))); }
  Line& status_line(int row) {
    const uint8_t slot = status_slots_.at(size_t(row));
    if (row <= kMaxRows) status_index_.Touch(slot);
    return status_.at(slot);
  }
  const Line& status_line(int row) const { return status_.at(status_slots_.at(size_t(row))); }
  Line& digi_line(int row) { return digi_.at(status_slots_.at(size_t(row))); }
  const Line& digi_line(int row) const { return digi_.at(status_slots_.at(size_t(row))); }
  HeardCounts& heard_counts(int row) { return heard_.at(status_slots_.at(size_t(row))); }
  const HeardCounts& heard_counts(int row) const {
    return heard_.at(status_slots_.at(size_t(row)));
  }
  HeardCounts& hour_labels() { return Heard(kHourLabelsRow); }
  HeardCounts& query_counts() { return Heard(kQueryCountsRow); }
  Line& all_line(int row) { return all_.at(all_slots_.at(size_t(row))); }
  const Line& all_line(int row) const { return all_.at(all_slots_.at(size_t(row))); }
  Line& traffic_line(int row) { return traffic_.at(size_t(row)); }
  const Line& traffic_line(int row) const { return traffic_.at(size_t(row)); }
  Line& track_line(int row) { return track_.at(size_t(row)); }
  const Line& track_line(int row) const { return track_.at(size_t(row)); }

  // ---- counts (the backup loader sets them; values are held within the tables) ----
  int station_count() const { return station_count_; }
  void set_station_count(int n) { station_count_ = Clamp(n, 0, kMaxRows); }
  int status_count() const { return status_count_; }
  void set_status_count(int n) { status_count_ = Clamp(n, 0, kMaxRows); }
  int all_count() const { return all_count_; }
  void set_all_count(int n) { all_count_ = Clamp(n, 0, kMaxRows); }
  int traffic_row() const { return traffic_row_; }  // current traffic row, 0 none
  void set_traffic_row(int n) { traffic_row_ = Clamp(n, 0, core::kTrafficRowsUsed); }
  int track_count() const { return track_count_; }
  void set_track_count(int n) { track_count_ = Clamp(n, 0, core::kTrackRowsUsed); }

  // ---- row indexes shared with the other subsystems (-1 none) ----
  int current_row() const override { return current_row_; }
  void set_current_row(int r) { current_row_ = r; }
  int current_status_row() const override { return current_status_row_; }
  void set_current_status_row(int r) { current_status_row_ = r; }
  int hooked_station() const { return hooked_station_; }
  void set_hooked_station(int r) { hooked_station_ = r; }
  int alarm_row() const { return alarm_row_; }
  void set_alarm_row(int r) { alarm_row_ = r; }
  // The P-LIST row of the pending own-position update (GPS fix); lowered when a row before
  // it is deleted.
  int pending_row() const { return pending_row_; }
  void set_pending_row(int r) { pending_row_ = r; }

  // ---- small shared values ----
  // TNC port (1 or 2) of the line being decoded; the receive loop sets it before decoding,
  // MergePosition writes it into the flag column.
  int last_port() const { return last_port_; }
  void set_last_port(int port) { last_port_ = port; }
  // While set (replays, benchmarks) merges draw nothing and list rows are not refreshed.
  bool screen_output_suppressed() const { return screen_output_suppressed_; }
  void set_screen_output_suppressed(bool on) { screen_output_suppressed_ = on; }
  // ID packets heard this hour (the decoder counts them; HourTick resets).
  int& id_count() { return id_count_; }
  // The proximity radar: half the side of the alarm square round the own position in degrees
  // (its range in miles / 70; 0 = off).
  float radar_factor() const { return radar_factor_; }
  void set_radar_factor(float degrees) { radar_factor_ = degrees; }
  // The own position the proximity alarm measures from (decimal degrees, west positive);
  // merging into row 0 updates it.
  float own_latitude() const { return own_latitude_; }
  float own_longitude() const { return own_longitude_; }
  void set_own_position(float latitude, float longitude) {
    own_latitude_ = latitude;
    own_longitude_ = longitude;
  }
  // The last line the log writer saved from the ALL list (empty: nothing logged yet), and the
  // request for a log save that the periodic pass performs and clears.
  std::string& last_logged() { return last_logged_; }
  bool log_save_requested() const { return log_save_requested_; }
  void clear_log_save_request() { log_save_requested_ = false; }

  // An object line (position report text) put into the row after the last station, and counted
  // as a station when `keep` and there is room (map overlays); the row used.
  int PutOverlayObject(std::string_view line, bool keep);

  // Paging state of the list pages.
  PageWindows& pages() { return pages_; }

  // ---- the station commands' own values ----
  // Grows by 1 with each saved own position; its digits name the saved objects.
  int& own_object_counter() { return own_object_counter_; }
  // The own vehicle's true heading in degrees as last entered (0 = none).
  float& own_heading() { return own_heading_; }
  // The circle drawn round the station of the hooked-station block, to be taken away first.
  struct HookCircle {
    bool drawn = false;
    int x = 0, y = 0;
  };
  HookCircle& hook_circle() { return hook_circle_; }

 private:
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  // Where each row of a list keeps its text: rows move, are dropped and are sorted by moving
  // these small indexes, not the rows' text. The P-LIST's slots serve its position lines, due
  // times and intervals; the L-LIST's its status lines, digi lines and heard counts. The rows
  // that never move (the heard counts' label and query rows) keep their own slot.
  template <size_t N>
  struct Slots : std::array<uint8_t, N> {
    Slots() {
      for (size_t i = 0; i < N; ++i) (*this)[i] = uint8_t(i);
    }
  };
  // The movement test with the line's place already read.
  Movement TestMovement(int row, const Line& line, const RowPlace& at);
  const RowPlace& PlaceOfSlot(uint8_t slot) const;
  // Unchecked row access for the database's own loops (rows known to be in range), touching
  // the call index as the public accessors do.
  Line& Position(int row) {
    if (row <= kMaxRows) position_index_.Touch(position_slots_[row]);
    return positions_[position_slots_[row]];
  }
  Line& Status(int row) {
    if (row <= kMaxRows) status_index_.Touch(status_slots_[row]);
    return status_[status_slots_[row]];
  }
  // The same for reading only, which leaves the call index alone.
  const Line& PositionAt(int row) const { return positions_[position_slots_[row]]; }
  const Line& StatusAt(int row) const { return status_[status_slots_[row]]; }
  // The first row 0..count of a list whose call columns hold the key, through its index.
  int FindPositionRow(const CallKey& key);
  int FindStatusRow(const CallKey& key);
  Line& Digi(int row) { return digi_[status_slots_[row]]; }
  HeardCounts& Heard(int row) { return heard_[status_slots_[row]]; }
  const HeardCounts& Heard(int row) const { return heard_[status_slots_[row]]; }
  Line& All(int row) { return all_[all_slots_[row]]; }
  void RemoveStationRow(int row);
  void SwapStationRows(int a, int b);
  // Status rows from..to with their digi lines and heard counts move up one row.
  void MoveStatusRowsUp(int from, int to);
  // Rows from..to of a list move up one place (row r + 1 becomes row r for r = from - 1 ..
  // to - 1), row from - 1 taking the place of row `to`. False when nothing moved. Row `to`
  // is then to keep its text, as a copy of the rows would leave it: the caller copies row
  // to - 1 into it.
  template <size_t N>
  static bool MoveUp(Slots<N>& slots, int from, int to);
  void SwapStatusRows(int a, int b);
  void AppendTrack(int row);
  void MarkTrafficHour();
  int LocalHour() const;

  const core::Settings& settings_;
  const core::State& state_;
  platform::Clock& clock_;
  platform::Printer& printer_;

  // Tables indexed by slot. Only rows 0..kScratchRow ever change places, so a row that the
  // tables below have no place for keeps a slot out of their range.
  std::array<Line, kListRows> positions_;
  std::array<float, kCapacity + 1> due_time_s_{};
  std::array<int16_t, kCapacity + 1> interval_s_{};
  std::array<Line, kListRows> status_;
  std::array<Line, kListRows> digi_;
  std::array<HeardCounts, kQueryCountsRow + 1> heard_;
  std::array<Line, kListRows> all_;
  Slots<kListRows> position_slots_;
  Slots<kQueryCountsRow + 1> status_slots_;
  // The call indexes of the P-LIST and the L-LIST, kept by the row moves above.
  CallIndex<kListRows> position_index_;
  CallIndex<kListRows> status_index_;
  Slots<kListRows> all_slots_;
  std::array<Line, core::kTrafficRows> traffic_;
  std::array<Line, core::kTrackRows> track_;

  int station_count_ = 0;
  int status_count_ = 0;
  int all_count_ = 0;
  int traffic_row_ = 0;
  int track_count_ = 0;

  int current_row_ = -1;
  int current_status_row_ = -1;
  int hooked_station_ = -1;
  int alarm_row_ = -1;
  int pending_row_ = -1;

  int last_port_ = 1;
  int id_count_ = 0;
  bool screen_output_suppressed_ = false;
  float radar_factor_ = 0;
  float own_latitude_ = 0;
  float own_longitude_ = 0;
  std::string last_logged_;
  bool log_save_requested_ = false;
  PageWindows pages_;
  int own_object_counter_ = 0;
  float own_heading_ = 0;
  HookCircle hook_circle_;

  // Beside each position line (by slot, as the tables above), its place and its course and speed
  // as numbers with the text they were read from; the records of a slot move with the slot, and a
  // record whose text the row no longer holds is read again when asked for, so they are caches
  // any write to a row leaves safe.
  mutable std::array<KnownPlace, kListRows> places_;
  mutable std::array<KnownMotion, kListRows> motions_;
  // A new row's text but for its call (kNewRowTemplate), its place and its motion.
  Line new_row_;
  KnownPlace new_row_place_;
  KnownMotion new_row_motion_;
  // A new status row's text but for its call, and the local stamp it holds.
  Line new_status_;
  std::string new_status_stamp_;
  bool new_status_made_ = false;
};

// A P-LIST row's position in degrees, longitude west-positive; false when the row does not
// exist or has no position.
bool RowPosition(Database& db, int row, float& lat, float& lon);

}  // namespace stations
