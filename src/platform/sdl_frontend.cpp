// The SDL2 window of the station.
//
// The window is drawn only when the visual page, the palette or the mode changed (or the window
// system lost the picture), and then only the rows of the page that changed: a station runs for
// days, mostly with nothing to show, and a full redraw on every pass would keep a processor busy
// on a machine without a graphics card. The page goes straight into the window's own surface
// (shared memory with the X server), so no graphics library, with its threads and its tens of
// megabytes, is loaded for a picture of 640 x 350 pixels. The waits sleep in the window system's
// event wait, never in a polling loop.
#include "platform/sdl_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/exit.h"
#include "platform/font.h"
#include "platform/sdl_library.h"

namespace platform {

namespace {

// The picture keeps the 4:3 shape the old monitors gave the 640x350 and 640x200 pages.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
// At most this many frames a second while the page keeps changing.
constexpr double kFrameInterval_s = 1.0 / 20;
// While serial devices are watched as well, the window wait is cut into slices this long.
constexpr int kFdSlice_ms = 20;
// A wait without end is still taken in steps, so that the loop looks at the descriptors.
constexpr int kLongestWait_ms = 1000;

double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sleeps until `fd` or one of `fds` can be read, or `timeout_ms` passed.
void WaitReadable(int fd, const std::vector<int>& fds, int timeout_ms) {
  pollfd polled[9];
  size_t n = 0;
  polled[n++] = pollfd{fd, POLLIN, 0};
  for (int f : fds) {
    if (n == std::size(polled)) break;
    polled[n++] = pollfd{f, POLLIN, 0};
  }
  ::poll(polled, n, timeout_ms);
}

bool FdsReady(const std::vector<int>& fds) {
  std::vector<pollfd> polled;
  polled.reserve(fds.size());
  for (int fd : fds) polled.push_back(pollfd{fd, POLLIN, 0});
  return ::poll(polled.data(), polled.size(), 0) > 0;
}

// The next code point of UTF-8 text, or 0 at its end; invalid bytes give U+FFFD.
uint32_t NextCodePoint(const char*& p) {
  const auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
  const unsigned char c = byte(p);
  if (c == 0) return 0;
  ++p;
  if (c < 0x80) return c;
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> more);
  for (; more > 0; --more) {
    if ((byte(p) & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (byte(p) & 0x3F);
    ++p;
  }
  return cp;
}

// The PC character of a typed code point, or 0 when the character set has none.
uint8_t PcCharacter(uint32_t cp) {
  if (cp >= 32 && cp < 127) return uint8_t(cp);
  for (int code = 128; code < 256; ++code) {
    const char* text = Cp437ToUtf8(uint8_t(code));
    if (NextCodePoint(text) == cp && *text == '\0') return uint8_t(code);
  }
  return 0;
}

// Keypad keys with Num Lock off act as the cursor keys they are labelled with.
uint8_t KeypadScan(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return scan::kUp;
    case SDLK_KP_2:
      return scan::kDown;
    case SDLK_KP_4:
      return scan::kLeft;
    case SDLK_KP_6:
      return scan::kRight;
    case SDLK_KP_7:
      return scan::kHome;
    case SDLK_KP_1:
      return scan::kEnd;
    case SDLK_KP_9:
      return scan::kPgUp;
    case SDLK_KP_3:
      return scan::kPgDn;
    case SDLK_KP_0:
      return scan::kInsert;
    case SDLK_KP_PERIOD:
      return scan::kDelete;
    default:
      return 0;
  }
}

// The left Alt key makes Alt-letters; the right one is left to the keyboard layout, where it
// often types characters of its own (AltGr).
bool AltHeld(uint16_t mod) { return (mod & KMOD_LALT) != 0; }

// The key a key-down gives by itself (keys that type text come as text events instead).
Key KeyOf(const SDL_Keysym& key) {
  const uint16_t mod = key.mod;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_TAB:
      return "\t";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_F1:
    case SDLK_F2:
    case SDLK_F3:
    case SDLK_F4:
    case SDLK_F5:
    case SDLK_F6:
    case SDLK_F7:
    case SDLK_F8:
    case SDLK_F9:
    case SDLK_F10:
      return Extended(uint8_t(scan::kF1 + (key.sym - SDLK_F1)));
    case SDLK_UP:
      return Extended(scan::kUp);
    case SDLK_DOWN:
      return Extended(scan::kDown);
    case SDLK_LEFT:
      return Extended(scan::kLeft);
    case SDLK_RIGHT:
      return Extended(scan::kRight);
    case SDLK_HOME:
      return Extended(scan::kHome);
    case SDLK_END:
      return Extended(scan::kEnd);
    case SDLK_INSERT:
      return Extended(scan::kInsert);
    case SDLK_DELETE:
      return Extended(scan::kDelete);
    case SDLK_PAGEUP:
      return Extended(ctrl ? scan::kCtrlPgUp : scan::kPgUp);
    case SDLK_PAGEDOWN:
      return Extended(ctrl ? scan::kCtrlPgDn : scan::kPgDn);
    default:
      break;
  }
  if ((mod & KMOD_NUM) == 0) {
    if (const uint8_t code = KeypadScan(key.sym)) {
      if (ctrl && code == scan::kPgUp) return Extended(scan::kCtrlPgUp);
      if (ctrl && code == scan::kPgDn) return Extended(scan::kCtrlPgDn);
      return Extended(code);
    }
  }
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    const char letter = char('a' + (key.sym - SDLK_a));
    if (AltHeld(mod)) return Extended(scan::AltLetter(letter));
    // Control characters, as the terminal modes send them to the TNC (Ctrl-C and the like).
    if (ctrl) return Key(1, char(letter - 'a' + 1));
  }
  return Key();
}

}  // namespace

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
}

SdlFrontEnd::SdlFrontEnd(int scale) {
  LoadSdl();
  // The program keeps the terminal's own handling of Ctrl-C; the desktop may blank the display
  // (the station has its own doze); a window of the desktop does not switch compositing off.
  Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  Sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  int video = 0;
  {
    // The display libraries print their probing (a missing runtime directory, say) on the
    // terminal; what counts comes back through SDL_GetError.
    QuietStderr quiet;
    video = Sdl().InitSubSystem(SDL_INIT_VIDEO);
  }
  if (video != 0)
    throw ProgramExit(1, std::string("vexo: cannot open the window: ") + Sdl().GetError());
  // Without an X or Wayland display SDL falls back to drivers that draw nowhere, and the
  // station would wait invisibly for keys nobody can type. Only a driver asked for by name
  // (SDL_VIDEODRIVER) may be one of those.
  const char* driver = Sdl().GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strcmp(asked, driver) == 0)) {
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    throw ProgramExit(1, "vexo: no display found (neither X nor Wayland)");
  }
  // X draws the window surface itself; SDL would otherwise put a texture of the graphics
  // library behind it (a software one without a graphics card). Other drivers keep SDL's choice.
  if (driver && std::strcmp(driver, "x11") == 0)
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  if (scale <= 0) {
    // The largest whole factor that fits the display, leaving room for the window's title.
    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    if (Sdl().GetDisplayUsableBounds(0, &usable) != 0) Sdl().GetDisplayBounds(0, &usable);
    scale = std::min(usable.w / kPictureWidth, (usable.h - 32) / kPictureHeight);
  }
  scale = std::clamp(scale, 1, 8);

  window_ = Sdl().CreateWindow("VEXO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
  SDL_Surface* surface = nullptr;
  if (window_) {
    Sdl().SetWindowMinimumSize(window_, kPictureWidth / 2, kPictureHeight / 2);
    surface = Sdl().GetWindowSurface(window_);
  }
  if (!surface) {
    const std::string message = std::string("vexo: cannot open the window: ") + Sdl().GetError();
    Close();
    throw ProgramExit(1, message);
  }
  last_page_.assign(size_t(Screen::kWidth) * Screen::kMaxHeight, 0);
  // The connection to the X server, so that the waits can sleep on it with the ports.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (Sdl().GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    display_fd_ = ConnectionNumber(info.info.x11.display);
  Sdl().StartTextInput();
  speaker_ = std::make_unique<SdlSpeaker>();
  // Black until the program shows its first page.
  Sdl().FillRect(surface, nullptr, Sdl().MapRGB(surface->format, 0, 0, 0));
  Sdl().UpdateWindowSurface(window_);
}

SdlFrontEnd::~SdlFrontEnd() { Close(); }

void SdlFrontEnd::Close() {
  speaker_.reset();
  if (window_) Sdl().DestroyWindow(window_);
  window_ = nullptr;
  Sdl().QuitSubSystem(SDL_INIT_VIDEO);
  Sdl().Quit();
}

SdlFrontEnd::Shown SdlFrontEnd::Current(const Screen& screen) const {
  Shown now;
  now.generation = screen.generation();
  now.page = screen.visual_page();
  now.height = screen.height();
  now.blank = screen.blank();
  for (int a = 0; a < 16; ++a) now.rgb[a] = screen.Rgb(a);
  return now;
}

bool SdlFrontEnd::Present(const Screen& screen) {
  const Shown now = Current(screen);
  const bool changed = !(now == shown_);
  if (!changed && !repaint_) return false;
  const double t = NowSeconds();
  // The interval holds back frames that follow a frame showing something; the blank frames of
  // start-up do not delay the first page.
  if (changed && !repaint_ && shown_lit_ && t - last_frame_s_ < kFrameInterval_s) return true;
  // Only new pixels on the same page of the same mode in the same colours can be drawn row by
  // row; anything else paints the whole window.
  const bool whole = repaint_ || now.page != shown_.page || now.height != shown_.height ||
                     now.blank != shown_.blank ||
                     !std::equal(std::begin(now.rgb), std::end(now.rgb), std::begin(shown_.rgb));
  Draw(screen, now, whole);
  shown_ = now;
  repaint_ = false;
  last_frame_s_ = t;
  return false;
}

void SdlFrontEnd::Draw(const Screen& screen, const Shown& now, bool whole) {
  // The surface is made again after the window changed its size.
  SDL_Surface* surface = Sdl().GetWindowSurface(window_);
  if (!surface) return;
  const Rect r = Picture(surface->w, surface->h);
  if (r.x != last_picture_.x || r.y != last_picture_.y || r.w != last_picture_.w ||
      r.h != last_picture_.h)
    whole = true;
  const int height = std::clamp(now.height, 1, int(Screen::kMaxHeight));
  const uint8_t* page = screen.page(now.page);

  // The page rows that differ from the last frame.
  int first = 0, last = height - 1;
  if (!whole) {
    const auto same = [&](int y) {
      const size_t at = size_t(y) * Screen::kWidth;
      return std::memcmp(page + at, last_page_.data() + at, Screen::kWidth) == 0;
    };
    while (first <= last && same(first)) ++first;
    if (first > last) return;  // drawn over with the same pixels
    while (same(last)) --last;
  }
  std::memcpy(last_page_.data() + size_t(first) * Screen::kWidth,
              page + size_t(first) * Screen::kWidth, size_t(last - first + 1) * Screen::kWidth);
  page_height_ = height;
  last_picture_ = r;
  if (!shown_lit_ && !now.blank) {
    const uint8_t* end = page + size_t(height) * Screen::kWidth;
    shown_lit_ = std::find_if(page, end, [](uint8_t v) { return v != 0; }) != end;
  }

  if (SDL_MUSTLOCK(surface) && Sdl().LockSurface(surface) != 0) return;
  if (whole) Sdl().FillRect(surface, nullptr, Sdl().MapRGB(surface->format, 0, 0, 0));
  // Picture rows [top, bottom) show page rows first..last: picture row y shows page row
  // (y - r.y) * height / r.h.
  const int top = r.y + int((int64_t(first) * r.h + height - 1) / height);
  const int bottom = r.y + int((int64_t(last + 1) * r.h + height - 1) / height);
  if (!now.blank && r.w > 0) {
    if (int(column_of_x_.size()) != r.w) {
      column_of_x_.resize(size_t(r.w));
      for (int x = 0; x < r.w; ++x) column_of_x_[x] = int(int64_t(x) * Screen::kWidth / r.w);
    }
    uint32_t colour[16];
    for (int a = 0; a < 16; ++a)
      colour[a] = Sdl().MapRGB(surface->format, uint8_t(now.rgb[a] >> 16), uint8_t(now.rgb[a] >> 8),
                               uint8_t(now.rgb[a]));
    const int bytes = surface->format->BytesPerPixel;
    for (int y = std::max(top, 0); y < std::min(bottom, surface->h); ++y) {
      const uint8_t* source = page + size_t((int64_t(y - r.y) * height) / r.h) * Screen::kWidth;
      uint8_t* row =
          static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch + size_t(r.x) * bytes;
      if (bytes == 4) {
        uint32_t* out = reinterpret_cast<uint32_t*>(row);
        for (int x = 0; x < r.w; ++x) out[x] = colour[source[column_of_x_[x]] & 15];
      } else {
        for (int x = 0; x < r.w; ++x)
          std::memcpy(row + size_t(x) * bytes, &colour[source[column_of_x_[x]] & 15], bytes);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) Sdl().UnlockSurface(surface);
  if (whole) {
    Sdl().UpdateWindowSurface(window_);
  } else {
    const SDL_Rect changed{r.x, top, r.w, bottom - top};
    Sdl().UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

void SdlFrontEnd::DrawableSize(int& w, int& h) const {
  Sdl().GetWindowSizeInPixels(window_, &w, &h);
}

SdlFrontEnd::Rect SdlFrontEnd::Picture(int w, int h) {
  Rect r;
  const int k = std::min(w / kPictureWidth, h / kPictureHeight);
  if (k >= 1) {
    r.w = kPictureWidth * k;
    r.h = kPictureHeight * k;
  } else if (w * kPictureHeight >= h * kPictureWidth) {  // a small window: fit the 4:3 shape
    r.h = std::max(h, 1);
    r.w = std::max(r.h * kPictureWidth / kPictureHeight, 1);
  } else {
    r.w = std::max(w, 1);
    r.h = std::max(r.w * kPictureHeight / kPictureWidth, 1);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

void SdlFrontEnd::Pump(Platform& platform, double timeout_s, const std::vector<int>& fds) {
  MouseState& mouse = platform.mouse();
  mouse.present = true;
  if (pointer_set_) {
    mouse.x = pointer_x_;
    mouse.y = pointer_y_;
    pointer_set_ = false;
  }
  speaker_->Settle(NowSeconds());
  Screen& screen = platform.screen();
  bool frame_waits = Present(screen);

  const double deadline = timeout_s < 0 ? INFINITY : NowSeconds() + timeout_s;
  SDL_Event event;
  for (;;) {
    // Events that came in since the last look are input enough: the caller looks at them
    // first. Looking also empties the display library's queue, so the wait below sees new ones.
    if (Sdl().PollEvent(&event)) {
      bool stop = Handle(platform, event);
      while (!stop && Sdl().PollEvent(&event)) stop = Handle(platform, event);
      Present(screen);
      return;
    }
    if (!fds.empty() && FdsReady(fds)) return;
    const double now = NowSeconds();
    if (now >= deadline) return;
    double slice_s = deadline - now;
    if (frame_waits) slice_s = std::min(slice_s, last_frame_s_ + kFrameInterval_s - now);
    int slice_ms = int(std::min(std::ceil(std::max(slice_s, 0.0) * 1000), double(kLongestWait_ms)));
    if (display_fd_ >= 0) {
      // One wait for the window system and the ports together.
      WaitReadable(display_fd_, fds, slice_ms);
    } else {
      if (!fds.empty()) slice_ms = std::min(slice_ms, kFdSlice_ms);
      if (Sdl().WaitEventTimeout(&event, slice_ms)) {
        bool stop = Handle(platform, event);
        while (!stop && Sdl().PollEvent(&event)) stop = Handle(platform, event);
        Present(screen);
        return;
      }
    }
    if (frame_waits) frame_waits = Present(screen);
  }
}

bool SdlFrontEnd::Handle(Platform& platform, const SDL_Event& event) {
  MouseState& mouse = platform.mouse();
  // The text of a key comes right after the key's own event, if at all.
  const bool text_taken = text_taken_;
  text_taken_ = false;
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit(0, "window closed");
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit(0, "window closed");
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          repaint_ = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYDOWN:
      KeyDown(platform, event);
      return false;
    case SDL_TEXTINPUT:
      if (!text_taken) Text(platform, event.text.text);
      return false;
    case SDL_MOUSEMOTION:
      MouseAt(platform, event.motion.x, event.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                      : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                : 0;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse.buttons |= bit;
      else
        mouse.buttons &= ~bit;
      MouseAt(platform, event.button.x, event.button.y);
      return event.type == SDL_MOUSEBUTTONDOWN && bit != 0;
    }
    case SDL_MOUSEWHEEL: {
      const int steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // A few steps are kept; a long spin does not zoom on for seconds after it.
      mouse.wheel = std::clamp(mouse.wheel + steps, -4, 4);
      return steps != 0;
    }
    default:
      return false;
  }
}

void SdlFrontEnd::MouseAt(Platform& platform, int window_x, int window_y) {
  // Window coordinates to drawable pixels (they differ on high-density displays), then to the
  // pixels of the page inside the picture.
  int window_w = 1, window_h = 1, out_w = 1, out_h = 1;
  Sdl().GetWindowSize(window_, &window_w, &window_h);
  DrawableSize(out_w, out_h);
  const double out_x = double(window_x) * out_w / std::max(window_w, 1);
  const double out_y = double(window_y) * out_h / std::max(window_h, 1);
  const Rect r = Picture(out_w, out_h);
  const int height = platform.screen().height();
  MouseState& mouse = platform.mouse();
  mouse.x =
      std::clamp(int(std::floor((out_x - r.x) * Screen::kWidth / r.w)), 0, Screen::kWidth - 1);
  mouse.y = std::clamp(int(std::floor((out_y - r.y) * height / r.h)), 0, height - 1);
}

void SdlFrontEnd::SetPointer(int x, int y) {
  const int height = shown_.height > 0 ? shown_.height : page_height_;
  x = std::clamp(x, 0, Screen::kWidth - 1);
  y = std::clamp(y, 0, height - 1);
  pointer_set_ = true;
  pointer_x_ = x;
  pointer_y_ = y;
  // The pointer is only moved while it is over the window: the program places it after every
  // map redraw, and must not pull it away from another window the user works in.
  if (Sdl().GetMouseFocus() != window_) return;
  int window_w = 1, window_h = 1, out_w = 1, out_h = 1;
  Sdl().GetWindowSize(window_, &window_w, &window_h);
  DrawableSize(out_w, out_h);
  const Rect r = Picture(out_w, out_h);
  // The middle of the page pixel, so that the pointer reads back as the same pixel.
  const double out_x = r.x + (x + 0.5) * r.w / Screen::kWidth;
  const double out_y = r.y + (y + 0.5) * r.h / height;
  Sdl().WarpMouseInWindow(window_, int(out_x * window_w / std::max(out_w, 1)),
                          int(out_y * window_h / std::max(out_h, 1)));
}

void SdlFrontEnd::KeyDown(Platform& platform, const SDL_Event& event) {
  const Key key = KeyOf(event.key.keysym);
  if (!key.empty()) platform.PushKey(key);
  // A key that became a key here, or was pressed with Alt, does not type its text as well.
  text_taken_ = !key.empty() || AltHeld(event.key.keysym.mod);
}

void SdlFrontEnd::Text(Platform& platform, const char* utf8) {
  for (const char* p = utf8; *p != '\0';) {
    if (const uint8_t c = PcCharacter(NextCodePoint(p))) platform.PushKey(Key(1, char(c)));
  }
}

}  // namespace platform
