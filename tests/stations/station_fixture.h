// The station tables alone, for their own tests: a Database on the shared core of a headless
// machine, with a stand-in for the shell that records the print lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "stations/database.h"
#include "stations/needs.h"
#include "support/platform_fixture.h"

namespace stations_test {

struct RecordingNeeds : stations::Needs {
  std::vector<std::string> printed;
  void MergeReport(int, std::string_view) override {}
  void PrintLine(std::string_view line) override { printed.emplace_back(line); }
};

struct StationFixture : testing_support::PlatformFixture {
  StationFixture()
      : core(*machine, core::Options()),
        ctx(core),
        db(ctx.settings(), ctx.state(), machine->clock(), needs) {}
  core::Core core;
  core::Context ctx;
  RecordingNeeds needs;
  stations::Database db;
};

}  // namespace stations_test
