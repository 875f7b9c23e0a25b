// The speaker's queue: sequences are taken whole or dropped whole when the bounded queue is
// full, and played in order with their rests; the headless recorder keeps a bounded recent
// history and writes the rests into its WAV file.
#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

// A sample rate that makes durations whole: 1 s is 1000 samples, one tick 1000 / 18.2.
constexpr int kRate = 1000;

std::vector<int16_t> Render(ToneQueue& q, size_t count, size_t* from_queue = nullptr) {
  std::vector<int16_t> out(count, 7);
  size_t n = q.Render(out.data(), out.size());
  if (from_queue) *from_queue = n;
  return out;
}

TEST(ToneQueue, PlaysTonesAndTheirRestsInOrderThenSilence) {
  ToneQueue q(kRate, 100);
  // 0.5 s of 125 Hz, a rest of 0.25 s, then 0.25 s of 250 Hz.
  const std::vector<Tone> seq = {{125, 0.5 * 18.2, 0.25}, {250, 0.25 * 18.2}};
  ASSERT_TRUE(q.Offer(seq));
  EXPECT_EQ(q.QueuedTones(), 2u);
  EXPECT_NEAR(q.QueuedSeconds(), 1.0, 1e-9);
  size_t n = 0;
  std::vector<int16_t> out = Render(q, 1500, &n);
  EXPECT_EQ(n, 1000u);
  // 125 Hz at 1000 samples a second: four samples high, four low.
  for (int i = 0; i < 500; ++i) EXPECT_EQ(out[size_t(i)], (i % 8) < 4 ? 100 : -100) << i;
  for (int i = 500; i < 750; ++i) EXPECT_EQ(out[size_t(i)], 0) << i;  // the rest
  for (int i = 750; i < 1000; ++i) EXPECT_EQ(out[size_t(i)], ((i - 750) % 4) < 2 ? 100 : -100) << i;
  for (int i = 1000; i < 1500; ++i) EXPECT_EQ(out[size_t(i)], 0) << i;  // nothing queued
  EXPECT_EQ(q.QueuedTones(), 0u);
  EXPECT_EQ(q.QueuedSeconds(), 0);
}

TEST(ToneQueue, AFullQueueDropsWholeSequencesAndNeverWaits) {
  ToneQueue q(kRate);
  // Alerts of one second each: the queue takes kMostQueued_s of them, the next is dropped.
  const std::vector<Tone> alert = {{800, 0.5 * 18.2}, {400, 0.5 * 18.2}};
  int taken = 0;
  for (int i = 0; i < 20; ++i) taken += q.Offer(alert);
  EXPECT_EQ(taken, int(ToneQueue::kMostQueued_s));
  EXPECT_NEAR(q.QueuedSeconds(), ToneQueue::kMostQueued_s, 1e-9);
  EXPECT_EQ(q.QueuedTones(), 2u * size_t(taken));

  // Half a second of room: a one-second sequence does not fit and none of it is queued.
  Render(q, 500);
  const size_t tones = q.QueuedTones();
  EXPECT_FALSE(q.Offer(alert));
  EXPECT_EQ(q.QueuedTones(), tones);
  EXPECT_NEAR(q.QueuedSeconds(), ToneQueue::kMostQueued_s - 0.5, 1e-9);
  // Once a second has played there is room again.
  Render(q, 500);
  EXPECT_TRUE(q.Offer(alert));
}

TEST(ToneQueue, ACwAnnouncementIsQueuedWholeOrNotAtAll) {
  ToneQueue q(kRate);
  // A long announcement (dits and dahs with their gaps), longer than the queue's bound.
  std::vector<Tone> cw;
  for (int i = 0; i < 200; ++i) cw.push_back({700, i % 3 ? 1.0 : 3.0, 0.06});
  const double seconds = SequenceSeconds(cw);
  ASSERT_GT(seconds, ToneQueue::kMostQueued_s);

  // Behind a queued alert it does not fit: dropped whole, the alert alone stays.
  ASSERT_TRUE(q.Offer(std::vector<Tone>{{800, 18.2}}));
  EXPECT_FALSE(q.Offer(cw));
  EXPECT_EQ(q.QueuedTones(), 1u);
  // With nothing queued it is taken whole, so that it still sounds.
  Render(q, 1000);
  ASSERT_TRUE(q.Offer(cw));
  EXPECT_EQ(q.QueuedTones(), cw.size());
  EXPECT_NEAR(q.QueuedSeconds(), seconds, 0.2);
  // Nothing else joins it until it has played down to the bound.
  EXPECT_FALSE(q.Offer(std::vector<Tone>{{800, 1}}));
}

TEST(ToneQueue, TheNumberOfQueuedTonesIsBoundedToo) {
  ToneQueue q(kRate);
  std::vector<Tone> clicks(ToneQueue::kMostQueuedTones, Tone{700, 0.02});
  ASSERT_TRUE(q.Offer(clicks));
  EXPECT_FALSE(q.Offer(std::vector<Tone>{{700, 0.02}}));
  std::vector<Tone> too_many(ToneQueue::kMostQueuedTones + 1, Tone{700, 0.02});
  ToneQueue empty(kRate);
  EXPECT_FALSE(empty.Offer(too_many));
  EXPECT_EQ(empty.QueuedTones(), 0u);
}

TEST(RecordingSpeaker, KeepsABoundedRecentHistory) {
  // A long headless run records tones for ever; only the most recent ones are kept.
  RecordingSpeaker speaker;
  const int kPlayed = 200000;
  for (int i = 0; i < kPlayed; ++i) speaker.Play({double(100 + i % 1000), 1});
  EXPECT_LE(speaker.tones().size(), 8192u);
  EXPECT_GE(speaker.tones().size(), 1000u);
  EXPECT_EQ(speaker.tones().back().frequency_hz, 100 + (kPlayed - 1) % 1000);
}

TEST(RecordingSpeaker, TheHistoryHoldsTheLastFewThousandTonesAndCountsAll) {
  RecordingSpeaker speaker;
  const size_t kPlayed = 3 * RecordingSpeaker::kRecentTones + 5;
  for (size_t i = 0; i < kPlayed; ++i) speaker.Play({double(i), 1});
  ASSERT_EQ(speaker.tones().size(), RecordingSpeaker::kRecentTones);
  EXPECT_EQ(speaker.tones().front().frequency_hz, double(kPlayed - RecordingSpeaker::kRecentTones));
  EXPECT_EQ(speaker.tones().back().frequency_hz, double(kPlayed - 1));
  EXPECT_EQ(speaker.recorded_total(), kPlayed);
  // A sequence is recorded whole, its rests kept.
  speaker.clear();
  EXPECT_TRUE(speaker.Queue(std::vector<Tone>{{2000, 1, 0.1}, {2000, 1, 0.1}}));
  ASSERT_EQ(speaker.tones().size(), 2u);
  EXPECT_EQ(speaker.tones()[1].rest_s, 0.1);
}

TEST(RecordingSpeaker, RestsAreSilenceInTheWavFile) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vexo_rest_" + std::to_string(::getpid()) + ".wav"))
                               .string();
  RecordingSpeaker speaker;
  speaker.Queue(std::vector<Tone>{{1000, 18.2, 0.5}, {1000, 9.1}});  // 1 s, rest 0.5 s, 0.5 s
  ASSERT_TRUE(speaker.WriteWav(path));
  std::ifstream in(path, std::ios::binary);
  const std::string wav{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  ASSERT_EQ(wav.size(), 44u + 22050 + 11025 + 11025);
  EXPECT_EQ(wav.substr(44 + 22050, 11025), std::string(11025, char(128)));
  EXPECT_NE(wav.substr(44 + 22050 + 11025, 11025), std::string(11025, char(128)));
}

}  // namespace
}  // namespace platform
