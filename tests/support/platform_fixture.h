// A fresh machine for each test: a headless platform on a simulated clock in a scratch station
// directory, with the source tree's data/ as the delivered data. Tests of a room low in the
// house build their room's objects on it; tests of the whole station add the program object
// (support/vexo_fixture.h).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"

namespace testing_support {

// A scratch directory removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/vexo-test-XXXXXX";
    char* p = mkdtemp(tmpl);
    path_ = p ? p : "/tmp";
  }
  ~ScratchDir() {
    if (path_.rfind("/tmp/vexo-test-", 0) == 0) {
      std::string cmd = "rm -rf '" + path_ + "'";
      [[maybe_unused]] int rc = std::system(cmd.c_str());
    }
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Platform only (for platform and pure subsystem tests).
struct PlatformFixture {
  explicit PlatformFixture(const platform::DateTime& start = DefaultStart()) {
    auto fe = std::make_unique<platform::HeadlessFrontEnd>();
    front_end = fe.get();
    auto clk = std::make_unique<platform::SimClock>(start);
    clock = clk.get();
    machine = std::make_unique<platform::Platform>(std::move(fe), std::move(clk), dir.path(),
                                                   VEXO_SOURCE_DATA_DIR);
  }
  // The delivered test configuration in the station directory, so that start-up reads it instead
  // of asking the new-user questions.
  void InstallTestConfiguration(const std::string& extension = "VXO") {
    std::ifstream in(std::string(VEXO_TEST_DATA_DIR) + "/support/CFIGtov2.VXO", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << "the test configuration is missing";
    ASSERT_TRUE(machine->files().WriteAll("CFIGtov2." + extension, bytes.str()));
  }
  static platform::DateTime DefaultStart() {
    return platform::DateTime{.year = 2026, .month = 12, .day = 22, .hour = 12};
  }
  ScratchDir dir;
  platform::HeadlessFrontEnd* front_end = nullptr;
  platform::SimClock* clock = nullptr;
  std::unique_ptr<platform::Platform> machine;
};

}  // namespace testing_support
