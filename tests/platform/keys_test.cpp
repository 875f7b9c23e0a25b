/*
 * Checks that key names and key values translate both ways, and that a recording speaker writes a
 * correct WAV file. The key tests compare table entries directly and hold no state. The WAV tests
 * play tones into a RecordingSpeaker, write them out, then read the file back as raw bytes and
 * pick header fields out by offset.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/speaker.h"

namespace platform {
namespace {

struct NamedCase {
  const char* name;
  Key key;
};

TEST(NamedKeyTest, NamesGiveTheirKeys) {
  // Aliases such as "Ins" and "Insert" share a key, so the return trip below compares keys, not
  // spellings.
  const NamedCase cases[] = {
      {"F1", Extended(59)},
      {"f10", Extended(68)},
      {"PgUp", Extended(73)},
      {"PGDN", Extended(81)},
      {"Ctrl-PgUp", Extended(132)},
      {"ctrl-pgdn", Extended(118)},
      {"Home", Extended(71)},
      {"End", Extended(79)},
      {"Up", Extended(72)},
      {"Down", Extended(80)},
      {"Left", Extended(75)},
      {"Right", Extended(77)},
      {"Ins", Extended(82)},
      {"Insert", Extended(82)},
      {"Del", Extended(83)},
      {"delete", Extended(83)},
      {"Alt-Q", Extended(16)},
      {"Alt-P", Extended(25)},
      {"alt-a", Extended(30)},
      {"Alt-L", Extended(38)},
      {"Alt-Z", Extended(44)},
      {"Alt-M", Extended(50)},
      {"Alt-S", Extended(31)},
      {"Alt-X", Extended(45)},
      {"Enter", "\r"},
      {"ESC", "\x1b"},
      {"Tab", "\t"},
      {"Backspace", "\b"},
      {"space", " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamedKey(c.name), c.key) << c.name;
    // What a key is called in messages reads back as the same key.
    EXPECT_EQ(NamedKey(KeyName(c.key)), c.key) << c.name;
  }
}

TEST(NamedKeyTest, UnknownNamesGiveNoKey) {
  // Near misses: numbers either side of F1 to F10, Alt- without exactly one letter, trailing text,
  // and braces. A plain "x" gives no key here, although KeyName passes plain characters through.
  for (const char* name : {"", "F11", "F0", "Alt-", "Alt-1", "Alt-AB", "PgUpX", "{F1}", "Ctrl-Home",
                           "Shift-Tab", "x"}) {
    EXPECT_EQ(NamedKey(name), "") << name;
  }
}

TEST(KeyNameTest, PlainAndOddKeys) {
  EXPECT_EQ(KeyName("a"), "a");
  EXPECT_EQ(KeyName("\x03"), "Ctrl-C");
  EXPECT_EQ(KeyName(Extended(scan::kF1)), "F1");
  EXPECT_EQ(KeyName(Extended(scan::kCtrlPgDn)), "Ctrl-PgDn");
  EXPECT_EQ(KeyName(Extended(200)), "Scan-200");
  EXPECT_EQ(KeyName(""), "");
}

TEST(AltLetterTest, LettersOnly) {
  EXPECT_EQ(scan::AltLetter('e'), 18);
  EXPECT_EQ(scan::AltLetter('T'), 20);
  EXPECT_EQ(scan::AltLetter('1'), 0);
  EXPECT_EQ(scan::AltLetter('\0'), 0);
  // '@' is the character just before 'A', so it catches a range check that starts one too low.
  EXPECT_EQ(scan::AltLetter('@'), 0);
}

// --- the recording speaker's WAV file ---

uint32_t U32(const std::string& s, size_t at) {
  // Little-endian: bytes 22 56 00 00 (hex) give 0x5622 = 22050. The uint8_t casts stop bytes from
  // 0x80 up sign-extending where char is signed. The caller must ensure that four bytes exist at
  // `at`.
  return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t U16(const std::string& s, size_t at) { return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WavTest : public testing::Test {
 protected:
  // The process id keeps test processes running at the same time off each other's file.
  std::string path_ =
      (std::filesystem::temp_directory_path() / ("vexo_wav_" + std::to_string(::getpid()) + ".wav"))
          .string();
  void TearDown() override { std::remove(path_.c_str()); }
};

TEST_F(WavTest, TwoTonesMakeOneSquareWaveFile) {
  RecordingSpeaker speaker;
  speaker.Play({1000, 18.2});  // one second: 22050 samples
  speaker.Play({20000, 9.1});  // half a second of silence: the station's silent tone
  ASSERT_TRUE(speaker.WriteWav(path_));
  const std::string wav = ReadAll(path_);
  const uint32_t samples = 22050 + 11025;

  // 44 + 33075 + 1 = 33120 bytes. The RIFF size counts the pad byte (33112), but the data size at
  // offset 40 does not (33075). Stopping here on a mismatch protects the fixed offsets below.
  ASSERT_EQ(wav.size(), 44u + samples + 1);  // odd data is padded to an even chunk
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(wav, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U32(wav, 16), 16u);
  EXPECT_EQ(U16(wav, 20), 1);  // PCM
  EXPECT_EQ(U16(wav, 22), 1);  // mono
  EXPECT_EQ(U32(wav, 24), 22050u);
  EXPECT_EQ(U32(wav, 28), 22050u);
  EXPECT_EQ(U16(wav, 32), 1);
  EXPECT_EQ(U16(wav, 34), 8);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(U32(wav, 40), samples);

  // 1000 Hz at 22050 samples a second: 1000 full periods, each high then low.
  const std::string tone = wav.substr(44, 22050);
  int rises = 0;
  for (size_t i = 1; i < tone.size(); ++i) {
    // A period is 22.05 samples, so edges fall at uneven distances; counting crossings of the
    // midpoint 128 avoids depending on their positions.
    if (uint8_t(tone[i - 1]) < 128 && uint8_t(tone[i]) > 128) ++rises;
  }
  EXPECT_EQ(rises, 999);  // the first period starts high
  EXPECT_GT(uint8_t(tone[0]), 128);
  // The silent tone must not come out aliased into the audible range.
  EXPECT_EQ(wav.substr(44 + 22050, 11025), std::string(11025, char(128)));
}

TEST_F(WavTest, ShortTonesDoNotDrift) {
  // 1000 tones of 0.1 tick are 1000 / 182 s however each one rounds.
  RecordingSpeaker speaker;
  for (int i = 0; i < 1000; ++i) speaker.Play({800, 0.1});
  ASSERT_TRUE(speaker.WriteWav(path_));
  // Each tone is about 121.15 samples; rounding each down to 121 would total 121000, 154 short.
  EXPECT_EQ(U32(ReadAll(path_), 40), 121154u);  // round(1000 / 182 * 22050)
}

TEST_F(WavTest, UnwritablePathFails) {
  RecordingSpeaker speaker;
  // With a tone recorded, the failure comes from the path and not from an empty recording.
  speaker.Play({800, 1});
  EXPECT_FALSE(speaker.WriteWav("/nonexistent-dir/x.wav"));
}

}  // namespace
}  // namespace platform
