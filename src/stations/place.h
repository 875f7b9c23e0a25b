// A position row's place, course and speed as numbers, so that the merge, the movement test and
// the plot compare and draw numbers instead of reading the row's text back at every stage.
//
// The numbers are always what reading the row's text gives (ReadRowPlace, ReadRowMotion): a
// KnownPlace or KnownMotion keeps the text of the columns they were read from, and counts only
// while the row still holds that text. So a row edited on a page, loaded from a backup or
// rewritten anywhere else is simply read again, and nothing has to be told of the change.
#pragma once

#include <cstring>
#include <string_view>

#include "core/row.h"

namespace stations {

// Latitude, symbol table and longitude of a position line: every column the place is read from.
inline constexpr core::Field kPlaceText{19, 18};

// The place a position line's text gives.
struct RowPlace {
  // The DDMM.mm and DDDMM.mm figures as written, which the movement test compares.
  float latitude_number = 0;
  float longitude_number = 0;
  // Decimal degrees, north positive and west positive.
  float latitude = 0;
  float longitude = 0;

  bool operator==(const RowPlace& o) const {
    // Compared bit for bit: the numbers must be exactly those the text gives.
    return std::memcmp(this, &o, sizeof *this) == 0;
  }
};

// The place from the figures its text holds (each read as core::Val reads it: DDMM.mm, DD and
// MM.mm of the latitude, DDDMM.mm, DDD and MM.mm of the longitude) and its hemisphere letters.
// South is "S" or "s"; east only "E", as the station always read it.
inline RowPlace PlaceFromFigures(float lat_number, float lat_degrees, float lat_minutes,
                                 char north_south, float lon_number, float lon_degrees,
                                 float lon_minutes, char east_west) {
  RowPlace p;
  p.latitude_number = lat_number;
  p.longitude_number = lon_number;
  p.latitude = lat_degrees + lat_minutes / 60.0f;
  if (north_south == 'S' || north_south == 's') p.latitude = -p.latitude;
  p.longitude = lon_degrees + lon_minutes / 60.0f;
  if (east_west == 'E') p.longitude = -p.longitude;
  return p;
}

// Reads the place from a position line's text (blanks ignored, as everywhere numbers are read).
RowPlace ReadRowPlace(const core::Line80& line);

// The data extension read as course and speed: CCC/SSS, or "@" or "1" between them ("1" adds
// 1000 to the speed); other separators give none, and a field with a "%" in it reads as 0.
inline constexpr core::Field kMotionText{38, 7};
struct RowMotion {
  float course = 0;
  float speed = 0;

  bool operator==(const RowMotion& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
RowMotion ReadRowMotion(const core::Line80& line);

// Numbers read from a line's text, with the text of the columns (`kText`) they were read from.
template <typename Value, Value (*kRead)(const core::Line80&), core::Field kText>
struct KnownNumbers {
  // NUL: no text yet (a line holding NULs there reads as the zero value anyway).
  char text[kText.width] = {};
  Value value{};

  // Known for a line holding `text_read` in the columns.
  void Set(std::string_view text_read, const Value& numbers) {
    const size_t n = text_read.size() < sizeof text ? text_read.size() : sizeof text;
    std::memset(text, 0, sizeof text);
    std::memcpy(text, text_read.data(), n);
    value = numbers;
  }
  void Forget() { *this = KnownNumbers{}; }
  // The line still holds the text the numbers were read from.
  bool Matches(const core::Line80& line) const {
    return std::memcmp(text, line.view().data() + (kText.column - 1), sizeof text) == 0;
  }
  // The numbers of `line`, read again when the line holds other text now.
  const Value& Of(const core::Line80& line) {
    if (!Matches(line)) {
      std::memcpy(text, line.view().data() + (kText.column - 1), sizeof text);
      value = kRead(line);
    }
    return value;
  }
};

// A place and the text it was read from.
using KnownPlace = KnownNumbers<RowPlace, ReadRowPlace, kPlaceText>;
// Course and speed and the text they were read from.
using KnownMotion = KnownNumbers<RowMotion, ReadRowMotion, kMotionText>;

}  // namespace stations
