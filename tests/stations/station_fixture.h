// The station tables alone, for their own tests: a Database on the shared core of a headless
// machine, with a stand-in for the rooms above that records what a merge asked of them.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "stations/database.h"
#include "stations/env.h"
#include "stations/needs.h"
#include "support/platform_fixture.h"

namespace stations_test {

struct RecordingNeeds : stations::Needs {
  std::string packet_tag;
  int link_cursor = -1;
  int drawn = 0;
  void DrawUnit(int, stations::DrawCall) override { ++drawn; }
  bool AutoTrack(float, float) override { return false; }
  bool MapHeldOnSecondPage() override { return false; }
  void PrintLine(std::string_view) override {}
  void SaveTrackMemory() override {}
  void MergedPositionOutput(int) override {}
  void RefreshPositionRow(int) override {}
  void ClearPositionPending() override {}
  void SetPacketTag(std::string_view tag) override { packet_tag = tag; }
  void SetLinkCursor(int row) override { link_cursor = row; }
};

struct StationFixture : testing_support::PlatformFixture {
  StationFixture() : core(*machine, core::Options()), ctx(core), env(ctx), db(env) {
    env.Wire(db, needs);
  }
  core::Core core;
  core::Context ctx;
  stations::Env env;
  RecordingNeeds needs;
  stations::Database db;
};

}  // namespace stations_test
