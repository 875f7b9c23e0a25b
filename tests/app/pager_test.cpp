// The text pager: help and note files shown page by page.
#include <gtest/gtest.h>

#include <string>

#include "app/help.h"
#include "app/vexo.h"
#include "core/error_handler.h"
#include "support/vexo_fixture.h"

namespace {

TEST(Pager, AMissingFileLeavesItsErrorOnTheTopLine) {
  testing_support::VexoFixture f;
  f.machine->set_error_sink(&f.vexo->errors());
  app::ShowTextFile(*f.vexo, "NOSUCH", app::TextSource::kReadme);
  const std::string top = f.vexo->screen().GridRow(1);
  EXPECT_EQ(top.rfind("Loading README\\NOSUCH.TXT...", 0), 0u) << top;
  EXPECT_NE(top.find("NotFound"), std::string::npos) << top;
}

}  // namespace
