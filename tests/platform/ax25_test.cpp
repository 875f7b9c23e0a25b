// AX.25 addresses both ways, UI frames and their monitor lines, and the frames that are none.
#include "platform/ax25.h"

#include <gtest/gtest.h>

#include <string>

namespace ax25 = platform::ax25;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(v);
  return out;
}

// A digipeater address with its H bit as given; the last one carries the end bit.
std::string Digi(const char* call, bool repeated, bool last) {
  ax25::Address a;
  EXPECT_TRUE(ax25::ParseCall(call, a)) << call;
  a.h = repeated;
  a.last = last;
  return ax25::EncodeAddress(a);
}

}  // namespace

TEST(Ax25, AddressesBothWays) {
  struct Case {
    const char* text;
    bool h, last;
    std::string bytes;
  } cases[] = {
      // Six characters, SSID 0: the reserved bits set, nothing else.
      {"N0CALL", false, false, Bytes({0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x60})},
      // A short call is blank padded; the end bit is the lowest.
      {"CQ", false, true, Bytes({0x86, 0xA2, 0x40, 0x40, 0x40, 0x40, 0x61})},
      {"WIDE2-1", false, false, Bytes({0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40, 0x62})},
      // The H bit is the highest.
      {"RELAY-15", true, true, Bytes({0xA4, 0x8A, 0x98, 0x82, 0xB2, 0x40, 0xFF})},
      {"A-7", true, false, Bytes({0x82, 0x40, 0x40, 0x40, 0x40, 0x40, 0xEE})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ax25::Address a;
    ASSERT_TRUE(ax25::ParseCall(c.text, a));
    a.h = c.h;
    a.last = c.last;
    EXPECT_EQ(ax25::EncodeAddress(a), c.bytes);
    ax25::Address back;
    ASSERT_TRUE(ax25::DecodeAddress(c.bytes, back));
    EXPECT_EQ(ax25::CallText(back), c.text);
    EXPECT_EQ(back.h, c.h);
    EXPECT_EQ(back.last, c.last);
  }
  // Every SSID survives the trip and shows only when not 0.
  for (int ssid = 0; ssid <= 15; ++ssid) {
    ax25::Address a{.call = "Q3AB", .ssid = ssid};
    ax25::Address back;
    ASSERT_TRUE(ax25::DecodeAddress(ax25::EncodeAddress(a), back));
    EXPECT_EQ(back.ssid, ssid);
    EXPECT_EQ(ax25::CallText(back), ssid == 0 ? "Q3AB" : "Q3AB-" + std::to_string(ssid));
  }
}

TEST(Ax25, TextsThatAreNoAddress) {
  for (const char* text : {"", "-1", "TOOLONG7", "N0CALL-16", "N0CALL-", "N0CALL-1x", "N0-CALL-1",
                           "WIDE*", "A B", "X>Y", "N0CALL-123"}) {
    ax25::Address a;
    EXPECT_FALSE(ax25::ParseCall(text, a)) << text;
  }
  ax25::Address lower;
  ASSERT_TRUE(ax25::ParseCall("n0call-2", lower));
  EXPECT_EQ(ax25::CallText(lower), "N0CALL-2");
  // Bytes that are no call: a character with its low bit set (the end of the field came early),
  // punctuation, a blank inside, too few bytes.
  ax25::Address a;
  EXPECT_FALSE(ax25::DecodeAddress(Bytes({0x9C, 0x61, 0x86, 0x82, 0x98, 0x98, 0x60}), a));
  EXPECT_FALSE(ax25::DecodeAddress(Bytes({0x7C, 0x40, 0x40, 0x40, 0x40, 0x40, 0x60}), a));
  EXPECT_FALSE(ax25::DecodeAddress(Bytes({0x86, 0x40, 0xA2, 0x40, 0x40, 0x40, 0x60}), a));
  EXPECT_FALSE(ax25::DecodeAddress(Bytes({0x86, 0xA2, 0x40}), a));
}

TEST(Ax25, MonitorLineShowsTheLastRepeatedDigipeater) {
  ax25::Address dest{.call = "VEXO"}, src{.call = "Q3SRC", .ssid = 9};
  const std::string header = ax25::EncodeAddress(dest) + ax25::EncodeAddress(src);
  const std::string three =
      Digi("RELAY", true, false) + Digi("WIDE2-1", true, false) + Digi("WIDE2-2", false, true);
  std::string line;
  EXPECT_EQ(ax25::MonitorLine(header + three + "\x03\xF0!4903.50N/07201.75W-", line),
            ax25::FrameKind::kUi);
  EXPECT_EQ(line, "Q3SRC-9>VEXO,RELAY,WIDE2-1*,WIDE2-2:!4903.50N/07201.75W-");

  // A frame built for sending reads back the same, with no digipeater repeated yet.
  std::string frame;
  ASSERT_TRUE(ax25::BuildUiFrame("Q3SRC-9", "VEXO", {"RELAY", "WIDE2-2"}, ">on air", frame));
  ASSERT_EQ(ax25::MonitorLine(frame, line), ax25::FrameKind::kUi);
  EXPECT_EQ(line, "Q3SRC-9>VEXO,RELAY,WIDE2-2:>on air");
  EXPECT_EQ(frame.substr(28, 2), "\x03\xF0");
  EXPECT_FALSE(ax25::BuildUiFrame("Q3SRC", "VEXO", {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
                                  "x", frame));
  EXPECT_FALSE(ax25::BuildUiFrame("Q3SRC-99", "VEXO", {}, "x", frame));
}

TEST(Ax25, FramesThatAreNotUiOrNotFrames) {
  ax25::Address dest{.call = "VEXO"}, src{.call = "Q3SRC", .last = true};
  const std::string ends = ax25::EncodeAddress(dest) + ax25::EncodeAddress(src);
  src.last = false;
  const std::string open = ax25::EncodeAddress(dest) + ax25::EncodeAddress(src);
  std::string ten_without_end;
  for (int i = 0; i < 10; ++i) ten_without_end += Digi("WIDE", false, false);
  struct Case {
    const char* what;
    std::string frame;
    ax25::FrameKind kind;
  } cases[] = {
      {"empty", "", ax25::FrameKind::kMalformed},
      {"one byte", "\x03", ax25::FrameKind::kMalformed},
      {"thirteen bytes", ends.substr(0, 13), ax25::FrameKind::kMalformed},
      {"addresses and no control", ends, ax25::FrameKind::kNotUi},
      {"control without PID", ends + "\x03", ax25::FrameKind::kNotUi},
      {"an I frame", ends + "\x10\xF0hello", ax25::FrameKind::kNotUi},
      {"no end bit, the info read as an address", open + "\x03\xF0hello!",
       ax25::FrameKind::kMalformed},
      {"no end bit in ten addresses", ten_without_end + "\x03\xF0x", ax25::FrameKind::kMalformed},
      {"destination only", Digi("VEXO", false, true) + "\x03\xF0x", ax25::FrameKind::kMalformed},
      {"UI, empty info", ends + "\x03\xF0", ax25::FrameKind::kUi},
  };
  for (const Case& c : cases) {
    std::string line;
    EXPECT_EQ(ax25::MonitorLine(c.frame, line), c.kind) << c.what;
  }
}
