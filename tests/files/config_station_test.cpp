// The configuration on a station: loading it into the tables and the view, saving it under the
// extension the user types, the files that cannot be used or written, the new-user questions in
// their order, and the SETUP menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/basic.h"
#include "files/commands.h"
#include "files/config.h"
#include "files/persistence.h"
#include "maps/map_view.h"
#include "platform/session_script.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"
#include "transmit/scheduler.h"

namespace {

using testing_support::VexoFixture;

void Type(VexoFixture& f, const std::string& keys) {
  f.machine->set_script(
      std::make_unique<platform::SessionScript>(std::vector<std::string>{"keys " + keys}));
}

std::string ScreenText(VexoFixture& f) { return f.machine->screen().GridUtf8(); }

TEST(ConfigStation, LoadFillsTheOwnRowsTheViewAndThePresets) {
  VexoFixture f;
  std::string demo = *f.machine->files().ReadAll("DEMO\\CFIGtov2.VXO");
  ASSERT_TRUE(f.machine->files().WriteAll("CFIGtov2.VXO", demo));
  ASSERT_TRUE(files::LoadConfiguration(*f.vexo));
  app::Vexo& v = *f.vexo;
  EXPECT_EQ(v.settings().own_call, "Q3DEMO   ");
  EXPECT_EQ(v.settings().tnc_port, "sim:tnc2+demo:CAPTURE.TXT");
  EXPECT_FALSE(v.settings().zone_from_system) << "the file's zone holds";
  // The own row carries the time of this start.
  EXPECT_EQ(v.db().position_line(0).Get(11, 8), "@" + v.state().utc_stamp);
  EXPECT_NEAR(v.db().own_latitude(), 39.2917, 1e-3);
  EXPECT_NEAR(v.db().own_longitude(), 76.61, 1e-3);
  EXPECT_EQ(v.map_view().range(), 32);
  EXPECT_EQ(v.persistence().configured_tnc_port, "sim:tnc2+demo:CAPTURE.TXT");
}

TEST(ConfigStation, SaveTakesTheTypedExtensionAndKeepsTheConfiguredPorts) {
  core::Options options;
  options.port1 = "loop";  // this run only
  VexoFixture f(options);
  f.InstallTestConfiguration();
  ASSERT_TRUE(files::LoadConfiguration(*f.vexo));
  f.vexo->settings().tnc_port = "loop";
  f.vexo->settings().tnc_present = true;
  f.vexo->settings().digi_path = " VIA WIDE2-2";
  f.vexo->map_view().SetView(39.5f, 76.5f, 16);
  Type(f, "/gps\\r\\r");
  files::SaveConfiguration(*f.vexo);
  EXPECT_EQ(f.vexo->persistence().config_extension, "GPS");
  EXPECT_EQ(f.vexo->map_view().startup_view().range, 16) << "the start-up view follows a save";

  auto lines = f.machine->files().ReadLines("CFIGtov2.GPS");
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[3], "\"NONE\",\"TNC\"") << "the run's --port1 is not stored";
  EXPECT_EQ((*lines)[5].substr(0, 2), "0,");

  core::Options again;
  again.config_extension = "gps";
  VexoFixture g(again);
  ASSERT_TRUE(g.machine->files().WriteLines("CFIGtov2.GPS", *lines));
  ASSERT_TRUE(files::LoadConfiguration(*g.vexo));
  EXPECT_EQ(g.vexo->settings().own_call, "Q0TEST   ");
  EXPECT_EQ(g.vexo->settings().digi_path, " VIA WIDE2-2");
  EXPECT_EQ(g.vexo->map_view().centre_lat(), 39.5f);
}

TEST(ConfigStation, AFileThatCannotBeUsedKeepsTheDefaultsAndIsLeftAlone) {
  const std::string bad =
      "Q1BAD     @221200z0000.00N/00000.00W/x\r\n\r\nMAPLIST.USA\r\n"
      "\"COM1:\",\"TNC\"\r\n0,0\r\n-1,\"4800\",\"ECHO\"\r\nforty,76,32\r\n";
  struct Case {
    bool directory;
    std::string problem;
  } cases[] = {
      {false,
       "CFIGtov2.VXO line 7 item 1 is not a number: defaults used, the file is left as it is"},
      {true, "CFIGtov2.VXO cannot be read: defaults used, the file is left as it is"},
  };
  for (const Case& k : cases) {
    VexoFixture f;
    std::string host = f.dir.path() + "/CFIGtov2.VXO";
    if (k.directory)
      ASSERT_EQ(::mkdir(host.c_str(), 0755), 0);
    else
      ASSERT_TRUE(f.machine->files().WriteAll("CFIGtov2.VXO", bad));
    EXPECT_TRUE(files::LoadConfiguration(*f.vexo)) << "no set-up over a file that is there";
    EXPECT_EQ(f.vexo->persistence().config_problem, k.problem);
    EXPECT_NE(ScreenText(f).find(k.problem.substr(0, 27)), std::string::npos) << k.problem;
    EXPECT_EQ(f.vexo->settings().own_call, "NOCALL   ");
    EXPECT_EQ(f.vexo->settings().tnc_port, "NONE");
    // Start-up shows it again over the screen it drew, whole, and tells the terminal.
    files::ShowStartupNotices(*f.vexo);
    const std::string shown = f.machine->screen().GridRow(3) + f.machine->screen().GridRow(4);
    EXPECT_NE(shown.find(k.problem.substr(0, k.problem.find(':') + 15)), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("defaults used, the file is left as"), std::string::npos) << shown;
    if (!k.directory) {
      EXPECT_EQ(*f.machine->files().ReadAll("CFIGtov2.VXO"), bad);
      // Only the user's save writes the file, and the one that could not be used is kept.
      Type(f, "\\r\\r");
      files::SaveConfiguration(*f.vexo);
      EXPECT_EQ(f.machine->files().ReadAll("CFIGtov2.VXO.1").value_or(""), bad);
      EXPECT_NE(*f.machine->files().ReadAll("CFIGtov2.VXO"), bad);
    }
  }
}

TEST(ConfigStation, ASaveThatFailsSaysSoAndTheStationGoesOn) {
  VexoFixture f;
  // A directory in the way of the new file: the rename cannot replace it.
  ASSERT_EQ(::mkdir((f.dir.path() + "/CFIGtov2.XYZ").c_str(), 0755), 0);
  Type(f, "XYZ\\r\\r");
  files::SaveConfiguration(*f.vexo);
  EXPECT_NE(ScreenText(f).find("CFIGtov2.XYZ NOT saved"), std::string::npos);
  EXPECT_EQ(f.vexo->persistence().config_extension, "VXO");
  // An answer that is no extension writes nothing.
  Type(f, "..\\r");
  files::SaveConfiguration(*f.vexo);
  EXPECT_FALSE(f.machine->files().Exists("CFIGtov2..."));
}

TEST(ConfigStation, NewUserQuestionsComeInOrder) {
  struct Case {
    const char* answers;
    const char* call;
    const char* port;
    bool present, xmt, hf;
    core::TncType type;
    int dual;
    bool utc;
    float zone;
    const char* second;
    const char* second_speed;
  } cases[] = {
      // Every question: no position yet, port 2, 9600 Bd, HF, AEA, KAM, Zulu, zone 3, no second
      // port, not saved.
      {"q1new\\r\\r2\\r9600\\rH\\rA\\rK\\rZ\\r3\\rN\\rN\\r", "Q1NEW    ", "COM2:", true, true, true,
       core::TncType::kAea, 1, true, 3, "NONE", "4800"},
      // "N" for the TNC skips its four questions; a zone of 13 is one of today's.
      {"Q1NEW\\r\\rN\\rL\\r13\\r2\\r1200\\rN\\r", "Q1NEW    ", "NONE", false, false, false,
       core::TncType::kOther, 0, false, 13, "COM2:", "1200"},
      // COM1 with COM3 share an interrupt: the second port is not used.
      {"Q1NEW-9\\r\\r\\r\\r\\r\\r\\r\\r\\r3\\r\\rN\\r", "Q1NEW-9  ", "COM1:", true, true, false,
       core::TncType::kOther, 0, false, -5, "NONE", "4800"},
      // Every wrong answer is asked again: an empty or short call, a call with a bad SSID, a port
      // the machine cannot have, a speed that is none, a band, type, dual port and clock that
      // are none of those offered, a zone in words and one beyond 14, a bad second port and speed,
      // a save answer that is neither.
      {"\\rAB\\rQ1NEW-99\\rQ1NEW\\r\\r7\\r1\\rabc\\r\\rX\\r\\rZ\\rP\\rQ\\r\\rX\\r\\rfive\\r15\\r-"
       "8\\r9\\r\\r300\\r"
       "\\rMAYBE\\rN\\r",
       "Q1NEW    ", "COM1:", true, true, false, core::TncType::kPico, 0, false, -8,
       "COM2:", "4800"},
      // Esc goes back one question at a time: from the TNC speed to the call, answered anew.
      {"Q1OLD\\r\\r2\\r\\e\\e\\eQ2NEW\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r\\rN\\r", "Q2NEW    ",
       "COM1:", true, true, false, core::TncType::kOther, 0, false, -5, "COM2:", "4800"},
  };
  for (const Case& k : cases) {
    VexoFixture f;
    Type(f, k.answers);
    files::NewUserSetUp(*f.vexo);
    const core::Settings& s = f.vexo->settings();
    EXPECT_EQ(s.own_call, k.call) << k.answers;
    EXPECT_EQ(s.tnc_port, k.port) << k.answers;
    EXPECT_EQ(s.tnc_present, k.present) << k.answers;
    EXPECT_EQ(s.xmt, k.xmt) << k.answers;
    EXPECT_EQ(s.hf_mode, k.hf) << k.answers;
    EXPECT_EQ(s.digi_path.empty(), k.hf) << k.answers;
    EXPECT_EQ(s.tnc_type, k.type) << k.answers;
    EXPECT_EQ(s.dual_port_kind, k.dual) << k.answers;
    EXPECT_EQ(s.clock_utc, k.utc) << k.answers;
    EXPECT_EQ(s.time_zone_h, k.zone) << k.answers;
    EXPECT_EQ(s.second_port, k.second) << k.answers;
    EXPECT_EQ(s.second_speed, k.second_speed) << k.answers;
    EXPECT_EQ(s.carried_text, "TNC");
    app::Vexo& v = *f.vexo;
    EXPECT_EQ(v.db().position_line(0).str().substr(0, 10), std::string(k.call) + " ");
    EXPECT_EQ(v.db().position_line(0).Get(11, 8), "@" + v.state().utc_stamp);
    EXPECT_EQ(v.db().position_line(0).Get(19, 30), "0000.00N/00000.00W/NewUser-100");
    EXPECT_EQ(std::string(v.db().status_line(0).Get(18, 16)),
              ">" + v.state().utc_stamp + "Startup.");
    EXPECT_TRUE(v.own_position().new_user_hint);
    EXPECT_FALSE(f.machine->files().Exists("CFIGtov2.VXO")) << "answered N: not saved";
    EXPECT_TRUE(files::SettingsChanged(v)) << "so Quit offers to save it";
  }
}

TEST(ConfigStation, TheSetUpTakesThePositionAndSavesItself) {
  VexoFixture f;
  // A position that is none is asked again; then a saved set-up with the Enter defaults.
  Type(f, "Q1POS\\r3918.40N 07666.52W\\r3918.40N 07636.52W\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r\\r");
  files::NewUserSetUp(*f.vexo);
  app::Vexo& v = *f.vexo;
  EXPECT_EQ(v.db().position_line(0).Get(19, 18), "3918.40N/07636.52W");
  EXPECT_NEAR(v.db().own_latitude(), 39.3067, 1e-3);
  EXPECT_NEAR(v.db().own_longitude(), 76.6087, 1e-3);
  EXPECT_NEAR(v.map_view().centre_lat(), 39.3067, 1e-3);
  EXPECT_NEAR(v.map_view().centre_lon(), 76.6087, 1e-3);
  EXPECT_EQ(v.map_view().range(), 64);
  EXPECT_FALSE(v.own_position().new_user_hint);
  ASSERT_TRUE(f.machine->files().Exists("CFIGtov2.VXO"));
  EXPECT_FALSE(files::SettingsChanged(v));
  auto lines = f.machine->files().ReadLines("CFIGtov2.VXO");
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[6], "39.306667,76.608665,64");
}

TEST(ConfigStation, QuitOffersToSaveChangedSettingsOnly) {
  VexoFixture f;
  f.InstallTestConfiguration();
  ASSERT_TRUE(files::LoadConfiguration(*f.vexo));
  app::Vexo& v = *f.vexo;
  // Zooming and the clock moving on are no change of settings.
  v.map_view().SetView(10, 20, 2);
  v.RefreshClockStrings();
  EXPECT_FALSE(files::SettingsChanged(v));
  Type(f, "Y\\r");
  files::OfferSettingsSave(v);
  EXPECT_EQ(ScreenText(f).find("Settings changed"), std::string::npos);

  v.settings().digi_path = " VIA WIDE2-2";
  EXPECT_TRUE(files::SettingsChanged(v));
  // An answer that is neither is asked again; Enter saves.
  Type(f, "Q\\r\\r");
  files::OfferSettingsSave(v);
  EXPECT_FALSE(files::SettingsChanged(v));
  auto lines = f.machine->files().ReadLines("CFIGtov2.VXO");
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[8], " VIA WIDE2-2");
}

TEST(ConfigStation, SetupMenuChangesTheSettings) {
  VexoFixture f;
  core::Settings& s = f.vexo->settings();
  struct Case {
    const char* keys;
    const char* answer;
  } steps[] = {
      {"ML", ""},            // link off takes PACSAT with it
      {"DD", ""},            // DFSP on
      {"OZ-8\\r", ""},       // a zone of the user's own
      {"GMH", ""},           // the shared port with its report period
      {"MV", ""},            // slave
      {"ME", ""},            // the older on-air layouts
      {"FM40\\r2\\r", ""},   // meteor scatter: duty cycle and transmit sector
      {"FNcq test\\r", ""},  // back to the normal formats: the status text is asked again
      // Smart beaconing on, a slow rate below its range held to it.
      {"P\\r45\\rO\\r\\r\\r20\\r\\r\\r\\r", "DoPos"},
      {"S", "SAVE"},
      {"\\r", ""},
  };
  for (const auto& step : steps) {
    Type(f, step.keys);
    EXPECT_EQ(files::SetupMenu(*f.vexo), step.answer) << step.keys;
  }
  EXPECT_FALSE(s.link_mode);
  EXPECT_FALSE(s.pacsat_mode);
  EXPECT_EQ(s.df_type, core::DfUnit::kDfsp);
  EXPECT_EQ(s.time_zone_h, -8);
  EXPECT_FALSE(s.zone_from_system);
  EXPECT_TRUE(s.spm_device);
  EXPECT_EQ(s.hsp_mode, -1);
  EXPECT_EQ(s.device_refresh_s, 30);
  EXPECT_EQ(s.device_report_s, 45);
  EXPECT_EQ(s.master_slave, core::MasterSlave::kSlave);
  EXPECT_EQ(f.vexo->scheduler().xmt_duty_cycle, 40);
  EXPECT_EQ(f.vexo->scheduler().transmit_sector, 2);
  EXPECT_FALSE(f.vexo->state().meteor_scatter);
  EXPECT_NE(core::Upper(f.vexo->db().status_line(0).view()).find("ZCQ TEST"), std::string::npos)
      << f.vexo->db().status_line(0).view();
  EXPECT_EQ(s.on_air.layout, core::AirLayout::kOlder);
  EXPECT_TRUE(s.on_air.smart.on);
  EXPECT_EQ(s.on_air.smart.slow_rate_s, 30);
  EXPECT_EQ(s.on_air.smart.fast_rate_s, 180);
  // Kept in their own file, read back by the next start.
  files::LoadOnAirSettings(*f.vexo);
  EXPECT_EQ(s.on_air.layout, core::AirLayout::kOlder);
  EXPECT_EQ(s.on_air.smart.slow_rate_s, 30);
}

}  // namespace
