// The PC speaker: tones of a frequency for a duration in clock ticks of 1/18.2 s, each followed
// by a silent rest. The program never waits for a tone: a sequence (an alert, a CW
// announcement) is queued whole and sounds while the program goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

namespace platform {

constexpr double kTickSeconds = 1.0 / 18.2;

struct Tone {
  double frequency_hz;
  double ticks;
  double rest_s = 0;  // silence after the tone, in seconds
};

// How long a tone and its rest sound, in seconds (durations that are not finite or not positive
// count as none).
double ToneSeconds(const Tone& tone);
double SequenceSeconds(std::span<const Tone> sequence);

// True when a square wave of the frequency can be heard and played at the sample rate; the
// station's silences (20000 Hz) and anything above half the rate stay silent.
bool ToneAudible(double frequency_hz, int sample_rate);

// Plays tones. Queue() returns at once: the sequence sounds after what is already queued, while
// the program goes on. A sequence is taken whole or not at all; false when it was dropped
// because the speaker's queue has no room for it (nothing ever waits for room).
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual bool Queue(std::span<const Tone> sequence) = 0;
  bool Play(const Tone& tone) { return Queue(std::span<const Tone>(&tone, 1)); }
};

// The bounded queue of a sound card: sequences wait here and are turned into square-wave
// samples as the card asks for them (the SDL audio callback). At most kMostQueued_s of sound
// and kMostQueuedTones tones wait; a sequence that would go past either is dropped whole. A
// sequence longer than kMostQueued_s on its own is taken only when nothing else waits, so that
// a long CW announcement still sounds. Not thread-safe: the owner locks around it.
class ToneQueue {
 public:
  static constexpr double kMostQueued_s = 8.0;
  static constexpr size_t kMostQueuedTones = 2048;
  // Longer tones (and rests) are cut.
  static constexpr double kLongestTone_s = 30.0;

  explicit ToneQueue(int sample_rate, int16_t amplitude = 6000)
      : rate_(sample_rate), amplitude_(amplitude) {}

  bool Offer(std::span<const Tone> sequence);
  // Fill `count` samples: the queued tones in order, then silence. Returns how many samples
  // came from the queue.
  size_t Render(int16_t* out, size_t count);
  // Sound still to be played, in seconds, and the tones still waiting (the one playing counts).
  double QueuedSeconds() const { return double(queued_samples_) / rate_; }
  size_t QueuedTones() const { return tones_.size(); }
  int sample_rate() const { return rate_; }

 private:
  struct Queued {
    double frequency_hz;
    int64_t tone_samples;  // the sounding part
    int64_t rest_samples;  // the silence after it
  };
  Queued Prepare(const Tone& tone) const;

  int rate_;
  int16_t amplitude_;
  std::deque<Queued> tones_;
  int64_t queued_samples_ = 0;
  int64_t played_ = 0;  // samples of the front tone already played
  double phase_ = 0;
};

// Keeps the most recent tones it was given (tests read them) and can write them to a WAV file.
// Nothing is dropped for lack of room and nothing waits: the recording is of what was queued.
// The history is bounded so that a long headless run does not grow: the last kRecentTones
// tones are kept, older ones are forgotten (recorded_total() still counts them).
class RecordingSpeaker : public Speaker {
 public:
  static constexpr size_t kRecentTones = 4096;

  bool Queue(std::span<const Tone> sequence) override;
  const std::deque<Tone>& tones() const { return tones_; }
  size_t recorded_total() const { return total_; }
  void clear() { tones_.clear(); }
  // Square waves at 22050 Hz, 8-bit mono, of the tones kept; frequencies above hearing and the
  // rests are silence.
  bool WriteWav(const std::string& path) const;

 private:
  std::deque<Tone> tones_;
  size_t total_ = 0;
};

}  // namespace platform
