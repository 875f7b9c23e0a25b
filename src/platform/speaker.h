// The PC speaker: a tone of a frequency for a duration in clock ticks of 1/18.2 s.
#pragma once

#include <string>
#include <vector>

namespace platform {

constexpr double kTickSeconds = 1.0 / 18.2;

struct Tone {
  double frequency_hz;
  double ticks;
};

// True when a square wave of the frequency can be heard and played at the sample rate; the
// station's silences (20000 Hz) and anything above half the rate stay silent.
bool ToneAudible(double frequency_hz, int sample_rate);

// Plays tones. Tone() returns at once; the caller (Platform::Sound) waits for the duration
// through the platform so that a simulated clock advances instead.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Play(const Tone& tone) = 0;
};

// Keeps every tone (tests read them) and can write them to a WAV file.
class RecordingSpeaker : public Speaker {
 public:
  void Play(const Tone& tone) override { tones_.push_back(tone); }
  const std::vector<Tone>& tones() const { return tones_; }
  void clear() { tones_.clear(); }
  // Square waves at 22050 Hz, 8-bit mono; frequencies above hearing are silence.
  bool WriteWav(const std::string& path) const;

 private:
  std::vector<Tone> tones_;
};

}  // namespace platform
