// The recording speaker's WAV output: what the PC speaker would have played, as a sound file.
#include "platform/speaker.h"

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

bool ToneAudible(double frequency_hz, int sample_rate) {
  // The station sounds its silences as tones beyond hearing (20000 Hz); a square wave above
  // half the sample rate cannot be played at all and would only come out at a false pitch.
  constexpr double kHearingLimitHz = 20000;
  return frequency_hz > 0 && frequency_hz < kHearingLimitHz && frequency_hz * 2 < sample_rate;
}

bool RecordingSpeaker::WriteWav(const std::string& path) const {
  // Each tone ends where the running total of durations ends, so that rounding to whole samples
  // never drifts over a long recording.
  std::string samples;
  double end_ticks = 0;
  for (const Tone& tone : tones_) {
    if (std::isfinite(tone.ticks) && tone.ticks > 0) end_ticks += tone.ticks;
    const int64_t end = ToneEndSample(end_ticks, kWavRate);
    if (end > kMaxWavSamples) return false;
    const int64_t count = end - int64_t(samples.size());
    if (count <= 0) continue;
    if (!ToneAudible(tone.frequency_hz, kWavRate)) {
      samples.append(size_t(count), char(kWavSilence));
      continue;
    }
    const double step = tone.frequency_hz / kWavRate;
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
      samples += char(phase < 0.5 ? kWavSilence + kWavAmplitude : kWavSilence - kWavAmplitude);
      phase += step;
      if (phase >= 1) phase -= 1;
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
