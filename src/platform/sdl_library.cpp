#include "platform/sdl_library.h"

#include <string>

#include "platform/exit.h"
#include "platform/shared_library.h"

namespace platform {

namespace {

// The library of the Debian package libsdl2-2.0-0, by its soname.
constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

// The one copy of the loaded functions: a library is loaded once per process.
SdlLibrary& Loaded() {
  static SdlLibrary library;
  return library;
}

}  // namespace

void LoadSdl() {
  SdlLibrary& library = Loaded();
  if (library.Quit) return;
  std::string why;
  void* handle = OpenLibrary(kSdlSoname, why);
  if (!handle) throw ProgramExit(1, "vexo: cannot open the window: " + why);
  SdlLibrary found;
  std::string missing;
#define VEXO_SDL_FIND(name) \
  found.name = reinterpret_cast<decltype(found.name)>(FindFunction(handle, "SDL_" #name, missing));
  VEXO_SDL_FUNCTIONS(VEXO_SDL_FIND)
#undef VEXO_SDL_FIND
  if (!missing.empty()) {
    CloseLibrary(handle);
    throw ProgramExit(
        1, std::string("vexo: cannot open the window: ") + kSdlSoname + " lacks" + missing);
  }
  library = found;
}

const SdlLibrary& Sdl() { return Loaded(); }

}  // namespace platform
