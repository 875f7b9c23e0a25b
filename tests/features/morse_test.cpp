// The Morse keyer: element and gap lengths, the speed floor, characters without a code, and the
// sender through the speaker (recorded headless, without the clock moving), with the
// announcement of a new status line.
#include "features/morse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/receive.h"
#include "features/commands.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"

namespace {

using features::MorseTones;

// The tones as a readable pattern: "." a dot, "-" a dash, "|" a gap between characters, "_"
// a silence of its own; each element checked against the unit.
std::string Pattern(const std::vector<platform::Tone>& tones, double unit_ticks) {
  const double unit_s = unit_ticks * platform::kTickSeconds;
  std::string p;
  for (const platform::Tone& t : tones) {
    if (t.frequency_hz == features::kSilentHz) {
      p += "_";
    } else {
      EXPECT_EQ(t.frequency_hz, 800);
      p += t.ticks == unit_ticks ? "." : (t.ticks == 3 * unit_ticks ? "-" : "?");
    }
    if (t.rest_s > 2 * unit_s) {
      EXPECT_NEAR(t.rest_s, 4 * unit_s, 1e-9);  // the element's rest and the character gap
      p += "|";
    } else if (t.frequency_hz != features::kSilentHz) {
      EXPECT_NEAR(t.rest_s, unit_s, 1e-9);
    }
  }
  return p;
}

TEST(Morse, CharactersFromTheTable) {
  struct Case {
    std::string text;
    float wpm;
    std::string pattern;
  } cases[] = {
      {"SOS", 15, "...|---|...|"},
      {"sos", 15, "...|---|...|"},  // sent in upper case
      {".", 15, ".-.-.-|"},
      {"?", 15, "..--..|"},
      {"E@E", 15, ".|.|"},  // no code: skipped without a pause
      {"*-", 15, ""},       // code elements are not characters
      {"=", 15, "-...-|"},
      {"0", 15, "-----|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pattern(MorseTones(c.text, c.wpm), 1), c.pattern) << c.text;
}

TEST(Morse, UnitsAtTheSpeed) {
  // 15 WPM: a dot is one tick (about 55 ms), a dash three.
  std::vector<platform::Tone> e = MorseTones("ET", 15);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].ticks, 1);
  EXPECT_EQ(e[1].ticks, 3);
  EXPECT_NEAR(e[0].ticks * platform::kTickSeconds, 0.055, 0.001);
  // Below 5 WPM the keyer sends at 5: three ticks a unit.
  EXPECT_EQ(Pattern(MorseTones("SOS", 2), 3), "...|---|...|");
  EXPECT_EQ(Pattern(MorseTones("SOS", 0.f / 0.f), 3), "...|---|...|");
  // A word pause: three silent elements of three units, each resting one, then the gap.
  std::vector<platform::Tone> w = MorseTones(" E", 15);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].frequency_hz, features::kSilentHz);
  EXPECT_EQ(w[0].ticks, 15);
  std::vector<platform::Tone> mid = MorseTones("E E", 15);
  ASSERT_EQ(mid.size(), 2u);
  EXPECT_NEAR(mid[0].rest_s, (1 + 3 + 12 + 3) * platform::kTickSeconds, 1e-9);
}

class CwSender : public ::testing::Test {
 protected:
  CwSender() : vexo(*f.vexo), s(vexo.settings()) {}
  const std::deque<platform::Tone>& Recorded() { return f.front_end->recorder().tones(); }
  std::vector<platform::Tone> Morse() {
    std::vector<platform::Tone> out;
    for (const platform::Tone& t : Recorded())
      if (t.frequency_hz == 800 || t.frequency_hz == features::kSilentHz) out.push_back(t);
    return out;
  }
  testing_support::VexoFixture f;
  app::Vexo& vexo;
  core::Settings& s;
};

TEST_F(CwSender, QueuesOneSequenceAndRaisesASlowSpeed) {
  s.cw = true;
  s.cw_speed_wpm = 2;
  const double before = f.machine->Monotonic();
  // A long text: headless it is recorded whole and the station does not wait for it.
  std::string text(300, 'S');
  features::SendCw(vexo, text);
  EXPECT_EQ(s.cw_speed_wpm, 5);
  EXPECT_EQ(f.machine->Monotonic(), before);
  EXPECT_EQ(Recorded().size(), 900u);
  EXPECT_EQ(Recorded().front().ticks, 3);
  EXPECT_EQ(vexo.screen().GridRow(2).substr(53, 20), " Paused - Sending CW");
}

TEST_F(CwSender, AnnouncesANewStatusOnlyWithCwOn) {
  vexo.state().local_stamp = "221200 ";
  app::ReceiveLine(vexo, 1, "Q3HOME>VEXO:>Monitoring 144.39", "Hrd:");
  EXPECT_TRUE(Morse().empty());

  s.cw = true;
  app::ReceiveLine(vexo, 1, "Q3HOME>VEXO:>Net at 8pm\x07 tonight", "Hrd:");
  stations::Database& db = vexo.db();
  const std::string all = db.all_line(db.all_count()).str();
  EXPECT_EQ(all.find('\x07'), std::string::npos) << "the row is cleaned for good";
  const std::string expected = "de Q3HOME   Net at 8pm tonight";
  std::vector<platform::Tone> want = MorseTones(expected, 15);
  std::vector<platform::Tone> got = Morse();
  f.front_end->recorder().clear();
  // A status with its time stamp: the text after it.
  app::ReceiveLine(vexo, 1, "Q3EOC>VEXO:>221215zNet", "Hrd:");
  EXPECT_EQ(Morse().size(), MorseTones("de Q3EOC    Net", 15).size());
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].ticks, want[i].ticks) << i;
    EXPECT_NEAR(got[i].rest_s, want[i].rest_s, 1e-9) << i;
  }
}

}  // namespace
