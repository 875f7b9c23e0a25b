// The switch line and control panel texts for a few combinations of settings.
#include "core/panel.h"

#include <gtest/gtest.h>

#include "core/basic.h"

using core::Settings;
using core::State;
using core::TncType;

// Pins the exact text of two status lines that core builds from a Settings and a State, comparing
// whole strings or a cut at fixed columns. Tests start from default objects, set a few fields and
// format again, so a changed default or column width shows up here as a mismatch.
TEST(SwitchLine, DefaultsAndASetOfSwitches) {
  Settings s;
  State st;
  EXPECT_EQ(core::SwitchLineText(s, st), " xmt | log | UP | DR | cw |PFL| 020  |   VHF |FADE|" +
                                             core::Pad("VIA RELAY,WIDE", 28));

  s.tnc_present = true;
  s.qrt = true;
  s.freq = true;
  // A flag that is off keeps its label but in lower case, so UP becomes up and the columns after
  // it do not move.
  s.up = false;
  s.dr = false;
  s.link_mode = false;
  s.other_filter = true;
  s.both_ports = true;
  s.hf_mode = true;
  // An empty path still has to fill its 28 columns with blanks.
  s.digi_path = "";
  st.position_filter = true;
  st.special_mode = true;
  st.fade = false;
  EXPECT_EQ(core::SwitchLineText(s, st),
            " XMT | QRT | up | dr |FREQ|pfl|*SPCL*| 2*HF  |fade|" + std::string(28, ' '));
}

TEST(SwitchLine, ModeField) {
  // The rows run in order of precedence. link_mode prints the period even with space and special
  // set; then OTHR wins when the filter is off or when space or meteor is on; then *SPCL*; BCNS is
  // what remains.
  struct Case {
    bool link, other, space, meteor, special;
    float period;
    const char* want;
  } cases[] = {
      {true, true, true, false, true, 120, "| 120  "},
      {false, false, false, false, true, 20, "| OTHR "},
      {false, true, true, false, false, 20, "| OTHR "},
      {false, true, false, true, false, 20, "| OTHR "},
      {false, true, false, false, true, 20, "|*SPCL*"},
      {false, true, false, false, false, 20, "| BCNS "},
  };
  for (const Case& c : cases) {
    Settings s;
    State st;
    s.link_mode = c.link;
    s.link_period_s = c.period;
    s.other_filter = c.other;
    s.space_mode = c.space;
    st.meteor_scatter = c.meteor;
    st.special_mode = c.special;
    // Index 30 is the bar in front of the mode field; the bar and six characters of text make 7.
    EXPECT_EQ(core::SwitchLineText(s, st).substr(30, 7), c.want);
  }
}

TEST(ControlPanel, DefaultsAndTwoStations) {
  Settings s;
  State st;
  EXPECT_EQ(core::ControlPanelText(s, st),
            "     | TNC | 4800  -5| 15|   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0|USA");

  // A weather and DF station on HF with its alternate paths.
  s.df_type = core::DfUnit::kDfsp;
  s.wx_device = -4;
  s.screen_saver = true;
  s.wx_logging = true;
  s.hf_gate = true;
  s.dgps = true;
  s.hf_mode = true;
  s.alternate_paths[1] = {"RW", 50};
  s.alternate_paths[2] = {"WW", 25};
  // The number is padded to two places, so 5 gives "NO 5".
  s.alternate_paths[3] = {"NO", 5};
  // The panel ends with the extension of this name, EUR.
  s.map_list_file = "MAPLIST.EUR";
  st.direct_only = true;
  EXPECT_EQ(core::ControlPanelText(s, st),
            " DFS | DVS | SCRNSVR |LogW|GFL|DIRECT| 30/540|DGPS|MYA ECHO|RW50|WW25|NO 5|EUR");

  // A mobile with its GPS switched off, locked display, quiet alerts.
  Settings m;
  State mt;
  m.gps_device = true;
  m.gps_sentences = -7;
  m.quiet = true;
  // The lock takes over the speed field, so the 9600 set below does not appear.
  m.lock = true;
  m.junk_filter = true;
  m.tnc_speed = "9600";
  m.device_refresh_s = 5;
  m.device_report_s = 60;
  // OFF replaces the device label although gps_device is set.
  mt.gps_off = true;
  EXPECT_EQ(core::ControlPanelText(m, mt),
            "     | OFF | LOCKED  | 15|RMC| JUNK |   5/60|beep|MYA RELAY| 0| 0| 0|USA");
}

TEST(ControlPanel, DeviceLabelIsTheLastThatApplies) {
  // Rows keep an earlier label's setting while adding a later one: DF still has wx at -1, SPM
  // still has df set, HSP still has spm set. kAea leaves HSP in place, kPico replaces it.
  struct Case {
    int wx;
    bool df, spm;
    float hsp;
    TncType tnc_type;
    bool gps, g_all;
    const char* want;
  } cases[] = {
      {-1, false, false, 0, TncType::kOther, false, false, "| WX  "},
      {-1, true, false, 0, TncType::kOther, false, false, "| DF  "},
      {0, true, true, 0, TncType::kOther, false, false, "| SPM "},
      {0, false, true, 1, TncType::kOther, false, false, "| HSP "},
      {0, false, true, 1, TncType::kAea, false, false, "| HSP "},
      {0, false, false, 1, TncType::kPico, false, false, "| PCO "},
      {0, false, false, 1, TncType::kPico, true, false, "| GPS "},
      {-1, false, false, 0, TncType::kOther, true, true, "|G-ALL"},
  };
  for (const Case& c : cases) {
    Settings s;
    s.wx_device = c.wx;
    s.df_device = c.df;
    s.spm_device = c.spm;
    s.hsp_mode = c.hsp;
    s.tnc_type = c.tnc_type;
    s.gps_device = c.gps;
    s.g_all = c.g_all;
    // The State must keep gps_off at its default, since OFF would otherwise fill this field.
    EXPECT_EQ(core::ControlPanelText(s, State()).substr(5, 6), c.want);
  }
}
