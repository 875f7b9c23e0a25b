// The speaker's tones on the sound card, as square waves like the PC speaker made them. The
// program queues whole sequences and goes on; SDL's audio thread plays them from the bounded
// tone queue through the audio callback. The card is opened when a tone comes and closed once
// it has been quiet for a while: an open device keeps a thread waking many times a second.
#include <algorithm>

#include "platform/sdl_frontend.h"
#include "platform/sdl_library.h"

namespace platform {

SdlSpeaker::~SdlSpeaker() { Close(); }

bool SdlSpeaker::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  // A machine without a sound card makes the sound libraries complain on the terminal; the
  // station is silent then, which needs no words.
  QuietStderr quiet;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    return false;
  }
  audio_initialised_ = true;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSpeaker::Callback;
  want.userdata = this;
  // Without allowed changes SDL converts to whatever the device plays, so the callback fills
  // exactly the wanted format.
  device_ = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // Silent from here on; the audio subsystem would otherwise keep looking for devices.
    Close();
    failed_ = true;
    return false;
  }
  Sdl().PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::Close() {
  // Closing the device stops the callback before the queue goes.
  if (device_ != 0) Sdl().CloseAudioDevice(device_);
  device_ = 0;
  if (audio_initialised_) Sdl().QuitSubSystem(SDL_INIT_AUDIO);
  audio_initialised_ = false;
}

void SdlSpeaker::Callback(void* userdata, uint8_t* stream, int length) {
  // SDL holds the device lock while the callback runs.
  auto* self = static_cast<SdlSpeaker*>(userdata);
  self->queue_.Render(reinterpret_cast<int16_t*>(stream), size_t(length) / sizeof(int16_t));
}

bool SdlSpeaker::Queue(std::span<const Tone> sequence) {
  if (!Open()) return true;  // no sound card: silent, nothing to drop
  // Only bookkeeping under the lock: the samples are made by the callback as it plays them.
  Sdl().LockAudioDevice(device_);
  const bool taken = queue_.Offer(sequence);
  Sdl().UnlockAudioDevice(device_);
  quiet_since_s_ = -1;
  return taken;
}

void SdlSpeaker::Settle(double now_s) {
  if (device_ == 0) return;
  Sdl().LockAudioDevice(device_);
  const bool playing = queue_.QueuedTones() > 0;
  Sdl().UnlockAudioDevice(device_);
  if (playing || quiet_since_s_ < 0) {
    quiet_since_s_ = playing ? -1 : now_s;
  } else if (now_s - quiet_since_s_ >= kQuietClose_s) {
    Close();
  }
}

}  // namespace platform
