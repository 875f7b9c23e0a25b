// What this subsystem works with: the shared context and what the station files work from. The
// program shell fills it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "gps/env.h"
#include "lists/env.h"

namespace files {

class Persistence;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Persistence& persistence() const { return *persistence_; }
  void Wire(Persistence& persistence) { persistence_ = &persistence; }

  // The list pages with the rooms below them that backups, logs and replays work on: the
  // station tables, the map view and the plotting; and what they need from above.
  lists::Env& lists() const { return *lists_; }
  symbols::Env& plot() const { return lists_->plot(); }
  maps::Env& maps() const { return lists_->maps(); }
  stations::Database& db() const { return lists_->db(); }
  maps::MapView& map_view() const { return lists_->map_view(); }
  // The message store whose lines a backup keeps, the GPS room (its menu, the NMEA replay)
  // and the TNCs brought back into converse mode after a change of formats.
  messages::Store& message_store() const { return lists_->messages().store(); }
  features::Env& features() const { return lists_->features(); }
  gps::Env& gps() const { return *gps_; }
  tnc::Env& tnc() const { return gps_->tnc(); }
  Needs& needs() const { return *needs_; }
  void WireTables(lists::Env& lists, gps::Env& gps, Needs& needs) {
    lists_ = &lists;
    gps_ = &gps;
    needs_ = &needs;
  }

 private:
  Persistence* persistence_ = nullptr;
  lists::Env* lists_ = nullptr;
  gps::Env* gps_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace files
