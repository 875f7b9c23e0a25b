// Saving and loading a backup with full tables: 94 heard stations with their status, digi
// lines and heard counts, 94 station lines, a full ALL list and the 23 traffic lines. The save
// goes through write-and-rename into a scratch station directory; the load checks the whole
// file, replaces every table and shows the station list, as the start-up reload does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/vexo.h"
#include "core/basic.h"
#include "files/backup.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "stations/database.h"

namespace {

// Times the making of backup records, the save and the load on a filled station. Each benchmark
// builds its own Station before its timed loop, so the filling and the removal of the scratch
// directory are not timed. The calls reach the tables through the files::Env reference that the
// Vexo object serves as.
class Station {
 public:
  Station() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/vexo-bench-XXXXXX";
    char* p = mkdtemp(tmpl);
    dir_ = p ? p : "/tmp";
    machine_ = std::make_unique<platform::Platform>(std::make_unique<platform::HeadlessFrontEnd>(),
                                                    std::make_unique<platform::SimClock>(), dir_,
                                                    VEXO_SOURCE_DATA_DIR);
    vexo_ = std::make_unique<app::Vexo>(*machine_, core::Options());
    Fill();
  }
  ~Station() {
    // Vexo was built on *machine_, so it goes first. Both are released here because members left
    // to themselves would be destroyed only after the directory is removed.
    vexo_.reset();
    machine_.reset();
    // When mkdtemp failed, dir_ is plain "/tmp", which must not be deleted.
    if (dir_.rfind("/tmp/vexo-bench-", 0) == 0) {
      std::string cmd = "rm -rf '" + dir_ + "'";
      [[maybe_unused]] int rc = std::system(cmd.c_str());
    }
  }
  app::Vexo& vexo() { return *vexo_; }

 private:
  void Fill() {
    stations::Database& db = vexo_->db();
    vexo_->RefreshClockStrings();
    db.status_line(0).Assign("N0OWN     221200 >own status text");
    for (int i = 1; i <= stations::kMaxRows; ++i) {
      std::string call = core::Pad("BK" + std::to_string(i), 9);
      int s = db.AddStatus(call);
      db.status_line(s).Assign(call + " 221200 >status text of a station heard " +
                               std::to_string(i));
      db.digi_line(s).Assign("*" + call + ">VEXO,WIDE2-2,RELAY*,WIDE:");
      // The character runs from 33 to 92, so it stays printable: row 59 gives 92, row 60 starts
      // again at 33.
      db.heard_counts(s).Assign(std::string(23, char(33 + i % 60)));
      int p = db.AddStation(call);
      db.position_line(p).Assign(core::Pad(
          call + " @221200z3400.00N/11800.00W>090/030a comment of forty characters or so", 80));
      db.AppendAll(call + " 221200 >status text of a station heard " + std::to_string(i));
    }
    for (int t = 1; t <= core::kTrafficRowsUsed; ++t)
      db.traffic_line(t).Assign("FROM" + std::to_string(t) + ">TO:a message passing between");
    db.set_traffic_row(7);
  }
  std::string dir_;
  std::unique_ptr<platform::Platform> machine_;
  std::unique_ptr<app::Vexo> vexo_;
};

void BM_BackupRecords(benchmark::State& state) {
  Station station;
  files::Env& env = station.vexo();
  // Nothing reads the result, so DoNotOptimize keeps the compiler from dropping the work.
  for (auto _ : state) benchmark::DoNotOptimize(files::BackupLines(env));
}
BENCHMARK(BM_BackupRecords);

void BM_SaveBackup(benchmark::State& state) {
  Station station;
  files::Env& env = station.vexo();
  for (auto _ : state) files::WriteBackup(env, files::kStandardBackup);
}
BENCHMARK(BM_SaveBackup);

void BM_LoadBackup(benchmark::State& state) {
  Station station;
  files::Env& env = station.vexo();
  // Written once, untimed, so that every pass of the loop has a file to read.
  files::WriteBackup(env, files::kStandardBackup);
  station.vexo().state().last_command = "L";
  for (auto _ : state) {
    if (!files::ReadBackup(env, files::kStandardBackup, false)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadBackup);

}  // namespace

BENCHMARK_MAIN();
