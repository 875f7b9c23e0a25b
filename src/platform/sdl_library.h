// The SDL2 library, loaded when the first window opens rather than when the program starts:
// the batch decoder and headless runs then start without it and without the fifty-odd display
// and sound libraries it brings along. The window and its speaker call SDL through Sdl().
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

// The SDL functions the window and the speaker use.
// clang-format off
#define VEXO_SDL_FUNCTIONS(X)                                                                     \
  X(CloseAudioDevice) X(CreateWindow) X(DestroyWindow) X(FillRect) X(GetCurrentVideoDriver)       \
  X(GetDisplayBounds) X(GetDisplayUsableBounds) X(GetError) X(GetMouseFocus) X(GetWindowSize)     \
  X(GetWindowSizeInPixels) X(GetWindowSurface) X(GetWindowWMInfo) X(InitSubSystem)                \
  X(LockAudioDevice) X(LockSurface) X(MapRGB) X(OpenAudioDevice) X(PauseAudioDevice)              \
  X(PollEvent) X(Quit) X(QuitSubSystem) X(SetHint) X(SetWindowMinimumSize) X(StartTextInput)      \
  X(UnlockAudioDevice) X(UnlockSurface) X(UpdateWindowSurface) X(UpdateWindowSurfaceRects)        \
  X(WaitEventTimeout) X(WarpMouseInWindow)
// clang-format on

struct SdlLibrary {
#define VEXO_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  VEXO_SDL_FUNCTIONS(VEXO_SDL_POINTER)
#undef VEXO_SDL_POINTER
};

// Loads the library the first time (later calls return at once); throws ProgramExit with the
// reason when it is missing or lacks a function.
void LoadSdl();
// The loaded library; LoadSdl must have succeeded.
const SdlLibrary& Sdl();

}  // namespace platform
