// The one receive step: what the decoder decided is applied to the rows in its order. The
// receive loop under a busy feed: new status texts cost the program no time for their alerts,
// and a pass gives the main loop its turn after kReceiveSliceSeconds whatever the feed does.
#include "app/receive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/vexo.h"
#include "gps/own_position.h"
#include "platform/headless.h"
#include "stations/database.h"
#include "support/loopback.h"
#include "support/vexo_fixture.h"
#include "tnc/receiver.h"

namespace {

// A status text of a station not heard before: "Q<n>>VEXO:>...".
std::string NewStatusLine(int n) {
  char line[64];
  std::snprintf(line, sizeof line, "Q%05d>VEXO:>Status text %d\r", n, n);
  return line;
}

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
  gps::OwnPosition& own = vexo.own_position();
  own.superseded_row = a;
  own.superseded_line.Assign(older);
  own.vtg_done = true;
  own.pending_position.Assign(fix);
  decode::Packet r;
  r.update = true;
  r.row = a;
  r.decoded = newer;
  app::ApplyReceived(vexo, r);

  // The decoded line comes last, so it is what row a keeps (column 10 is the port mark).
  EXPECT_EQ(db.position_line(a).Get(11, 27), newer.substr(10));
  EXPECT_EQ(db.position_line(b).Get(11, 27), fix.substr(10));
  EXPECT_EQ(db.current_row(), a);
  EXPECT_EQ(db.pending_row(), -1);
  EXPECT_FALSE(own.fix_pending);
  EXPECT_EQ(own.pending_gps_time, 0);
  EXPECT_EQ(own.superseded_row, -1) << "taken for this line only";
  EXPECT_FALSE(own.vtg_done);
}

TEST(ApplyReceived, NothingToMergeLeavesTheRowsAlone) {
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  stations::Database& db = vexo.db();
  const int a = db.AddStation("AAA      ");
  const std::string before(db.position_line(a).view());
  decode::Packet r;
  r.row = a;
  r.decoded = "AAA       @221202z3902.00N/07602.00W-";  // update not set
  app::ApplyReceived(vexo, r);
  r.update = true;
  r.row = -1;  // no row to merge into
  app::ApplyReceived(vexo, r);
  EXPECT_EQ(std::string(db.position_line(a).view()), before);
}

TEST(Receive, NewStatusTextsOfABusyFeedCostTheProgramNoTime) {
  // Every new status text plays alert 6 twice; the tones are queued, so a busy feed does not
  // hold the program up for them (headless, where nothing sounds, nor on a real speaker).
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  platform::Channel& port = f.machine->OpenPort(1, "loop", "9600");
  const double t0 = f.machine->Monotonic();
  const int kLines = 200;
  for (int n = 0; n < kLines; n += 20) {
    std::string bytes;
    for (int i = n; i < n + 20; ++i) bytes += NewStatusLine(i);
    port.Feed(bytes);
    app::Receive(vexo, 1);
  }
  EXPECT_EQ(vexo.receiver().packet_counter, kLines);
  int alert6 = 0;
  for (const auto& t : f.front_end->recorder().tones()) alert6 += t.frequency_hz == 1500;
  EXPECT_EQ(alert6, 2 * kLines);
  EXPECT_EQ(f.machine->Monotonic(), t0);
}

// A TNC that never runs dry: every read brings ten more new status texts and takes a
// millisecond of (simulated) time, until `reads` reads have been made.
class EndlessTnc : public platform::Channel {
 public:
  EndlessTnc(platform::Platform& machine, int reads) : machine_(machine), reads_left_(reads) {}
  size_t BytesWaiting() override {
    if (pending_.empty() && reads_left_ > 0) {
      for (int i = 0; i < 10; ++i) pending_ += NewStatusLine(next_++);
      --reads_left_;
      machine_.Sleep(0.001);
    }
    return pending_.size();
  }
  std::string ReadAll() override {
    BytesWaiting();
    std::string out;
    out.swap(pending_);
    return out;
  }
  void Write(std::string_view bytes) override { sent_.append(bytes); }
  void Feed(std::string_view bytes) override { pending_.append(bytes); }
  const std::string& sent() const override { return sent_; }
  const std::string& name() const override { return name_; }
  int reads_left() const { return reads_left_; }

 private:
  platform::Platform& machine_;
  int reads_left_;
  int next_ = 0;
  std::string pending_, sent_, name_ = "endless";
};

TEST(Receive, APassEndsAfterItsSliceWhileLinesKeepComing) {
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  auto tnc = std::make_unique<EndlessTnc>(*f.machine, 5000);  // 5 s of lines
  EndlessTnc& feed = *tnc;
  f.machine->AttachPort(1, std::move(tnc));
  const double t0 = f.machine->Monotonic();
  app::Receive(vexo, 1);
  // The pass gave way once its slice was used up (the read in progress finishes it).
  const double pass = f.machine->Monotonic() - t0;
  EXPECT_GE(pass, app::kReceiveSliceSeconds);
  EXPECT_LE(pass, app::kReceiveSliceSeconds + 0.0015);
  EXPECT_GT(feed.reads_left(), 0);
  const int taken = vexo.receiver().packet_counter;
  EXPECT_NEAR(taken, 10 * 200, 20);
}

TEST(Receive, KeysAndThePeriodicPassAreServedWhileTheFeedGoesOn) {
  testing_support::VexoFixture f;
  app::Vexo& vexo = *f.vexo;
  auto tnc = std::make_unique<EndlessTnc>(*f.machine, 20000);  // 20 s of lines
  EndlessTnc& feed = *tnc;
  f.machine->AttachPort(1, std::move(tnc));
  // Ten keys, one at a time: each is served by the pass it arrives in.
  for (int k = 0; k < 10; ++k) {
    f.machine->PushKey(platform::Extended(k % 2 ? platform::scan::kLeft : platform::scan::kRight));
    const double t0 = f.machine->Monotonic();
    vexo.MainLoopPass();
    EXPECT_FALSE(f.machine->KeysQueued()) << k;
    EXPECT_LE(f.machine->Monotonic() - t0, app::kReceiveSliceSeconds + 0.06) << k;
  }
  // The periodic pass, due every 4.5 to 5.5 s, keeps its beat.
  const long passes = vexo.loop().periodic_passes;
  const double t0 = f.machine->Monotonic();
  while (f.machine->Monotonic() - t0 < 12) vexo.MainLoopPass();
  EXPECT_GE(vexo.loop().periodic_passes - passes, 2);
  EXPECT_GT(feed.reads_left(), 0);  // the feed never ran dry meanwhile
}

// Writes new status texts to a TCP peer as fast as it takes them, until stopped or `limit_s`.

}  // namespace
