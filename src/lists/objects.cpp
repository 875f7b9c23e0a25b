// Objects and own data: editing a row as an object report (symbol, course and speed, area
// shapes, DF and PHG, comment, time), moving a station, adding an object, and the own
// position, heading and status of the INPUTS menu.
#include <cmath>
#include <string>

#include "core/basic.h"
#include "core/frame.h"
#include "core/position_entry.h"
#include "features/commands.h"
#include "features/features.h"
#include "features/phg.h"
#include "lists/pages.h"
#include "lists/station_commands.h"
#include "maps/map_view.h"
#include "symbols/picker.h"

namespace lists {

namespace {

// Bound on the final yes or no question: after this many other keys the edit ends as "N".
constexpr int kMaxConfirmations = 99;
// Used both for an empty answer and for a number outside 0 to 15.
constexpr int kDefaultAreaColour = 5;

// The callers test this after the prompts and before anything is stored, so a locked station can
// walk through an entry without changing its data.
bool Locked(Env& env) { return env.settings().lock; }

void ShowWorkLine(Env& env, const Line& line) {
  platform::Screen& s = env.screen();
  const int row = s.text_rows() - 1;
  const int h = s.char_height();
  // The label takes 6 columns and the row's first 74 characters fill the rest of the 80.
  std::string text = " POS: " + std::string(line.Get(1, 74));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  s.PrintAt(row, 1, core::Pad(text, 80), 11);
  // Text rows count from 1 and pixels from 0, hence `row - 1` for the upper edge.
  s.Box(0, (row - 1) * h, platform::Screen::kWidth - 1, row * h - 1, 11);
}

// The size code of an area object for a distance in degrees.
int SizeCode(float degrees) {
  // The code grows with the square root, so small areas keep finer steps: 0.1 degree gives 12 and
  // 1 degree gives 38. It reaches its two-digit limit of 99 at about 6.5 degrees.
  const long code = core::IntFloor(std::sqrt(double(degrees) * 1500 + 1));
  return code > 99 ? 99 : int(code);
}

// The area-object prompts; writes the extension and returns the half-width text of a line.
std::string AreaObject(Env& env, Line& line) {
  core::Frame& frame = env.frame();
  const MapPlace place = PlaceNow(env.map_view());
  // The area is spanned between the map's centre and the cursor, so both must be in place before
  // the edit begins.
  const int lat_size = SizeCode(std::abs(place.centre_lat - place.cursor_lat));
  const int lon_size = SizeCode(std::abs(place.centre_lon - place.cursor_lon));
  if (lat_size >= 99 || lon_size >= 99) {
    frame.Show(core::Region::kTop, "WARNING:  Size truncated to 400 miles. ", 14);
    frame.Alert(core::AlertKind::kBeep);
  }
  const std::string shape = frame.Menu("Type of AREA:  Box, Circle, Line, or Triangle");
  int type = 0;
  if (shape == "B") {
    type = 4;
  } else if (shape == "C") {
    type = 0;
  } else if (shape == "L") {
    type = 1;
  } else if (shape == "T") {
    type = 3;
  } else {
    // Returning here leaves the extension unwritten, and EditObject goes on with its other
    // prompts.
    return {};  // no shape chosen: the area stays as it was
  }
  std::string half_width;
  if (type != 1) {
    // Filling adds 5 to the type: circle 0 becomes 5, triangle 3 becomes 8 and box 4 becomes 9. A
    // line is not offered it, because its 6 already means the other slant.
    if (frame.Menu("Fill it with color [N]") == "Y") type += 5;
  } else {
    const std::string w = frame.Ask("Enter half-width if box either-side-of-line or ENTER if none");
    if (!w.empty()) {
      const double v = core::Val(w);
      // The width is held to 0 to 999 so that it fits three digits: 12.7 gives "{012}".
      const long width = v < 0 ? 0 : (v > 999 ? 999 : core::IntFloor(v));
      half_width = "{" + core::ZeroPad(width, 3) + "}";
    }
    if (place.cursor_lon > place.centre_lon) type = 6;  // west-positive: the cursor is west
  }
  const std::string c = frame.Ask("Select color.  (0 to 8 are dim, 9 to 15 are bright)");
  long colour = c.empty() ? kDefaultAreaColour : core::IntFloor(core::Val(c));
  // Only the sixteen colours of the display can be drawn.
  if (colour < 0 || colour > 15) colour = kDefaultAreaColour;
  // The colour always takes two characters, so the extension keeps its seven. A filled box with
  // sizes 38 and 12 in colour 5 reads "938/512".
  const std::string colour_text =
      colour < 10 ? "/" + std::to_string(colour) : std::to_string(colour);
  line.Set(position::kExtension, std::to_string(type) + core::ZeroPad(lat_size, 2) + colour_text +
                                     core::ZeroPad(lon_size, 2));
  return half_width;
}

// The own row's comment ends with the program's version between dashes.
std::string VersionMark(Env& env) { return "-" + std::string(core::kProgramVersion) + "-"; }

}  // namespace

// Reads the fields after the symbol without changing the row. EditObject shows the texts in its
// prompts and uses `comment_column` to know where the free text begins.
Extension ParseExtension(const Line& line, char symbol_code) {
  Extension e;
  const char separator = line.At(position::kCourseSpeedSeparator.column);
  if (separator == '/' || separator == '@' || separator == '1') {
    e.course_text = std::string(line.Get(position::kCourse));
    e.speed_text = std::string(line.Get(position::kSpeed));
    // A "%" anywhere in a field marks it as not a plain number, and it counts as 0.
    e.course = core::Instr(e.course_text, "%") ? 0 : float(core::Val(e.course_text));
    e.speed = core::Instr(e.speed_text, "%") ? 0 : float(core::Val(e.speed_text));
    // A separator of "1" carries the thousands of the speed: "1" before "050" means 1050.
    if (separator == '1') e.speed += 1000;
    e.comment_column = 46;
    e.phg = "PHG3020";
  } else {
    // Without a course and speed the comment starts where they would have stood, at column 38
    // instead of 46.
    e.comment_column = 38;
    e.phg = "PHG3130";
  }
  std::string search = "PHG";
  // A direction finder has its bearing and quality after the course and speed, and its strength
  // text begins with DFS instead of PHG.
  if (symbol_code == '\\') {
    e.bearing_text = std::string(line.Get(position::kBearing));
    e.quality_text = std::string(line.Get(50, 3));
    e.comment_column = 46;
    e.phg = "PHG5230";
    search = "DFS";
  } else if (symbol_code == '_' || symbol_code == 'W') {
    e.phg = "PHG3130";
  }
  // The search starts at the extension, so the same letters in an earlier column are not taken.
  // Found at 38, the seven characters are kept and the comment starts at 46.
  const int p = core::Instr(position::kExtension.column, line.view(), search);
  if (p > 0) {
    e.phg = std::string(line.Get(p, 7));
    e.comment_column = p + 8;
  }
  // A zero, also one from a marked or unreadable field, is offered as three plain digits.
  if (e.course == 0) e.course_text = "000";
  if (e.speed == 0) e.speed_text = "000";
  return e;
}

// Edits `line`, which the callers pass as a working copy, and returns 'Y' only when it may be
// merged. `row` matters only when it is 0, the own row, whose comment carries the version mark.
char EditObject(Env& env, Line& line, int row) {
  core::State& state = env.state();
  core::Frame& frame = env.frame();
  Database& db = env.db();
  if (state.game_mode) {
    // A reference, so that the move number lives on in the features' state from one edit to the
    // next.
    float& my_move = env.features().features().my_move;
    my_move += 1;
    line.Overwrite(position::kComment.column, "Move #" + core::NumText(my_move));
    // In a game there are no prompts: the move is written as the comment, each '+' row of the
    // table is marked and the edit counts as accepted.
    for (int r = 0; r <= db.station_count(); ++r)
      if (db.position_line(r).At(position::kKind.column) == '+')
        db.position_line(r).SetAt(position::kStampSuffix.column, '*');
    return 'Y';
  }

  ShowWorkLine(env, line);
  const std::string current(1, line.At(position::kSymbolTable.column));
  const std::string pair =
      symbols::PickSymbol(env.plot(), current + line.At(position::kSymbolCode.column));
  // Without a picked pair the row keeps its symbol.
  if (pair.size() == 2) {
    line.SetAt(position::kSymbolTable.column, pair[0]);
    line.SetAt(position::kSymbolCode.column, pair[1]);
  }
  // Read after the picker, because the new symbol decides which prompts follow: area shapes for
  // 'l', bearing entry for a backslash.
  const char code = line.At(position::kSymbolCode.column);
  Extension e = ParseExtension(line, code);
  int comment_column = e.comment_column;
  std::string half_width;
  ShowWorkLine(env, line);

  if (code != 'l') {
    const std::string course = frame.Ask("Enter new COURSE (" + e.course_text + ")");
    // Esc at any of the edit's prompts leaves the whole edit, as "N" at its end does.
    if (frame.cancelled()) return 'N';
    if (!course.empty()) {
      // The last three digits are kept, so "45" becomes "045/" in columns 38 to 41. The comment
      // then has to start behind the whole extension.
      line.Set(38, 4, std::string(core::Right("000" + course, 3)) + "/");
      comment_column = 46;
    }
    const std::string speed = frame.Ask("Enter new SPEED  (" + e.speed_text + ")");
    if (frame.cancelled()) return 'N';
    if (!speed.empty()) {
      // The slash in column 41 is written again because the course prompt may have been passed
      // over; "30" gives "/030/" in columns 41 to 45.
      line.Set(41, 5, "/" + std::string(core::Right("000" + speed, 3)) + "/");
      comment_column = 46;
    }
  } else {
    half_width = AreaObject(env, line);
    comment_column = 46;
  }
  ShowWorkLine(env, line);
  const bool direction_finder = code == '\\';
  if (direction_finder) {
    // Bearing and quality take the eight columns after the course and speed, so the comment moves
    // from 46 to 54.
    features::DfBearingEntry(env.features(), line);
    comment_column = 54;
    ShowWorkLine(env, line);
  }

  std::string prompt = "Enter new/modified  comments ";
  if (direction_finder)
    prompt += "for  this Direction Finder";
  else
    prompt += comment_column != 38 ? "(or ENTER if same)" : "(or ENTER)";
  const std::string answer = frame.Ask(prompt);
  if (frame.cancelled()) return 'N';
  std::string comment;
  if (answer.empty()) {
    comment = std::string(core::RTrim(line.Get(comment_column, 80)));
  } else {
    // A typed PHG text is itself an extension and goes to column 38, in place of course and speed.
    if (answer.rfind("PHG", 0) == 0) comment_column = 38;
    comment = answer;
  }
  if (row == 0) {
    // The version mark is written once, however often the own row is edited.
    const std::string mark = VersionMark(env);
    if (comment.size() >= mark.size() && comment.substr(comment.size() - mark.size()) == mark)
      comment.resize(comment.size() - mark.size());
    comment += mark;
  }
  // The half-width has to come directly before the comment; it is empty except for an area line
  // given a width.
  line.Set(comment_column, 80, half_width + comment);
  line.SetAt(position::kFlag.column, '%');
  ShowWorkLine(env, line);

  const std::string time =
      frame.Ask("Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (End with z if ZULU)");
  if (frame.cancelled()) return 'N';
  // Enter stamps the row with the present UTC stamp, "S" keeps the stamp it has, and other text is
  // taken as a time.
  if (time.empty()) {
    line.Set(position::kKindAndStamp.column + 1, 7, state.utc_stamp);
  } else if (time != "S") {
    const bool zulu = time.back() == 'Z' || time.back() == 'z';
    // Missing leading digits become zeros: "1530" gives "001530" and "1530z" gives "001530z". Only
    // the zulu form also writes the seventh character.
    std::string stamp(core::Right("000000" + time, zulu ? 7 : 6));
    if (zulu) stamp.back() = 'z';
    line.Overwrite(position::kStamp.column, stamp);
  }
  ShowWorkLine(env, line);

  for (int i = 0; i < kMaxConfirmations; ++i) {
    const std::string key = frame.Menu("New position report correct and accurate (y/n)");
    if (key == "Y") return 'Y';
    // Esc leaves the edit as "N" does.
    if (key == "N" || key == "\x1b") return 'N';
    frame.Alert(core::AlertKind::kBeep);
  }
  return 'N';
}

namespace {

// Merge an accepted edit of row `row` as an own object due now, and show it.
void MergeEdited(Env& env, int row, const Line& work) {
  Database& db = env.db();
  // The report is merged into its row before the timing is set and the row is shown, so that the
  // display reads the new data.
  env.needs().MergeReport(row, work.view());
  db.object_interval(row) = 5;
  db.object_due_time(row) = env.Now();
  // The own position has its own timing in the scheduler besides the object's due time, so it is
  // made due separately.
  if (row == 0) OwnPositionDueNow(env, 5);
  db.set_hooked_station(-1);
  HookedInfo(env, row);
}

}  // namespace

// Works on a copy, so a refused or cancelled edit leaves the stored row as it was. An empty
// `position_text` means edit without moving.
void MoveAndEdit(Env& env, int row, std::string_view position_text) {
  Database& db = env.db();
  if (row < 0 || row > db.station_count()) return;
  Line work = db.position_line(row);
  // The symbol table character stands between latitude and longitude, where the position text has
  // its slash, so it is saved and put back after the overwrite.
  const char table = work.At(position::kSymbolTable.column);
  if (!position_text.empty()) {
    work.Overwrite(position::kLatitude.column, core::Left(position_text, 18));
    work.SetAt(position::kSymbolTable.column, table);
  }
  if (EditObject(env, work, row) != 'Y' || Locked(env)) return;
  if (row > 0) {
    work.SetAt(position::kKind.column, '+');
  } else {
    env.own_position().new_user_hint = false;
  }
  MergeEdited(env, row, work);
}

// Asks until the position is valid or the entry is left. `p` is changed as the user types, so it
// may be used only when the result is true.
bool LatLongEntry(Env& env, std::string& p) {
  core::Frame& frame = env.frame();
  if (p.size() < 18) p = core::Pad(p, 18);
  // Without a cursor position the entry starts from the empty position, so that the hemisphere
  // letters and the separator are there to keep.
  if (core::Trim(p).empty()) p = "0000.00N/00000.00W";
  for (;;) {
    const std::string lat = frame.Ask("Latitude (" + std::string(core::Left(p, 8)) + ")");
    // Esc leaves the whole entry.
    if (frame.cancelled()) return false;
    if (!lat.empty()) {
      // The digits are zeroed first and the typed text laid over them from the left, so the
      // hemisphere letter survives a short entry: "4130" gives "4130.00N" and "4130.50S" replaces
      // the letter too.
      p.replace(0, 7, "0000.00");
      p.replace(0, std::min(lat.size(), p.size()), lat, 0, std::min(lat.size(), p.size()));
      // Text beyond the 18 characters is appended instead of dropped, so that the length test
      // below refuses it.
      if (lat.size() > 18) p += lat.substr(18);
    }
    const std::string lon = frame.Ask("Longitude (" + std::string(core::Mid(p, 10)) + ")");
    if (frame.cancelled()) return false;
    if (!lon.empty()) {
      // The longitude starts after the slash at index 9 and is filled the same way: "09730" before
      // a W gives "09730.00W".
      p.replace(9, 8, "00000.00");
      const size_t room = p.size() - 9;
      p.replace(9, std::min(lon.size(), room), lon, 0, std::min(lon.size(), room));
      if (lon.size() > room) p += lon.substr(room);
    }
    // Only a position that reads back as one goes into a row and on the air: digits where the
    // digits go, minutes below 60, degrees within 90 and 180, a hemisphere letter.
    std::string problem = p.size() == 18 && p[8] == '/' ? core::PositionTextProblem(p)
                                                        : "a position is DDMM.mmN/DDDMM.mmW";
    if (problem.empty()) {
      // Clears the problem text that a refused earlier round may have left.
      frame.Show(core::Region::kSwitch, "", 0);
      return true;
    }
    // Nothing typed to mend it: the entry is left.
    if (lat.empty() && lon.empty()) return false;
    frame.Show(core::Region::kPrompt, "BAD FORMAT! Pse include leading zeros...", 12);
    frame.Show(core::Region::kSwitch, " " + problem, 12);
    frame.Alert(core::AlertKind::kBeep);
    env.Pause(2);
    // An overlong entry is cut back to 18 characters, the length from which the next round's
    // prompts and replacements start.
    if (p.size() > 18) p.resize(18);
  }
}

void OwnStatusEntry(Env& env) {
  Database& db = env.db();
  core::Frame& frame = env.frame();
  Line& own = db.status_line(0);
  frame.Show(core::Region::kSwitch, " Status Text is: " + std::string(own.Get(status::kInfo)), 10);
  std::string text = frame.Ask("Enter your STATUS text (or NONE)");
  if (text.empty() || Locked(env)) return;
  // An empty answer means no change, so clearing the status needs a word of its own; a single
  // blank is stored for it.
  if (core::Upper(text) == "NONE") text = " ";
  const core::State& state = env.state();
  // The row is rebuilt whole: call in columns 1 to 9, a blank, seven characters of local stamp,
  // ">", then the UTC stamp and the text.
  own.Assign(core::Pad(env.settings().own_call, 9) + " " +
             std::string(core::Left(state.local_stamp, 7)) + ">" + state.utc_stamp + text);
  frame.Show(core::Region::kSwitch, " Status Text is: " + std::string(own.Get(status::kInfo)), 10);
  OwnStatusDueNow(env, 8);
  db.set_current_status_row(0);
  // The refresh and the append below both use the rebuilt row, so they have to follow the
  // assignment.
  RefreshRow(env, own, RowKind::kBcn);
  db.AppendAll(own.view());
}

// Builds a name from the last three characters of the call without its suffix, and the counter:
// "AB1CDE-9" with 3 gives "CDE3", padded to nine.
std::string OwnObjectName(std::string_view own_call, int counter) {
  const std::string call = core::Pad(own_call, 9);
  int end = 0;  // the characters before position `end` name the station
  const int dash = core::Instr(5, call, "-");
  // A dash counts as the start of a suffix only at positions 5 to 7; otherwise the first blank
  // ends the call.
  if (dash >= 5 && dash <= 7) {
    end = dash;
  } else {
    const int blank = core::Instr(4, call, " ");
    // A call that fills all nine characters has no blank, and 10 then takes the whole of it.
    end = blank > 0 ? blank : 10;
  }
  const std::string base(core::Left(call, end - 1));
  return core::Pad(std::string(core::Right(base, 3)) + std::to_string(counter), 9);
}

void SaveOwnPosition(Env& env, char kind) {
  Database& db = env.db();
  // Counted up before use, so that successive saves get different numbers in their names.
  const int counter = ++db.own_object_counter();
  const std::string name = OwnObjectName(env.settings().own_call, counter);
  const int row = db.AddStation(name);
  Line& own = db.position_line(0);
  // Ten characters come from the new row, one is the kind and 69 come from the own row starting at
  // column 12, which makes 80.
  Line work(std::string(db.position_line(row).Get(1, 10)) + kind + std::string(own.Get(12, 69)));
  // A bearing report of the own direction finder is not carried on.
  if (own.At(position::kSymbolCode.column) == '\\') own.Set(46, 7, "000/000");
  // Replaces the three speed digits, so the saved object does not carry the station's speed on;
  // ParseExtension reads the letters as 0.
  work.Set(42, 3, "zro");
  env.needs().MergeReport(row, work.view());
  db.object_interval(row) = 5;
  db.object_due_time(row) = env.Now();
}

std::string TrueHeading(std::string_view answer, float magnetic_variation, float& value) {
  const char last = answer.empty() ? ' ' : answer.back();
  float bearing = 0;
  if (last == 'M' || last == 'm') {
    // The variation is added to a magnetic heading: "350M" with 15 gives 365, which becomes "005"
    // below.
    bearing = float(core::Val(answer.substr(0, answer.size() - 1))) + magnetic_variation;
  } else {
    bearing = float(core::Val(answer));
  }
  // One turn is folded in either direction: -5 becomes 355, while exactly 360 stays 360.
  if (bearing > 360) bearing -= 360;
  if (bearing < 0) bearing += 360;
  // Text and value both come from the rounded number, so the row and the stored heading agree. A
  // half goes to the even degree: 44.5 gives 44.
  const long rounded = core::RoundHalfEven(bearing);
  value = float(rounded);
  return core::ZeroPad(rounded, 3);
}

void InputsMenu(Env& env) {
  Database& db = env.db();
  maps::MapView& view = env.map_view();
  core::Frame& frame = env.frame();
  const std::string key = frame.Menu("INPUTS:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos");
  if (key == "A") {
    // The cursor proposes the position of the new object, so adding works only while the map
    // shows.
    if (env.state().display_mode != core::DisplayMode::kMap) return;
    std::string p = view.cursor_text();
    if (!LatLongEntry(env, p)) return;
    const std::string name = frame.Ask("Enter callsign or object name to add");
    if (core::Trim(name).empty()) return;
    const std::string padded = core::Pad(name, 9);
    // Name, kind, stamp and position fill columns 1 to 36 and the slash is the symbol code, so
    // "object" starts at 38, where ParseExtension expects a comment without an extension.
    Line work(padded + " +" + env.state().utc_stamp + p + "/object" + std::string(30, ' '));
    db.set_current_row(-1);
    // Row -1 tells the edit that this is not the own row, so no version mark is added.
    if (EditObject(env, work, -1) != 'Y' || Locked(env)) return;
    // An object already on the list is edited in place instead of twice.
    int row = db.FindStation(padded);
    // Row 0 is treated like no match, so an object named as the own station does not replace the
    // own row.
    if (row <= 0) row = db.AddStation(padded);
    MergeEdited(env, row, work);
  } else if (key == "D" || key == "P") {
    Line work = db.position_line(0);
    if (key == "D")
      features::DfBearingEntry(env.features(), work);
    else
      features::PhgEntry(env.features(), features::PhgKind::kPhg, work);
    // An entry that changed nothing is not merged, so leaving the prompts causes no new report.
    if (work.view() != db.position_line(0).view()) env.needs().MergeReport(0, work.view());
  } else if (key == "M") {
    const std::string mine = frame.Menu("INPUT MY:  Heading,  Posit,  Status");
    if (mine == "H") {
      const std::string heading = frame.Ask("Your Vehicle heading (End with M for magnetic)");
      if (heading.empty() || Locked(env)) return;
      float value = 0;
      const std::string course = TrueHeading(heading, env.settings().mag_variation_deg, value);
      // Only the course digits of the row change, without a merge; the number is kept beside it in
      // `own_heading`.
      db.position_line(0).Overwrite(position::kCourse.column, course);
      db.own_heading() = value;
    } else if (mine == "P") {
      std::string p = view.cursor_text();
      if (!LatLongEntry(env, p)) return;
      db.set_current_row(0);
      // The own row takes the same path as any moved station, with its prompts, lock test and
      // merge.
      MoveAndEdit(env, 0, p);
    } else if (mine == "S") {
      OwnStatusEntry(env);
    }
  } else if ((key == "S" || key == "U") && !Locked(env)) {
    // The two choices differ only in the kind character of the new object.
    SaveOwnPosition(env, key == "S" ? '*' : '+');
  }
}

}  // namespace lists
