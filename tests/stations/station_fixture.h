// The station tables alone, for their own tests: a Database on the shared core of a headless
// machine, with a stand-in for the shell that records the print lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "stations/database.h"
#include "stations/draw_call.h"
#include "support/platform_fixture.h"

namespace stations_test {

// The print output, kept for the tests to read.
struct RecordingPrinter : platform::Printer {
  std::vector<std::string> printed;
  bool PrintLine(const std::string&, std::string_view line) override {
    printed.emplace_back(line);
    return true;
  }
};

struct StationFixture : testing_support::PlatformFixture {
  StationFixture()
      : core(*machine, core::Options()),
        ctx(core),
        db(ctx.settings(), ctx.state(), machine->clock(), printer) {}
  core::Core core;
  core::Context ctx;
  RecordingPrinter printer;
  stations::Database db;
};

}  // namespace stations_test
