/*
 * Checks the text fields built for transmission in two layouts, and the settings that choose
 * between them. The first test compares finished strings, so padding, cutting and type characters
 * are pinned exactly. The second reads settings from text lines, then writes them out and reads
 * them into a fresh object to show that nothing is lost on the way.
 */
#include "core/on_air.h"

#include <gtest/gtest.h>

namespace {

using core::AirLayout;

// Addressees and object names fill nine characters: "Q1XYZ-10-LONG" is cut to "Q1XYZ-10-". Today's
// items instead drop trailing blanks and pad to at least three, so "A" becomes "A  "; they also
// leave out the time, which the older layout keeps by writing an item like an object.
TEST(OnAirLayouts, MessagesAcksBulletinsObjectsAndItems) {
  constexpr AirLayout kToday = AirLayout::kToday, kOlder = AirLayout::kOlder;
  struct Case {
    std::string got, want;
  } cases[] = {
      {core::MessageField(kToday, "Q1XYZ    :Hi from Q1ABC{1"), ":Q1XYZ    :Hi from Q1ABC{1"},
      {core::MessageField(kOlder, "Q1XYZ    :Hi from Q1ABC{1"), "Q1XYZ    :Hi from Q1ABC{1"},
      {core::MessageField(kToday, "Q1XYZ", "Hi", "1"), ":Q1XYZ    :Hi{1"},
      {core::MessageField(kToday, "Q1XYZ-10-LONG", "cut", ""), ":Q1XYZ-10-:cut"},
      {core::AckField(kToday, "Q1XYZ", "42"), ":Q1XYZ    :ack42"},
      {core::AckField(kOlder, "Q1XYZ", "42"), "Q1XYZ    :ack42"},
      {core::RejectField(kToday, "Q1XYZ", "7"), ":Q1XYZ    :rej7"},
      // Bulletins are never acknowledged: today's layout sends them without the id.
      {core::MessageField(kToday, "BLN1     :net tonight{3"), ":BLN1     :net tonight"},
      {core::MessageField(kOlder, "BLN1     :net tonight{3"), "BLN1     :net tonight{3"},
      {core::ObjectField(kToday, "NETCTL", false, "221700z3900.00N/07700.00W/NET"),
       ";NETCTL   *221700z3900.00N/07700.00W/NET"},
      {core::ObjectField(kToday, "NETCTL", true, "221700z3900.00N/07700.00W/"),
       ";NETCTL   _221700z3900.00N/07700.00W/"},
      {core::ObjectField(kOlder, "NETCTL", true, "221700z3900.00N/07700.00W/"),
       "NETCTL   _221700z3900.00N/07700.00W/"},
      {core::ItemField(kToday, "AID1     ", false, "3900.00N/07700.00W+", "221700z"),
       ")AID1!3900.00N/07700.00W+"},
      {core::ItemField(kToday, "A", true, "3900.00N/07700.00W+", "221700z"),
       ")A  _3900.00N/07700.00W+"},
      {core::ItemField(kOlder, "AID1", false, "3900.00N/07700.00W+", "221700z"),
       "AID1     *221700z3900.00N/07700.00W+"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(OnAirSettings, FileIsReadWithItsFiguresHeldInRangeAndWrittenBack) {
  core::OnAirSettings s;
  // The defaults are checked first, so that the values read below are known to come from the
  // lines.
  EXPECT_EQ(s.layout, AirLayout::kToday);
  EXPECT_FALSE(s.smart.on);
  // Keys and values match despite capitals and surrounding blanks, and a comment, an unknown key
  // or a line without "=" doesn't stop the lines around it from being read.
  core::ReadOnAirSettings({"# comment", " LAYOUT = Older ", "smart=on", "fast_speed=120",
                           "fast_rate=5", "slow_speed=3.5", "slow_rate=4000", "turn_time=abc",
                           "turn_angle=1", "turn_slope=300", "unknown=9", "no equals sign"},
                          s);
  EXPECT_EQ(s.layout, AirLayout::kOlder);
  EXPECT_TRUE(s.smart.on);
  EXPECT_FLOAT_EQ(s.smart.fast_speed_mph, 90);  // above the range
  EXPECT_FLOAT_EQ(s.smart.fast_rate_s, 10);     // below it
  EXPECT_FLOAT_EQ(s.smart.slow_speed_mph, 3.5f);
  EXPECT_FLOAT_EQ(s.smart.slow_rate_s, 3600);
  EXPECT_FLOAT_EQ(s.smart.turn_time_s, 15);  // no number: the default
  EXPECT_FLOAT_EQ(s.smart.turn_angle_deg, 5);
  EXPECT_FLOAT_EQ(s.smart.turn_slope, 255);
  // Starts from defaults, so a setting that was written but not read back would make the two
  // outputs differ.
  core::OnAirSettings again;
  core::ReadOnAirSettings(core::OnAirSettingsLines(s), again);
  EXPECT_EQ(core::OnAirSettingsLines(again), core::OnAirSettingsLines(s));
  // Checked directly, because a setting missing from the written lines would be missing from both
  // outputs and they would still match.
  EXPECT_EQ(again.layout, AirLayout::kOlder);
  EXPECT_FLOAT_EQ(again.smart.slow_speed_mph, 3.5f);
}

}  // namespace
