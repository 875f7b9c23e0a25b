// A fresh station for each test: the headless machine of support/platform_fixture.h with a
// program object on it.
#pragma once

#include <memory>

#include "app/vexo.h"
#include "support/platform_fixture.h"

namespace testing_support {

// Platform and program object.
struct VexoFixture : PlatformFixture {
  explicit VexoFixture(const core::Options& options = core::Options(),
                       const platform::DateTime& start = DefaultStart())
      : PlatformFixture(start), vexo(std::make_unique<app::Vexo>(*machine, options)) {}
  std::unique_ptr<app::Vexo> vexo;
};

}  // namespace testing_support
