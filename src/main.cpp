// Reads the command line, builds the platform (window or headless, real or simulated clock,
// session script) and runs the station.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/batch.h"
#include "app/vexo.h"
#include "platform/clock.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/install_paths.h"
#include "platform/session_script.h"
#include "platform/stop.h"
#include "platform/web_server.h"
#include "web/site.h"
#if VEXO_WITH_SDL
#include "platform/sdl_frontend.h"
#endif

namespace {

// Turns the command line into options, then either decodes a file of monitor lines and ends, or
// runs the station. Options may come in almost any order, so rules that join two of them are
// checked after the whole line is read. Both ways hand a front end and a clock to the platform and
// build the station on that, so the station is gone before the platform it stands on. A bad option
// returns 2 through Fail, and a ProgramExit from the platform or station gives its own code.
const char kUsage[] =
    "Usage: vexo [/EXT] [/B] [options]\n"
    "\n"
    "A station program for amateur packet radio: it decodes what the TNCs hear, keeps every\n"
    "station in its tables, shows them on maps and sends the station's own reports.\n"
    "\n"
    "  /EXT               use the configuration file CFIGtov2.EXT (three letters; default VXO)\n"
    "  /B                 reload the backup BAKS/BACKUP.BK at start\n"
    "  --dir DIR          station directory (configuration, BAKS, LOGS, HSTS); default: here\n"
    "  --data DIR         delivered data (SYSTEM, README, MAPLISTS, MAPS, POS); default: the\n"
    "                     installed share/vexo, or the source tree's data/ in a build tree\n"
    "  --port1 NAME       TNC port for this run (NONE: no TNC)\n"
    "  --port2 NAME       second port for this run\n"
    "                     NAME: COM1:..COM4:, a device such as /dev/ttyUSB0, tcp:HOST:PORT,\n"
    "                     loop (fed by a script), demo:FILE (a recorded feed), NONE,\n"
    "                     sim:tnc2 or sim:aea (a simulated TNC; see README for its options),\n"
    "                     gpsd:HOST:PORT (a GPS through gpsd; default localhost:2947),\n"
    "                     kiss:DEVICE or kiss-tcp:HOST[:PORT] (a KISS TNC), net:HOST:PORT (a\n"
    "                     network server feed, on either port: radio on 1, network on 2);\n"
    "                     a name of none of these ends the run\n"
    "  --gps              the second port is a GPS receiver for this run (gpsd: is always)\n"
    "  --net-pass CODE    passcode of the network feed's login for this run (-1: receive only)\n"
    "  --net-filter TEXT  filter of the network feed's login for this run\n"
    "  --keep-days N      keep the logs and track histories of the last N days (0: all)\n"
    "  --com1 PATH .. --com4 PATH\n"
    "                     the device behind COM1:..COM4: (default /dev/ttyS0../dev/ttyS3)\n"
    "  --display MODE     350 (default), 200 (640x200 in 16 colours) or cga (2 colours)\n"
    "  --headless         no window and no sound\n"
    "  --script FILE      run a session script (see README)\n"
    "  --sim-clock [START]  simulated time from START (local, e.g. 2026-12-22T23:59:50)\n"
    "  --trace FILE       write a line to the station file FILE for every periodic pass and\n"
    "                     every dispatched key (clock time and what ran)\n"
    "  --decode [FILE|-]  decode the monitor lines of FILE (default: standard input) as the\n"
    "                     station would, without a window; one line per input on standard\n"
    "                     output: tag, source, decoded position line (tab-separated)\n"
    "  --stations         with --decode: print the position list's rows at the end instead\n"
    "  --web [HOST:]PORT  serve the screen, keys and the station's tables over HTTP (default\n"
    "                     host 127.0.0.1; any other host needs token=... in WEB.CFG)\n"
    "  --help, --version\n";

// Returns the exit code as well as printing, so a caller can end with a single return statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "vexo: %s\n", message.c_str());
  return 2;
}

// The batch decoder: a headless station on simulated time (so that a log decodes the same way
// on every run), on the given station directory or a fresh one of its own that is removed again.
int Decode(const std::string& path, bool stations, std::string station_dir, std::string data_dir,
           const platform::DateTime& start, core::Options options) {
  std::FILE* in = stdin;
  // Opened before any directory is made, so a file that cannot be read leaves nothing behind.
  if (path != "-") {
    in = std::fopen(path.c_str(), "rb");
    if (!in) return Fail("cannot read " + path);
  }
  // Besides holding the path, this tells the end of the function whether the directory is its own
  // to remove; one the user named stays.
  std::string temporary;
  if (station_dir.empty()) {
    temporary = platform::MakeTemporaryDirectory("vexo-decode-");
    if (temporary.empty()) return Fail("cannot make a temporary station directory");
    station_dir = temporary;
  } else if (std::string problem = platform::MakeStationDirectory(station_dir); !problem.empty()) {
    return Fail(problem);
  }
  if (data_dir.empty()) data_dir = platform::FindDataDir();
  // No TNC on either port: nothing is sent, and the lines come from the file.
  options.port1 = "NONE";
  options.port2 = "NONE";
  options.unattended = true;
  int status = 0;
  // The block also sets lifetimes: the station and then the platform are gone at its end, before
  // the input is closed and the temporary directory is removed.
  try {
    platform::Platform machine(std::make_unique<platform::HeadlessFrontEnd>(),
                               std::make_unique<platform::SimClock>(start), station_dir, data_dir);
    // Start-up shows its pages of notes and waits for Enter on each: the batch station answers
    // them (the keys to spare stay unread).
    machine.set_script(std::make_unique<platform::SessionScript>(
        std::vector<std::string>{"keys \\r\\r\\r\\r\\r\\r"}));
    app::Vexo vexo(machine, options);
    status = app::DecodeBatch(vexo, in, stdout,
                              stations ? app::BatchOutput::kStations : app::BatchOutput::kLines);
    if (status != 0) std::fprintf(stderr, "vexo: --decode: a read or write failed\n");
  } catch (const platform::ProgramExit& e) {
    if (*e.what()) std::fprintf(stderr, "%s\n", e.what());
    status = e.code();
  }
  if (in != stdin) std::fclose(in);
  if (!temporary.empty()) platform::RemoveDirectoryTree(temporary);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  core::Options options;
  bool headless = false;
  bool sim_clock = false;
  // dir_given tells the default directory from one the user typed: without --dir the decoder makes
  // a directory of its own, while the station uses the current one.
  bool decode = false, stations = false, dir_given = false;
  // A dash means standard input and also that no file has been named yet, which is how a later
  // bare word can still be taken as the file.
  std::string decode_path = "-";
  // The decoder starts its clock here even without --sim-clock; the normal run uses this time only
  // with that option.
  platform::DateTime sim_start{.year = 2026, .hour = 12};
  std::string script_path, station_dir = ".", data_dir;
  std::string com[4];
  bool web = false;
  platform::WebAddress web_address;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and steps i past it, so the loop does not read it as an option. A
    // missing one throws, and the catch below turns that into a message and exit code 2.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(std::string(what) + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--help" || a == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (a == "--version") {
        std::printf("vexo %s\n", VEXO_VERSION);
        return 0;
      } else if (a == "--headless") {
        headless = true;
      } else if (a == "--script") {
        script_path = value("--script");
      } else if (a == "--sim-clock") {
        sim_clock = true;
        // The start time may be left out, so a word beginning with - or / is left for the loop: in
        // --sim-clock /CAL the default start stays and /CAL is read next.
        if (i + 1 < argc && argv[i + 1][0] != '-' && argv[i + 1][0] != '/') {
          if (!platform::ParseDateTime(argv[++i], sim_start))
            return Fail(std::string("--sim-clock: not a date and time: ") + argv[i]);
        }
      } else if (a == "--dir") {
        station_dir = value("--dir");
        dir_given = true;
      } else if (a == "--decode") {
        decode = true;
        // Unlike the start time above, a word with a leading / is taken here, since absolute paths
        // begin so, and a lone - is taken too.
        if (i + 1 < argc && (argv[i + 1][0] != '-' || std::strcmp(argv[i + 1], "-") == 0))
          decode_path = argv[++i];
      } else if (a == "-") {
        decode_path = "-";  // the lines of --decode from standard input
      } else if (decode && decode_path == "-" && a[0] != '-' && (a[0] != '/' || a.size() > 4)) {
        // Words of up to four characters with a leading / are left to the configuration choice:
        // /CAL is an extension, /tmp/log a file. This test has to come before the one for /
        // further down.
        decode_path = a;  // the file of --decode, after other options
      } else if (a == "--web") {
        if (!platform::ParseWebAddress(value("--web"), web_address))
          return Fail("--web takes [HOST:]PORT, such as 8080 or 0.0.0.0:8080");
        web = true;
      } else if (a == "--stations") {
        stations = true;
      } else if (a == "--data") {
        data_dir = value("--data");
      } else if (a == "--trace") {
        options.trace_file = value("--trace");
      } else if (a == "--port1") {
        options.port1 = value("--port1");
      } else if (a == "--port2") {
        options.port2 = value("--port2");
      } else if (a == "--gps") {
        options.gps2 = true;
      } else if (a == "--keep-days") {
        const std::string n = value("--keep-days");
        char* end = nullptr;
        const long days = std::strtol(n.c_str(), &end, 10);
        // Empty text needs its own test, because strtol then stops at the closing zero just as it
        // does after a good number, while 30x stops at the x and is refused. The upper limit also
        // catches an overflow, which strtol answers with LONG_MAX, and keeps the value inside an
        // int.
        if (n.empty() || *end != '\0' || days < 0 || days > 100000)
          return Fail("--keep-days takes a number of days (0: keep everything)");
        options.keep_days = int(days);
      } else if (a == "--net-pass") {
        options.net_pass = value("--net-pass");
      } else if (a == "--net-filter") {
        options.net_filter = value("--net-filter");
      } else if (a.size() == 6 && a.rfind("--com", 0) == 0 && a[5] >= '1' && a[5] <= '4') {
        // The digit is at index 5: for --com3, '3' - '1' gives com[2].
        com[a[5] - '1'] = value(a.c_str());
      } else if (a == "--display") {
        std::string m = value("--display");
        if (m == "350")
          options.display = platform::DisplayLimit::kEga350;
        else if (m == "200")
          options.display = platform::DisplayLimit::kEga200;
        else if (m == "cga")
          options.display = platform::DisplayLimit::kCga2;
        else
          return Fail("--display takes 350, 200 or cga");
      } else if (a.size() >= 2 && a[0] == '/') {
        std::string rest = a.substr(1);
        // Upper case first, so /b and /cal work like /B and /CAL. The cast is needed because
        // toupper is undefined for negative values other than EOF.
        for (char& c : rest) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (rest == "B")
          options.load_backup = true;
        else if (rest.size() == 3)
          options.config_extension = rest;
        else
          return Fail("a configuration choice is / and three letters, or /B: " + a);
      } else {
        return Fail("unknown option " + a + " (see --help)");
      }
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  if (stations && !decode) return Fail("--stations goes with --decode");
  if (decode) {
    if (!script_path.empty()) return Fail("--decode takes no --script");
    if (web) return Fail("--decode takes no --web");
    return Decode(decode_path, stations, dir_given ? station_dir : "", data_dir, sim_start,
                  options);
  }

  if (std::string problem = platform::MakeStationDirectory(station_dir); !problem.empty())
    return Fail(problem);
  if (data_dir.empty()) data_dir = platform::FindDataDir();

  std::string script_text;
  // Read before the window opens, so a script that cannot be loaded ends the run without one.
  if (!script_path.empty()) {
    std::string error;
    if (!platform::SessionScript::Load(script_path, script_text, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  // Headless without a script the station runs by itself until it is stopped: a service.
  options.service = headless && script_path.empty();
  // Before the window, whose library would otherwise take these signals for itself.
  platform::InstallStopSignals();
  // Stays null with --headless or in a build without a window, and the check below then puts in
  // the headless one.
  std::unique_ptr<platform::FrontEnd> front_end;
#if VEXO_WITH_SDL
  if (!headless) {
    try {
      front_end = std::make_unique<platform::SdlFrontEnd>();
    } catch (const platform::ProgramExit& e) {
      // The message carries its own "vexo: ".
      std::fprintf(stderr, "%s; --headless runs without one\n", e.what());
      return 2;
    }
  }
#else
  if (!headless) std::fprintf(stderr, "vexo: built without a window; running headless\n");
#endif
  if (!front_end) front_end = std::make_unique<platform::HeadlessFrontEnd>();

  std::unique_ptr<platform::Clock> clock;
  if (sim_clock)
    clock = std::make_unique<platform::SimClock>(sim_start);
  else
    clock = std::make_unique<platform::SystemClock>();

  try {
    // The platform takes over both objects; front_end and clock are empty from here on.
    platform::Platform machine(std::move(front_end), std::move(clock), station_dir, data_dir);
    // Only the ports named on the command line are replaced; the others keep the platform's own
    // devices. This comes before the station is built on the machine.
    for (int n = 0; n < 4; ++n)
      if (!com[n].empty()) machine.port_map().com[n] = com[n];
    if (!script_path.empty())
      machine.set_script(std::make_unique<platform::SessionScript>(std::move(script_text)));
    if (web) {
      // The token comes only from the station's settings file, never from the command line,
      // where every user of the machine could read it.
      std::string token;
      if (machine.files().Exists(platform::kWebFile)) {
        if (auto lines = machine.files().ReadLines(platform::kWebFile))
          token = platform::ReadWebToken(*lines);
      }
      std::string error;
      // The server starts before the station exists and is given its responder further down. If it
      // cannot start, the run ends here.
      if (!machine.StartWeb(web_address, token, error)) return Fail(error);
      // A host with a colon in it is in IPv6 form, which a URL needs in brackets to tell its
      // colons from the one before the port.
      const bool v6 = web_address.host.find(':') != std::string::npos;
      platform::TellTerminal("vexo: web server on http://" +
                             (v6 ? "[" + web_address.host + "]" : web_address.host) + ":" +
                             std::to_string(machine.web()->port()) + "/");
    }
    app::Vexo vexo(machine, options);
    web::Site site(vexo.db(), vexo.message_store(), vexo.receiver(), vexo.gateway(),
                   vexo.settings(), machine);
    if (web) machine.set_web_responder(&site);
    // Takes the responder away however the block is left, also when Run throws. Being declared
    // last, it is destroyed first, so the platform lets go of site before site and the station are
    // gone.
    struct Unhook {
      platform::Platform& machine;
      ~Unhook() { machine.set_web_responder(nullptr); }
    } unhook{machine};
    vexo.Run();
  } catch (const platform::ProgramExit& e) {
    // An empty message is a quiet end: nothing is printed and only the code is passed on.
    if (*e.what()) std::fprintf(stderr, "%s\n", e.what());
    return e.code();
  }
  return 0;
}
