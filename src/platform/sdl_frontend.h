// The SDL2 window: shows the visual page in the 4:3 shape of the old monitor, turns the keyboard
// and mouse into the keys and mouse state of the platform, and plays the speaker's tones
// through the sound card. Only the program links it; headless runs and tests never touch SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// Square waves on the sound card, played by SDL's audio thread from a bounded tone queue; a
// sequence that finds the queue full is dropped (nothing waits for a tone). When no audio
// device can be opened the tones are silent and the program goes on all the same.
class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool Queue(std::span<const Tone> sequence) override;
  bool has_device() const { return device_ != 0; }

 private:
  static constexpr int kRate = 44100;
  static void Callback(void* userdata, uint8_t* stream, int length);

  uint32_t device_ = 0;
  bool audio_initialised_ = false;
  ToneQueue queue_{kRate};  // square waves of the PC speaker's loudness
};

class SdlFrontEnd : public FrontEnd {
 public:
  // Opens the window; `scale` is the whole factor of the 640x480 picture, 0 to choose the
  // largest that fits the display. Throws ProgramExit when no window can be opened.
  explicit SdlFrontEnd(int scale = 0);
  ~SdlFrontEnd() override;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  void Pump(Platform& platform, double timeout_s, const std::vector<int>& fds) override;
  Speaker& speaker() override { return *speaker_; }
  bool windowed() const override { return true; }
  // Moves the mouse pointer to a point of the page (screen pixels of the current mode).
  void SetPointer(int x, int y) override;

 private:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // What the last frame showed; a new frame is drawn only when any of it changed.
  struct Shown {
    uint64_t generation = 0;
    int page = -1;
    int height = 0;
    bool blank = false;
    uint32_t rgb[16] = {};
    bool operator==(const Shown&) const = default;
  };

  void Close();
  Shown Current(const Screen& screen) const;
  // Shows the screen when it changed (no more often than the frame interval) or when the
  // window needs painting again. True when a changed frame still waits for its turn.
  bool Present(const Screen& screen);
  void Draw();
  // Where the 4:3 picture sits in the window's drawable area.
  Rect Picture() const;
  // Handles one event; true when the platform should look at the input before more events are
  // taken (a button went down, so that the press is seen even if the release follows at once).
  bool Handle(Platform& platform, const SDL_Event& event);
  void MouseAt(Platform& platform, int window_x, int window_y);
  void KeyDown(Platform& platform, const SDL_Event& event);
  void Text(Platform& platform, const char* utf8);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SdlSpeaker> speaker_;
  Shown shown_;
  int page_height_ = 350;  // height of the page in the texture
  bool repaint_ = true;    // the window lost its picture (exposed, resized)
  double last_frame_s_ = -1;
  bool text_taken_ = false;  // the last key-down became a key: its text is not typed too
  bool pointer_set_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace platform
