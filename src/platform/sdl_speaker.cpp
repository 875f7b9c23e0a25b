// The speaker's tones on the sound card, as square waves like the PC speaker made them.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl_frontend.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int16_t kAmplitude = 6000;
// Tones queue behind each other; should the sound card fall this far behind the program's own
// timing, what is still waiting is dropped so that sound and screen stay together.
constexpr double kMostQueued_s = 2.0;
// Longer tones are cut (the program waits the whole duration all the same).
constexpr double kLongestTone_s = 30.0;

}  // namespace

SdlSpeaker::SdlSpeaker() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audio_initialised_ = true;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  // Without allowed changes SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // Silent from here on; the audio subsystem would otherwise keep looking for devices.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_initialised_ = false;
    return;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Play(const Tone& tone) {
  if (device_ == 0 || !std::isfinite(tone.ticks) || tone.ticks <= 0) return;
  const double seconds = std::min(tone.ticks * kTickSeconds, kLongestTone_s);
  const size_t count = size_t(std::lround(seconds * rate_));
  if (count == 0) return;
  if (SDL_GetQueuedAudioSize(device_) > kMostQueued_s * rate_ * sizeof(int16_t))
    SDL_ClearQueuedAudio(device_);

  // Silences are queued too, so that the elements of Morse code keep their spacing.
  buffer_.assign(count, 0);
  const double f = tone.frequency_hz;
  if (ToneAudible(f, rate_)) {
    const double step = f / rate_;
    double phase = 0;
    for (int16_t& sample : buffer_) {
      sample = phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
      phase += step;
      if (phase >= 1) phase -= 1;
    }
  }
  SDL_QueueAudio(device_, buffer_.data(), uint32_t(count * sizeof(int16_t)));
}

}  // namespace platform
