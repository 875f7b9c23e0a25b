// The text pager: help and note files shown page by page.
#include <gtest/gtest.h>

#include <string>

#include "app/help.h"
#include "app/vexo.h"
#include "core/error_handler.h"
#include "maps/commands.h"
#include "platform/keys.h"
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

namespace {

// The help read from the map: PgDn past the last page stays there, a "Q" meant for the pager
// never reaches the program, and Q or Esc comes back to the map it was opened from.
TEST(Pager, TheLastPageStaysAndLeavingReturnsToTheMap) {
  testing_support::VexoFixture f;
  app::Vexo& v = *f.vexo;
  maps::LoadMapList(v);
  maps::DrawMap(v);
  ASSERT_EQ(v.state().display_mode, core::DisplayMode::kMap);
  for (const char* leave : {"Q", "\x1b"}) {
    f.machine->PushKey("H");
    for (int i = 0; i < 40; ++i) f.machine->PushKey(platform::Extended(platform::scan::kPgDn));
    f.machine->PushKey(leave);
    v.HelpMenu();
    EXPECT_FALSE(f.machine->KeysQueued()) << "every key went to the pager";
    EXPECT_EQ(v.state().display_mode, core::DisplayMode::kMap);
    EXPECT_NE(v.screen().GridRow(1).find("Nmile"), std::string::npos) << v.screen().GridRow(1);
  }
}

}  // namespace
