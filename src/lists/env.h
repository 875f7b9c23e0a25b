// What the list pages and the station commands work with: the shared context, the station
// tables they show and edit, and the rooms below whose work they start directly: the map view
// and plotting, the scheduler (an edited own report goes out now), direction finding and PHG
// (their entries into a position line), the message lines that share the bottom of the
// screen, the own position, and the program shell's merge (lists/needs.h). The program shell fills
// it in once, as it builds the station.
#pragma once

#include "core/context.h"
#include "features/env.h"
#include "gps/own_position.h"
#include "lists/needs.h"
#include "maps/env.h"
#include "messages/env.h"
#include "stations/database.h"
#include "symbols/env.h"
#include "transmit/env.h"

namespace lists {

// The station tables' rows and column tables, as the pages and commands read them.
using stations::Database;
using stations::Line;
namespace position = stations::position;
namespace status = stations::status;
namespace digi = stations::digi;
using stations::HeardCounts;
using stations::kHours;
using stations::kMaxRows;
using stations::kScratchRow;
using stations::PageWindow;
using stations::PageWindows;
using stations::ParsedPosition;
using stations::ParsePositionLine;
using stations::RowPosition;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Database& db() const { return plot_->db(); }
  maps::MapView& map_view() const { return plot_->map_view(); }
  // The map view's own room: drawing the map.
  maps::Env& maps() const { return *maps_; }
  // Station plotting, the symbol picker and the display filter.
  symbols::Env& plot() const { return *plot_; }
  transmit::Scheduler& scheduler() const { return transmit_->scheduler(); }
  transmit::Env& transmit() const { return *transmit_; }
  features::Env& features() const { return *features_; }
  messages::Env& messages() const { return *messages_; }
  // The own position, whose new-user hint an entered position ends.
  gps::OwnPosition& own_position() const { return *own_position_; }
  // The shell's merge of an edited report.
  Needs& needs() const { return *needs_; }
  void Wire(maps::Env& maps, symbols::Env& plot, transmit::Env& transmit, features::Env& features,
            messages::Env& messages, gps::OwnPosition& own_position, Needs& needs) {
    needs_ = &needs;
    own_position_ = &own_position;
    maps_ = &maps;
    plot_ = &plot;
    transmit_ = &transmit;
    features_ = &features;
    messages_ = &messages;
  }

 private:
  maps::Env* maps_ = nullptr;
  symbols::Env* plot_ = nullptr;
  transmit::Env* transmit_ = nullptr;
  features::Env* features_ = nullptr;
  messages::Env* messages_ = nullptr;
  gps::OwnPosition* own_position_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace lists
