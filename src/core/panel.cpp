/*
 * Builds the two rows as plain strings by appending cells from left to right, reading the settings
 * and state and changing neither. The alternative words of a cell have the same width, blanks
 * included, so a switch that changes does not move the cells after it. Where several conditions
 * compete for one cell, the order of the tests or assignments decides which is seen.
 */
#include "core/panel.h"

#include "core/basic.h"

namespace core {

std::string SwitchLineText(const Settings& s, const State& st) {
  std::string t;
  t += (s.xmt && s.tnc_present) ? " XMT " : " xmt ";
  t += s.qrt ? "| QRT " : (s.log ? "| LOG " : "| log ");
  t += s.up ? "| UP " : "| up ";
  t += s.dr ? "| DR " : "| dr ";
  t += s.freq ? "|FREQ" : (s.cw ? "| CW " : "| cw ");
  t += st.position_filter ? "|pfl" : "|PFL";
  // Link mode takes the cell whatever the filters say. OTHR stands while every frame is decoded,
  // so the special-mode mark can show only with the Other filter on.
  if (s.link_mode) {
    t += "| " + ZeroPad(RoundHalfEven(s.link_period_s), 3) + "  ";
  } else if (!s.other_filter || s.space_mode || st.meteor_scatter) {
    t += "| OTHR ";
  } else {
    t += st.special_mode ? "|*SPCL*" : "| BCNS ";
  }
  t += s.both_ports ? "| 2*" : "|   ";
  t += s.hf_mode ? "HF  " : "VHF ";
  t += st.fade ? "|FADE" : "|fade";
  t += "|" + Pad(Mid(s.digi_path, 2, 28), 28);
  return t;
}

namespace {

// The device label: the last of these that applies.
std::string DeviceLabel(const Settings& s, const State& st) {
  std::string d = "| TNC ";
  // Codes below -3 are the Davis kind: -4 gives DVS, -3 gives WX.
  if (s.wx_device != 0) d = s.wx_device < -3 ? "| dvs " : "| wx  ";
  if (s.df_device) d = "| df  ";
  if (s.spm_device) d = "| spm ";
  if (s.hsp_mode != 0) d = s.tnc_type == TncType::kPico ? "| pco " : "| hsp ";
  if (s.gps_device) d = "| gps ";
  if (s.street_atlas) d = "|strts";
  if (s.arnav) d = "|arnav";
  if (s.g_all) d = "|G-ALL";
  d = Upper(d);
  if (st.gps_off) d = "| OFF ";
  return d;
}

bool HasGps(const Settings& s) { return s.gps_device || s.spm_device || s.hsp_mode != 0; }

}  // namespace

std::string ControlPanelText(const Settings& s, const State& st) {
  std::string t;
  t += s.df_type == DfUnit::kDfsp ? " DFS " : (s.df_type == DfUnit::kDfJr ? " DFj " : "     ");
  t += DeviceLabel(s, st);

  // Later assignments win: LOCKED over REDRAW over SCRNSVR. A four-character speed such as 4800
  // fills the same 10 columns as those words.
  std::string f =
      s.screen_saver ? "| SCRNSVR " : "| " + s.tnc_speed + PadLeft(NumText(s.time_zone_h), 4);
  if (s.redraw) f = "| REDRAW  ";
  if (s.lock) f = "| LOCKED  ";
  t += f;

  t += s.wx_logging ? "|LogW" : "|" + NumText(s.cw_speed_wpm);
  if (s.hf_gate)
    t += "|GFL";
  else if (HasGps(s))
    t += s.gps_sentences == -7 ? "|RMC" : "|GGA";
  else
    t += "|   ";
  t += st.direct_only ? "|DIRECT" : (s.junk_filter ? "| JUNK " : "|filtrs");
  t += "|" + PadLeft(NumTextTrim(s.device_refresh_s) + "/" + NumTextTrim(s.device_report_s), 7);
  t += s.dgps ? "|DGPS" : (s.quiet ? "|beep" : "|BEEP");
  t += "|MYA " + std::string(Left(s.alias(), 5));
  std::string paths;
  // Slots 1 to 3 are shown, not slot 0. A bar, a two-letter name and two digits make 5 columns
  // each, 15 in all.
  for (int i = 1; i <= 3; ++i) {
    const AlternatePath& p = s.alternate_paths[size_t(i)];
    paths += "|" + p.name + std::string(Right(NumText(RoundHalfEven(p.percentage)), 2));
  }
  t += Left(paths, 15);
  // Column 9 starts the extension of an 8.3 name with seven letters before the dot: MAPLIST.USA
  // gives USA.
  t += "|" + std::string(Mid(s.map_list_file, 9, 3));
  return t;
}

}  // namespace core
