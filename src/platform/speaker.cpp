// Tone sequences: their durations, the bounded queue a sound card plays from, and the recording
// speaker's bounded history and WAV output (what the PC speaker would have played, as a file).
#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace platform {

namespace {

constexpr int kWavRate = 22050;
constexpr uint8_t kWavSilence = 128;
constexpr uint8_t kWavAmplitude = 64;
// The data chunk's size is a 32-bit field.
constexpr int64_t kMaxWavSamples = 0x7FFFFF00;

void PutU16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

int64_t ToneEndSample(double end_ticks, int sample_rate) {
  const double samples = std::round(end_ticks * kTickSeconds * sample_rate);
  return samples > 0 ? int64_t(samples) : 0;
}

}  // namespace

double ToneSeconds(const Tone& tone) {
  double seconds = 0;
  if (std::isfinite(tone.ticks) && tone.ticks > 0) seconds += tone.ticks * kTickSeconds;
  if (std::isfinite(tone.rest_s) && tone.rest_s > 0) seconds += tone.rest_s;
  return seconds;
}

double SequenceSeconds(std::span<const Tone> sequence) {
  double seconds = 0;
  for (const Tone& tone : sequence) seconds += ToneSeconds(tone);
  return seconds;
}

bool ToneAudible(double frequency_hz, int sample_rate) {
  // The station sounds its silences as tones beyond hearing (20000 Hz); a square wave above
  // half the sample rate cannot be played at all and would only come out at a false pitch.
  constexpr double kHearingLimitHz = 20000;
  return frequency_hz > 0 && frequency_hz < kHearingLimitHz && frequency_hz * 2 < sample_rate;
}

bool RecordingSpeaker::Queue(std::span<const Tone> sequence) {
  for (const Tone& tone : sequence) {
    tones_.push_back(tone);
    ++total_;
    if (tones_.size() > kRecentTones) tones_.pop_front();
  }
  return true;
}

ToneQueue::Queued ToneQueue::Prepare(const Tone& tone) const {
  auto samples = [this](double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return int64_t(0);
    return int64_t(std::llround(std::min(seconds, kLongestTone_s) * rate_));
  };
  return Queued{tone.frequency_hz, samples(tone.ticks * kTickSeconds), samples(tone.rest_s)};
}

bool ToneQueue::Offer(std::span<const Tone> sequence) {
  if (rate_ <= 0) return false;
  int64_t samples = 0;
  size_t count = 0;
  for (const Tone& tone : sequence) {
    const Queued q = Prepare(tone);
    if (q.tone_samples + q.rest_samples == 0) continue;
    samples += q.tone_samples + q.rest_samples;
    ++count;
  }
  if (count == 0) return true;
  // Whole or not at all: room is checked before anything is queued.
  if (count > kMostQueuedTones) return false;
  if (!tones_.empty()) {
    if (tones_.size() + count > kMostQueuedTones) return false;
    if (queued_samples_ + samples > int64_t(std::llround(kMostQueued_s * rate_))) return false;
  }
  for (const Tone& tone : sequence) {
    const Queued q = Prepare(tone);
    if (q.tone_samples + q.rest_samples > 0) tones_.push_back(q);
  }
  queued_samples_ += samples;
  return true;
}

size_t ToneQueue::Render(int16_t* out, size_t count) {
  size_t n = 0;
  while (n < count && !tones_.empty()) {
    const Queued& q = tones_.front();
    const int64_t total = q.tone_samples + q.rest_samples;
    const bool audible = ToneAudible(q.frequency_hz, rate_);
    const double step = q.frequency_hz / rate_;
    while (n < count && played_ < total) {
      if (audible && played_ < q.tone_samples) {
        out[n] = phase_ < 0.5 ? amplitude_ : int16_t(-amplitude_);
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
      } else {
        out[n] = 0;
      }
      ++n;
      ++played_;
      --queued_samples_;
    }
    if (played_ >= total) {
      tones_.pop_front();
      played_ = 0;
      phase_ = 0;
    }
  }
  const size_t from_queue = n;
  for (; n < count; ++n) out[n] = 0;
  return from_queue;
}

bool RecordingSpeaker::WriteWav(const std::string& path) const {
  // Each tone ends where the running total of durations ends, so that rounding to whole samples
  // never drifts over a long recording.
  // A rest is silence up to where the running total ends after it.
  std::string samples;
  double end_ticks = 0;
  for (const Tone& tone : tones_) {
    if (std::isfinite(tone.ticks) && tone.ticks > 0) end_ticks += tone.ticks;
    const int64_t end = ToneEndSample(end_ticks, kWavRate);
    if (end > kMaxWavSamples) return false;
    const int64_t count = end - int64_t(samples.size());
    if (count > 0 && !ToneAudible(tone.frequency_hz, kWavRate)) {
      samples.append(size_t(count), char(kWavSilence));
    } else if (count > 0) {
      const double step = tone.frequency_hz / kWavRate;
      double phase = 0;
      for (int64_t i = 0; i < count; ++i) {
        samples += char(phase < 0.5 ? kWavSilence + kWavAmplitude : kWavSilence - kWavAmplitude);
        phase += step;
        if (phase >= 1) phase -= 1;
      }
    }
    if (std::isfinite(tone.rest_s) && tone.rest_s > 0) {
      end_ticks += tone.rest_s / kTickSeconds;
      const int64_t rest_end = ToneEndSample(end_ticks, kWavRate);
      if (rest_end > kMaxWavSamples) return false;
      const int64_t rest = rest_end - int64_t(samples.size());
      if (rest > 0) samples.append(size_t(rest), char(kWavSilence));
    }
  }

  // RIFF chunks are padded to an even length.
  const uint32_t data_size = uint32_t(samples.size());
  const uint32_t pad = data_size & 1;
  std::string out;
  out += "RIFF";
  PutU32(out, 36 + data_size + pad);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, kWavRate);
  PutU32(out, kWavRate);  // bytes per second
  PutU16(out, 1);         // bytes per frame
  PutU16(out, 8);         // bits per sample
  out += "data";
  PutU32(out, data_size);
  out += samples;
  if (pad) out += char(kWavSilence);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(out.data(), std::streamsize(out.size()));
  file.close();
  return bool(file);
}

}  // namespace platform
