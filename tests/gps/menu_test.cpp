// The GPS menu as the user reaches it, through SETUP's GPS>: its own keys (the time lock, the GPS
// switched off, the satellite page), the GPS MODES menu it leads back to in the set-up code, and
// the OutNEWgga mode of SETUP's MODES that sends merged positions out as NMEA.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/merge.h"
#include "files/commands.h"
#include "files/persistence.h"
#include "gps/own_position.h"
#include "platform/session_script.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace {

class GpsMenu : public ::testing::Test {
 protected:
  GpsMenu() : vexo(*f.vexo), s(vexo.settings()), st(vexo.state()) {
    f.machine->OpenPort(2, "loop", "4800");
    s.gps_device = true;
  }
  // Opens SETUP with the script's lines answering its menus, and returns SETUP's answer.
  std::string Setup(std::vector<std::string> script) {
    f.machine->set_script(std::make_unique<platform::SessionScript>(std::move(script)));
    return files::SetupMenu(vexo);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(f.dir.path() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing_support::VexoFixture f;
  app::Vexo& vexo;
  core::Settings& s;
  core::State& st;
};

// Each GPS MODES key, reached through SETUP and the GPS menu, from a station that takes GGA only
// and has none of the modes set, and what it leaves set.
TEST(GpsModes, EachChoiceChangesItsSettings) {
  struct Want {
    bool arnav = false, dgps = false, street_atlas = false, spm_device = false;
    int gps_sentences = 7;
    float hsp_mode = 0, device_report_s = core::Settings().device_report_s;
    bool nmea_log = false;
  };
  struct Case {
    const char* key;
    Want want;
  };
  const std::vector<Case> cases = {
      {"A", {.arnav = true}},
      {"B", {.gps_sentences = 0}},
      {"G", {.gps_sentences = 7}},
      {"R", {.gps_sentences = -7}},
      {"D", {.dgps = true}},
      {"K", {.street_atlas = true}},
      {"H", {.spm_device = true, .hsp_mode = -1, .device_report_s = 180}},
      {"S", {.spm_device = true, .device_report_s = 180}},
      {"N", {.nmea_log = true}},
      {"X", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testing_support::VexoFixture f;
    core::Settings& s = f.vexo->settings();
    s.gps_sentences = 7;
    f.machine->set_script(std::make_unique<platform::SessionScript>(
        std::vector<std::string>{std::string("keys GM") + c.key}));
    EXPECT_EQ(files::SetupMenu(*f.vexo), "");
    const Want& w = c.want;
    EXPECT_EQ(s.arnav, w.arnav);
    EXPECT_EQ(s.dgps, w.dgps);
    EXPECT_EQ(s.street_atlas, w.street_atlas);
    EXPECT_EQ(s.spm_device, w.spm_device);
    EXPECT_EQ(s.gps_sentences, w.gps_sentences);
    EXPECT_EQ(s.hsp_mode, w.hsp_mode);
    EXPECT_EQ(s.device_report_s, w.device_report_s);
    EXPECT_EQ(!f.vexo->persistence().nmea_log_name.empty(), w.nmea_log);
  }
}

TEST_F(GpsMenu, ToggledModesComeBackOnTheSecondChoice) {
  Setup({"keys GMD"});
  Setup({"keys GMN"});
  ASSERT_TRUE(s.dgps);
  ASSERT_FALSE(vexo.persistence().nmea_log_name.empty());
  Setup({"keys GMD"});
  Setup({"keys GMN"});
  EXPECT_FALSE(s.dgps);
  EXPECT_TRUE(vexo.persistence().nmea_log_name.empty()) << "the second NMEAlog closes the log";
}

TEST_F(GpsMenu, TimesyncAndOffOnAreTheMenusOwnKeys) {
  Setup({"keys GT"});
  EXPECT_TRUE(vexo.own_position().time_lock_request);
  Setup({"keys GO"});
  EXPECT_TRUE(st.gps_off);
  Setup({"keys GO"});
  EXPECT_FALSE(st.gps_off);
  // A key the menu does not offer changes nothing.
  Setup({"keys GZ"});
  EXPECT_FALSE(st.gps_off);
  EXPECT_EQ(st.display_mode, core::DisplayMode::kOther);
}

// Plot opens the satellite page: it shows the GPS's sentences as they come, and a key brings the
// station back to the screen it left.
TEST_F(GpsMenu, PlotOpensTheSatellitePageAndAKeyReturns) {
  st.display_mode = core::DisplayMode::kPosits;
  const std::string shown = f.dir.path() + "/sats.txt";
  Setup({"keys GP", "feed 2 $GPGSV,1,1,02,07,20,245,42,15,53,115,00*70", "wait 1",
         "screen " + shown, "keys x"});
  const std::string page = Read("sats.txt");
  EXPECT_NE(page.find("AZ-EL DISPLAY"), std::string::npos);
  EXPECT_NE(page.find("SIGNAL"), std::string::npos);
  EXPECT_NE(page.find("VEXO is suspended.  Any KEY to exit."), std::string::npos);
  EXPECT_NE(page.find("$GPGSV,1,1,02,07,20,245,42"), std::string::npos);
  EXPECT_EQ(st.display_mode, core::DisplayMode::kPosits);
  EXPECT_TRUE(vexo.display().map_needs_redraw);
}

// With the GPS sharing the TNC's port, the page opens on a cleared screen and then switches the
// port, so the switch's notice stays in the status corner.
TEST_F(GpsMenu, TheSatellitePageKeepsTheSharedPortNotice) {
  s.hsp_mode = 1;
  s.tnc_present = true;
  f.machine->OpenPort(1, "loop", "9600");
  const std::string shown = f.dir.path() + "/sats.txt";
  Setup({"keys GP", "wait 1", "screen " + shown, "keys x"});
  const std::string page = Read("sats.txt");
  EXPECT_NE(page.find(" Toggling for NMEA"), std::string::npos) << page;
  EXPECT_NE(page.find("AZ-EL DISPLAY"), std::string::npos);
}

// OutNEWgga in SETUP's MODES: a merged position goes out as NMEA on the second port while it is
// on, and nothing does once it is off again.
TEST_F(GpsMenu, OutNewGgaSendsMergedPositionsOnTheSecondPort) {
  stations::Database& db = vexo.db();
  const std::string line = "Q3OUT     @221200z3900.00N/07600.00W-";
  Setup({"keys MO"});
  ASSERT_TRUE(s.out_new_gga);
  const int row = db.AddStation("Q3OUT    ");
  ASSERT_GT(row, 0);
  app::MergeReport(vexo, row, line);
  const std::string sent = f.machine->port(2).sent();
  EXPECT_NE(sent.find("$GPGGA,120000,3900.00,N,07600.00,W,4,"), std::string::npos) << sent;

  Setup({"keys MO"});
  EXPECT_FALSE(s.out_new_gga);
  app::MergeReport(vexo, row, "Q3OUT     @221201z3901.00N/07600.00W-");
  EXPECT_EQ(f.machine->port(2).sent(), sent);
}

}  // namespace
