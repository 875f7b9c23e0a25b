// The program object: everything the station calls global (settings, tables, run-time state)
// lives here, built once per run and once per test on a platform. It owns one object per
// subsystem; a subsystem reaches the others through the Vexo& it is given.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace stations {
class Database;
}
namespace decode {
class Decoder;
}
namespace maps {
class MapView;
}
namespace symbols {
class Symbols;
}
namespace tnc {
class Receiver;
}

namespace core {

// What the command line chose for this run.
struct Options {
  std::string config_extension = "VXO";  // "/EXT" on the command line
  bool load_backup = false;              // "/B"
  std::string port1;                     // --port1 NAME overrides the TNC port ("" = configured)
  std::string port2;                     // --port2 NAME overrides the second port
  platform::DisplayLimit display = platform::DisplayLimit::kEga350;
};

class Vexo {
 public:
  Vexo(platform::Platform& platform, const Options& options);
  ~Vexo();
  Vexo(const Vexo&) = delete;
  Vexo& operator=(const Vexo&) = delete;

  platform::Platform& platform() { return platform_; }
  platform::Screen& screen() { return platform_.screen(); }
  const Options& options() const { return options_; }

  stations::Database& db() { return *db_; }
  decode::Decoder& decoder() { return *decoder_; }
  maps::MapView& map_view() { return *map_view_; }
  symbols::Symbols& symbols() { return *symbols_; }
  tnc::Receiver& receiver() { return *receiver_; }

  // Start-up, then the main loop; ends only by platform::ProgramExit.
  void Run();

 private:
  platform::Platform& platform_;
  Options options_;
  std::unique_ptr<stations::Database> db_;
  std::unique_ptr<decode::Decoder> decoder_;
  std::unique_ptr<maps::MapView> map_view_;
  std::unique_ptr<symbols::Symbols> symbols_;
  std::unique_ptr<tnc::Receiver> receiver_;
};

}  // namespace core
