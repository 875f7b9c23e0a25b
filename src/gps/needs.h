// What the GPS code needs from the subsystems above it. The program shell answers each need.
#pragma once

#include <string_view>

namespace gps {

class Needs {
 public:
  virtual ~Needs() = default;
  // The NMEA log: one accepted sentence of a station while the log is open.
  virtual void NmeaLog(std::string_view call, std::string_view sentence) = 0;
  // The set-up menus: the GPS MODES menu, from the GPS menu's "M".
  virtual void GpsModesMenu() = 0;
};

}  // namespace gps
