// The SDL2 window: shows the visual page in the 4:3 shape of the old monitor, turns the keyboard
// and mouse into the keys and mouse state of the platform, and plays the speaker's tones
// through the sound card. Only the program links it; headless runs and tests never touch SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace platform {

// Sends what is written to the standard error to /dev/null while it lives: the display and
// sound libraries print their probing (a missing runtime directory, no sound card) on the
// terminal, and what counts comes back through SDL_GetError.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Square waves on the sound card, played by SDL's audio thread from a bounded tone queue; a
// sequence that finds the queue full is dropped (nothing waits for a tone). The sound card is
// opened with the first tone and closed again once it has been quiet for a while, so that a
// station without alerts keeps no audio thread and no sound server connection. When no audio
// device can be opened the tones are silent and the program goes on all the same.
class SdlSpeaker : public Speaker {
 public:
  SdlSpeaker() = default;
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool Queue(std::span<const Tone> sequence) override;
  // Closes the sound card when nothing has played for kQuietClose_s; `now_s` is any steady
  // clock in seconds.
  void Settle(double now_s);

 private:
  static constexpr int kRate = 44100;
  static constexpr double kQuietClose_s = 10;
  static void Callback(void* userdata, uint8_t* stream, int length);
  bool Open();
  void Close();

  uint32_t device_ = 0;
  bool audio_initialised_ = false;
  bool failed_ = false;        // no sound card: silent for the rest of the run
  double quiet_since_s_ = -1;  // when the queue was first seen empty, on the Settle clock
  ToneQueue queue_{kRate};     // square waves of the PC speaker's loudness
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
  // Draws the page into the window surface: the rows that differ from the last frame, or all
  // of the window when `whole`.
  void Draw(const Screen& screen, const Shown& now, bool whole);
  // Where the 4:3 picture sits in a drawable area of w x h pixels.
  static Rect Picture(int w, int h);
  // The window's drawable area in pixels.
  void DrawableSize(int& w, int& h) const;
  // Handles one event; true when the platform should look at the input before more events are
  // taken (a button went down, so that the press is seen even if the release follows at once).
  bool Handle(Platform& platform, const SDL_Event& event);
  void MouseAt(Platform& platform, int window_x, int window_y);
  void KeyDown(Platform& platform, const SDL_Event& event);
  void Text(Platform& platform, const char* utf8);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlSpeaker> speaker_;
  Shown shown_;
  int page_height_ = 350;           // height of the page last shown
  std::vector<uint8_t> last_page_;  // the page as last shown, to find the rows that changed
  std::vector<int> column_of_x_;    // page column of each column of the picture
  Rect last_picture_;
  bool repaint_ = true;  // the window lost its picture (exposed, resized)
  double last_frame_s_ = -1;
  bool shown_lit_ = false;   // a frame with anything but colour 0 has been shown
  bool text_taken_ = false;  // the last key-down became a key: its text is not typed too
  int display_fd_ = -1;      // the X connection; -1 waits through SDL instead
  bool pointer_set_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace platform
