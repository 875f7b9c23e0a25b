// The demo station's first screens: with all of the demo traffic heard, no label of the map
// runs into another (station calls, place names, the own station's call) and no call into
// another station's symbol, at the demo's start range and closer in; with overlaps allowed (the
// map as first drawn) labels do run into each other.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/receive.h"
#include "app/vexo.h"
#include "maps/commands.h"
#include "maps/map_view.h"
#include "platform/session_script.h"
#include "stations/database.h"
#include "support/delivered_data.h"
#include "support/vexo_fixture.h"

namespace {

// Station labels (but the own) that share a cell with another station's symbol.
int CallsOnSymbols(const maps::LabelBoxes& labels, const maps::LabelBoxes& symbols) {
  int n = 0;
  for (int i = 0; i < labels.count(); ++i)
    for (int j = 0; j < symbols.count(); ++j) {
      const maps::LabelBox &a = labels.box(i), &b = symbols.box(j);
      // The own station's call always shows, wherever it falls.
      if (a.owner > 0 && a.owner != b.owner && a.row == b.row && a.first <= b.last &&
          b.first <= a.last)
        ++n;
    }
  return n;
}

// Labels that share a cell or touch with no blank between them.
int Overlaps(const maps::LabelBoxes& boxes) {
  int n = 0;
  for (int i = 0; i < boxes.count(); ++i)
    for (int j = i + 1; j < boxes.count(); ++j) {
      const maps::LabelBox &a = boxes.box(i), &b = boxes.box(j);
      if (a.row == b.row && a.first <= b.last + 1 && b.first <= a.last + 1) ++n;
    }
  return n;
}

TEST(DemoLabels, NoLabelOfTheDemoViewRunsIntoAnother) {
  core::Options options;
  options.port1 = "NONE";
  options.port2 = "NONE";
  testing_support::VexoFixture f(options);
  std::ifstream in(std::string(VEXO_SOURCE_DATA_DIR) + "/demo/CFIGtov2.VXO", std::ios::binary);
  std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(f.machine->files().WriteAll("CFIGtov2.VXO", config));
  f.machine->set_script(
      std::make_unique<platform::SessionScript>(std::vector<std::string>{"keys \\r\\r\\r"}));
  app::Vexo& v = *f.vexo;
  v.StartUp();
  const std::vector<std::string> lines = test_support::DemoCaptureLines();
  ASSERT_GT(lines.size(), 40u);
  for (const std::string& line : lines) app::ReceiveLine(v, 1, line, "Hrd:");
  ASSERT_GT(v.db().station_count(), 20);

  maps::MapView& view = v.map_view();
  const float lat = view.centre_lat(), lon = view.centre_lon();
  for (float range : {32.0f, 8.0f}) {
    view.SetView(lat, lon, range);
    view.features().overlaps = true;
    maps::DrawMap(v);
    const int before = view.label_boxes().count();
    EXPECT_GT(Overlaps(view.label_boxes()), 0) << range << ": the demo is a test of it";
    view.features().overlaps = false;
    maps::DrawMap(v);
    EXPECT_EQ(Overlaps(view.label_boxes()), 0) << range;
    EXPECT_EQ(CallsOnSymbols(view.label_boxes(), view.symbol_boxes()), 0) << range;
    // Most labels find a place; the own station's always does.
    EXPECT_GT(view.label_boxes().count() * 3, before * 2) << range;
    bool own = false;
    for (int i = 0; i < view.label_boxes().count(); ++i)
      own |= view.label_boxes().box(i).owner == 0;
    EXPECT_TRUE(own) << range;
  }
}

}  // namespace
