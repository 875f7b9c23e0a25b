// The one receive step: what the decoder decided is applied to the rows in its order.
#include "app/receive.h"

#include <gtest/gtest.h>

#include <string>

#include "app/vexo.h"
#include "gps/own_position.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace {

TEST(ApplyReceived, SupersededFixThenCompletedFixThenTheDecodedLine) {
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  stations::Database& db = vexo.db();
  const int a = db.AddStation("AAA      ");
  const int b = db.AddStation("BBB      ");
  db.set_pending_row(b);
  vexo.own_position().fix_pending = true;
  vexo.own_position().pending_gps_time = 5;

  const std::string older = "AAA       @221200z3900.00N/07600.00W-";
  const std::string fix = "BBB       @221201z3901.00N/07601.00W>";
  const std::string newer = "AAA       @221202z3902.00N/07602.00W-";
  decode::Received r;
  r.superseded_row = a;
  r.superseded_line = older;
  r.fix_completed = true;
  r.pending_position = fix;
  r.update = true;
  r.row = a;
  r.decoded = newer;
  app::ApplyReceived(vexo, r);

  // The decoded line comes last, so it is what row a keeps (column 10 is the port mark).
  EXPECT_EQ(db.position_line(a).Get(11, 27), newer.substr(10));
  EXPECT_EQ(db.position_line(b).Get(11, 27), fix.substr(10));
  EXPECT_EQ(db.current_row(), a);
  EXPECT_EQ(db.pending_row(), -1);
  EXPECT_FALSE(vexo.own_position().fix_pending);
  EXPECT_EQ(vexo.own_position().pending_gps_time, 0);
}

TEST(ApplyReceived, NothingToMergeLeavesTheRowsAlone) {
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  stations::Database& db = vexo.db();
  const int a = db.AddStation("AAA      ");
  const std::string before(db.position_line(a).view());
  decode::Received r;
  r.row = a;
  r.decoded = "AAA       @221202z3902.00N/07602.00W-";  // update not set
  app::ApplyReceived(vexo, r);
  r.update = true;
  r.row = -1;  // no row to merge into
  app::ApplyReceived(vexo, r);
  EXPECT_EQ(std::string(db.position_line(a).view()), before);
}

}  // namespace
