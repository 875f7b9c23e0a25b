// The sizes of the station's shared tables. Every table is made once, at these sizes, when the
// program object is built and never grows; the subsystem that owns a table sizes it from here so
// that one number changes it everywhere.
#pragma once

namespace core {

// Stations: the P-LIST and L-LIST with their companions hold rows 0..kStationCapacity + 1
// (row 0 is the own station).
constexpr int kStationCapacity = 95;
constexpr int kStationRows = 97;     // P-LIST, L-LIST, digi lines, ALL list: 0..96
constexpr int kHeardCountRows = 98;  // heard counts: 0..97, 23 characters each
constexpr int kHeardCountWidth = 23;
constexpr int kObjectTimerRows = 96;  // object due time and interval per P-LIST row: 0..95
constexpr int kTrackRows = 200;       // track memory: 0..199
constexpr int kTrackRowsUsed = 198;   // of which rows 1..198 hold copies
constexpr int kIncomingRows = 23;     // incoming message lines: 0..22
constexpr int kOutgoingRows = 11;     // outgoing message lines: 0..10
constexpr int kBulletinRows = 25;     // bulletins: 0..24
constexpr int kTrafficRows = 25;      // traffic list: 0..24
constexpr int kTrafficRowsUsed = 23;  // of which the ring uses rows 1..23
constexpr int kNamedPaths = 12;       // named paths 1..12 (slot 0 unused)
constexpr int kNamedPathWidth = 64;
constexpr int kAlternatePaths = 4;  // alternate paths 0..3
constexpr int kRawLineRing = 15;    // raw-line ring: 0..14, 0..12 used
constexpr int kRawLinesUsed = 13;
constexpr int kSymbolCharRows = 37;    // symbol character table: 0..36, from SYSTEM\CHARS.SYS
constexpr int kMapListCapacity = 170;  // map list: 0..170
constexpr int kMapSlots = 3;
constexpr int kMapLabels = 200;
constexpr int kMapPoints = 3001;
constexpr int kPaletteEntries = 17;    // 0..16
constexpr int kCapitalGridRows = 38;   // SYSTEM\CAPGRID.dat: 0..37, 24 characters each
constexpr int kWeatherTableSmall = 8;  // weather integer tables 0..7 and 0..26
constexpr int kWeatherTableLarge = 27;

}  // namespace core
