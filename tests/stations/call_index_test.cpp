// The call indexes of the P-LIST and the L-LIST: through every kind of row move (add, evict,
// delete, sort, clear) and rows written from outside the database, a lookup finds what a pass
// over the list finds, and so does a lookup repeated after any of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace {

using stations::Database;
namespace position = stations::position;
namespace status = stations::status;

// The first row 0..last whose call columns hold `call` (blank padded to 9), by a plain pass.
template <typename RowOf>
int Scan(std::string_view call, int last, const RowOf& row_of) {
  std::string key(call.substr(0, 9));
  key.resize(9, ' ');
  for (int r = 0; r <= last; ++r)
    if (row_of(r).Get(position::kCall) == key) return r;
  return -1;
}

TEST(CallIndex, LookupsFindWhatAPassOverTheListFinds) {
  testing_support::VexoFixture f;
  Database& db = f.vexo->db();
  f.vexo->RefreshClockStrings();
  const Database& rows = db;
  auto positions = [&](int r) -> const stations::Line& { return rows.position_line(r); };
  auto statuses = [&](int r) -> const stations::Line& { return rows.status_line(r); };
  // Few enough calls that they come back after eviction, twice as many as the rows hold.
  auto call = [](uint32_t n) { return "Q" + std::to_string(n % 190); };
  std::string repeated = call(0);
  uint32_t seed = 7;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int step = 0; step < 6000; ++step) {
    const uint32_t what = next() % 100, n = next();
    const int last = db.station_count(), last_status = db.status_count();
    if (what < 40) {
      if (db.FindStation(call(n)) < 0) db.AddStation(call(n));
      if (db.FindStatus(call(n)) < 0) db.AddStatus(call(n));
    } else if (what < 50 && last > 0) {
      db.DeleteStation(int(n % uint32_t(last)) + 1);
    } else if (what < 55 && last_status > 0) {
      db.DeleteStatus(int(n % uint32_t(last_status)) + 1);
    } else if (what < 65 && last > 0) {
      // A row renamed from outside (an object edited, a backup loaded): duplicates too.
      db.position_line(int(n % uint32_t(last + 1))).Set(position::kCall, call(n >> 4));
      db.status_line(int(n % uint32_t(last_status + 1))).Set(status::kCall, call(n >> 4));
      // And the rows past the list (the scratch row, the row an eviction frees), whose slots
      // come back into the list with the next eviction.
      db.position_line(stations::kScratchRow).Set(position::kCall, call(n >> 6));
      db.status_line(stations::kMaxRows + 1).Set(status::kCall, call(n >> 6));
    } else if (what < 67) {
      db.position_line(int(n % uint32_t(last + 1))).Set(position::kStamp, std::to_string(n));
      db.SortStatusLatestLast();
      db.SortPositionsLatestLast();
    } else if (what == 67) {
      db.ClearLists();
    } else if (what < 70) {
      db.set_station_count(int(n % 95));  // as the backup loader sets it
    }
    // The last call looked up before the step first, then new ones, each twice in a row.
    for (uint32_t probe = 0; probe < 8; ++probe) {
      const std::string c = probe == 0 ? repeated : call(next());
      for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(db.FindStation(c), Scan(c, db.station_count(), positions)) << step << " " << c;
        ASSERT_EQ(db.FindStatus(c), Scan(c, db.status_count(), statuses)) << step << " " << c;
      }
      repeated = c;
    }
  }
  EXPECT_EQ(db.FindStation(std::string(rows.position_line(0).Get(position::kCall))), 0);
}

}  // namespace
