// The station's lasting settings: everything the configuration file stores, with the values in
// force before the file is read. Flags that are on or off are bools here; the file writes them
// as -1 and 0.
#pragma once

#include <array>
#include <string>

#include "core/capacities.h"
#include "core/codes.h"
#include "core/on_air.h"

namespace core {

// The print selection's bits: which kinds of line go to the print/log output as they arrive.
namespace print {
inline constexpr int kBulletins = 1;
inline constexpr int kMessages = 2;
inline constexpr int kObjects = 4;
inline constexpr int kStatus = 8;
inline constexpr int kTraffic = 16;
inline constexpr int kWeather = 32;
inline constexpr int kPositions = 64;
}  // namespace print

// The program's version mark, in the new user's first own row and in own objects.
inline constexpr std::string_view kProgramVersion = "100";

struct AlternatePath {
  std::string name;      // the two-letter name of a named path ("" = unused)
  float percentage = 0;  // share of transmissions that take it
};

struct Settings {
  // --- station and TNC ---
  std::string own_call = "NOCALL   ";  // 9 characters, upper case, blank padded
  std::string tnc_port = "NONE";       // "COM1:".."COM4:", a device, tcp:HOST:PORT or "NONE"
  std::string tnc_speed = "4800";      // serial speed of the TNC port, as text
  bool tnc_present = false;            // a TNC is attached to the TNC port
  TncType tnc_type = TncType::kOther;  // the kind of TNC on the TNC port
  int dual_port_kind = 0;              // 0 none, 1 KAM, 2 PK-900/PK-2232
  bool hf_mode = false;                // the station works on HF
  std::string hf_alias = "ECHO";       // digipeater alias given to the TNC on HF
  std::string vhf_alias = "RELAY";     // ... and on VHF
  std::string second_port = "COM2:";   // the link TNC or device on the second port
  std::string second_speed = "4800";
  std::string carried_text;  // an item the file carries along with the TNC port
  float carried_number = 0;  // a number the file carries along with the weather line

  // --- link mode ---
  bool link_mode = true;     // crosslink positions between the ports
  float link_period_s = 20;  // one crosslink every link period
  bool pacsat_mode = true;   // the second port delivers KISS frames from a ground station

  // --- paths ---
  std::string digi_path = " VIA RELAY,WIDE";  // appended to the UNPROTO command
  // Named paths 1..12: a two-letter name followed by a path; "*" marks a free slot.
  std::array<std::string, kNamedPaths + 1> named_paths;
  std::array<AlternatePath, kAlternatePaths> alternate_paths;
  std::string altnet_destination;  // the alternate-network TO address

  // --- switches ---
  bool xmt = true;   // the station transmits its own reports
  bool up = true;    // own objects are transmitted
  bool log = false;  // logging of received packets
  bool qrt = false;
  bool dr = true;     // dead reckoning of moving stations
  bool cw = false;    // CW announcements of new traffic
  bool freq = false;  // the CW FREQ(dx) switch
  float cw_speed_wpm = 15;

  // --- own reports ---
  float status_interval_s = 300;   // current spacing of own status reports
  float position_interval_s = 30;  // current spacing of own position reports
  float max_interval_s = 1800;     // "Maximum seconds between packets"
  float device_refresh_s = 30;     // GPS/LORAN/WX/DF screen refresh period
  float device_report_s = 540;     // transmit period of GPS, weather and DF reports

  // --- clock ---
  float time_zone_h = -5;  // local time minus UTC, in hours
  bool clock_utc = false;  // the PC clock runs on UTC
  // The time zone follows the machine's local zone (on a clock that has one), until the
  // configuration sets a zone of its own. The clock then reads local time, not UTC.
  bool zone_from_system = true;

  // --- display and sound ---
  bool quiet = false;         // alerts are limited to the single short tone
  bool screen_saver = false;  // blank the screen after 300 s without a key
  bool metric = false;        // metric units
  bool lock = false;          // the display (and keyboard entry) is locked
  bool redraw = false;        // the map is redrawn periodically
  float redraw_period_s = 0;
  int max_text_rows = 43;  // as stored in the file; the display decides what is possible
  bool game = false;       // game mode (moves exchanged as packets)
  // The check value a net-minimise command must carry (the product of its two numbers) before
  // the station stops transmitting; 0 refuses every such command.
  long net_minimise_check = 202147;

  // --- filters ---
  // The Other/BCNS filter (the file's beacons flag): on, only beacons and position reports are
  // decoded; off, every frame is.
  bool other_filter = false;
  bool junk_filter = false;
  bool hf_gate = false;     // the HF-gate filter
  bool both_ports = false;  // work both radio ports of a dual-port TNC
  int dx_spot_filter = 0;   // DX-cluster spots shown: 1 HF, 2 VHF, 0 all

  // --- devices on the ports ---
  bool gps_device = false;         // a GPS on its own port
  bool spm_device = false;         // GPS sentences arrive in the TNC's line stream
  float hsp_mode = 0;              // shared GPS/TNC port (0 off)
  int wx_device = 0;               // weather station (0 none; codes below -3 are the Davis kind)
  bool wx_logging = false;         // the LogW switch
  bool df_device = false;          // a direction-finding unit
  DfUnit df_type = DfUnit::kNone;  // the DF receiver
  bool street_atlas = false;       // the street-atlas GPS link (Klynas mode)
  bool arnav = false;              // an ARNAV navigator
  bool dgps = false;               // differential GPS
  bool g_all = false;              // G-ALL: pass every GPS sentence on
  int gps_sentences = 0;           // 0 both GGA and RMC, 7 GGA only, -7 RMC only
  bool out_new_gga = false;        // merged positions also go out as NMEA on the second port
  int print_selection = 0;         // print selection bits (core::print)

  // --- formats and modes ---
  bool grid_in_to = false;  // the grid-in-to format
  bool space_mode = false;

  // --- map ---
  std::string map_list_file = "MAPLIST.USA";
  float mag_variation_deg = 0;  // west negative
  float ground_level_ft = 0;    // average ground level above sea level
  float datum_north_min = 0, datum_west_min = 0;

  // --- weather ---
  std::array<float, 5> wx_alarm_limits = {999, -99, 99, 99, 1024};
  float wx_display_mode = 0;
  bool wx_only_at_redraw = false;

  // --- backups ---
  MasterSlave master_slave = MasterSlave::kNeither;
  float backup_period_s = 0;
  std::string backup_dir;  // "" = no periodic backup

  // --- on the air: kept in their own file (ONAIR.CFG), not in the configuration file ---
  OnAirSettings on_air;

  Settings() { SetNamedPaths(); }
  // The named paths as they stand before the file is read.
  void SetNamedPaths();
  // The alias in use: the HF alias in HF mode, else the VHF alias.
  const std::string& alias() const { return hf_mode ? hf_alias : vhf_alias; }
};

}  // namespace core
